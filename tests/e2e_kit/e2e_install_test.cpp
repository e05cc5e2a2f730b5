// make install's layout, tried by installing this build: the programs and the author's tools on
// the PATH, the archivers and the players' stripped runner out of it in lib/zeb, and a game made
// by the installed zeb --new that packs small with the installed packer and makes the next game.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::message_of;
using test_support::read_all;

TEST(KitInstall, InstallsTheToolsKeepsTheArchiversAsideAndNewGamesPackSmall) {
    if (!e2e_kit::program_built("zebwrap")) GTEST_SKIP() << "zebwrap is not built";
    const fs::path prefix = test_support::fresh_dir("kit_install");
    const std::string install = "cmake --install '" + std::string(ZEB_BUILD_DIR) + "' --prefix '" + prefix.string() +
                                "' > '" + (prefix / "install.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << read_all(prefix / "install.txt");

    for (const char* program : {"zeb", "zebrun", "zebhull", "zebwrap", "zebsprite", "zeb_kit_files"})
        EXPECT_TRUE(fs::exists(prefix / "bin" / program)) << program;
    for (const char* archiver : {"lharc", "pkzip", "zip2exe"}) {
        EXPECT_FALSE(fs::exists(prefix / "bin" / archiver)) << archiver;
        EXPECT_TRUE(fs::exists(prefix / "lib" / "zeb" / archiver)) << archiver;
    }
    const fs::path players_runner = prefix / "lib" / "zeb" / "the\xFFgame.dat";
    ASSERT_TRUE(fs::exists(players_runner));
    EXPECT_EQ(read_all(players_runner), read_all(fs::path(ZEB_BUILD_DIR) / "packer" / "game_runner"));
    EXPECT_LT(fs::file_size(players_runner), fs::file_size(prefix / "bin" / "zebrun"));

    // zeb --new copies the players' runner and the archivers into the game.
    const fs::path game = prefix / "games" / "first";
    const std::string made = "'" + (prefix / "bin" / "zeb").string() + "' --new '" + game.string() + "' > '" +
                             (prefix / "new.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(made.c_str()), 0) << read_all(prefix / "new.txt");
    EXPECT_EQ(read_all(game / "the\xFFgame.dat"), read_all(players_runner));
    EXPECT_EQ(read_all(game / "lharc"), read_all(prefix / "lib" / "zeb" / "lharc"));

    // The installed packer finds the archivers in lib/zeb when the game has none of its own, and
    // the packed game holds the small runner.
    for (const char* archiver : {"lharc", "pkzip", "zip2exe"}) fs::remove(game / archiver);
    const auto packing = test_support::run_program(prefix / "bin" / "zebwrap", game,
                                                   "at 100 key a a c a\nat 200 key Space\nat 300 key q\nat 400 key q\n");
    ASSERT_EQ(packing.status, 0) << packing.err;
    ASSERT_TRUE(fs::exists(game / "VESPER.LZH")) << read_all(packing.snapshots / "last.txt");
    // The archive is about the players' runner packed (0.8 MB where the runner is 1.8 MB), never the
    // whole program (4.4 MB).
    EXPECT_LT(fs::file_size(game / "VESPER.LZH"), fs::file_size(players_runner) + 64 * 1024);

    // The new game's own G makes the next game, from the template it carries.
    const auto next = test_support::run_program(game / "zeb", game,
                                                "at 10 key g\nat 20 type ../second\nat 30 key Enter\n"
                                                "at 40 snap done\nat 50 key q\n");
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(message_of(read_all(next.snapshots / "done.txt")),
              "A new game is laid out in ../second: start zeb there to make it yours.");
    EXPECT_EQ(read_all(prefix / "games" / "second" / "ship.lst"), read_all(e2e_kit::template_game / "ship.lst"));
    EXPECT_TRUE(fs::exists(prefix / "games" / "second" / "template" / "ship.lst"));
}

}  // namespace
