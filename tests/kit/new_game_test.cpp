// New game directories laid out by the kit's library: where the template and the programs are
// looked for, what is copied (the template itself too), the directories it will not touch, and a
// disk that fills, which leaves nothing behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/routines.h"
#include "platform/machine.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_all;
using test_support::write_all;

// A kit as installed: bin/ with the given programs, share/zeb/template with two game files, and
// lib/zeb/ with the given packer's programs.
fs::path kit_with(const std::string& name, const std::vector<std::string>& programs,
                  const std::vector<std::string>& library = {}) {
    const fs::path kit = test_support::fresh_dir(name);
    fs::create_directories(kit / "bin");
    fs::create_directories(kit / "share" / "zeb" / "template");
    write_all(kit / "share" / "zeb" / "template" / "ship.lst", "A.EBL\r\n");
    write_all(kit / "share" / "zeb" / "template" / "wave.\xFF\xFF\xFF", "999,0,1,0,0,0,0\r\n");
    for (const auto& program : programs) write_all(kit / "bin" / program, "program " + program);
    if (!library.empty()) fs::create_directories(kit / "lib" / "zeb");
    for (const auto& program : library) write_all(kit / "lib" / "zeb" / program, "library " + program);
    return kit;
}

TEST(KitNewGameLibrary, CopiesTheTemplateAndTheProgramsThereAre) {
    const struct {
        const char* name;
        std::vector<std::string> programs, library;
        std::string lharc, runner;  // "" when not copied
    } cases[] = {
        // A kit of the build: everything beside zeb; without a players' runner, the runner itself.
        {"beside", {"zeb", "zebrun", "lharc"}, {}, "program lharc", "program zebrun"},
        // An installed kit: the archivers and the players' runner in lib/zeb.
        {"installed", {"zeb", "zebrun"}, {"lharc", "the\xFFgame.dat"}, "library lharc", "library the\xFFgame.dat"},
    };
    for (const auto& c : cases) {
        const fs::path kit = kit_with(std::string("kit_lib_new_game_") + c.name, c.programs, c.library);
        const fs::path game = kit / "game";
        fs::create_directories(game);  // an empty directory is taken as it is
        EXPECT_EQ(kit::new_game(game.string(), (kit / "bin").string()), "") << c.name;
        for (const fs::path& place : {game, game / "template"}) {
            EXPECT_EQ(read_all(place / "ship.lst"), "A.EBL\r\n") << c.name;
            EXPECT_EQ(read_all(place / "wave.\xFF\xFF\xFF"), "999,0,1,0,0,0,0\r\n") << c.name;
        }
        EXPECT_EQ(read_all(game / "zeb"), "program zeb") << c.name;
        EXPECT_EQ(read_all(game / "lharc"), c.lharc) << c.name;
        EXPECT_EQ(read_all(game / "the\xFFgame.dat"), c.runner) << c.name;
        EXPECT_FALSE(fs::exists(game / "zebhull")) << c.name;
        // The new game makes the next one from the template it carries.
        EXPECT_EQ(kit::template_directory(game.string()), fs::canonical(game / "template").string()) << c.name;
        EXPECT_EQ(kit::new_game((kit / "next").string(), game.string()), "") << c.name;
        EXPECT_EQ(read_all(kit / "next" / "ship.lst"), "A.EBL\r\n") << c.name;
        EXPECT_EQ(read_all(kit / "next" / "zeb"), "program zeb") << c.name;
    }
}

TEST(KitNewGameLibrary, RefusesWhatItCannotUse) {
    const fs::path kit = kit_with("kit_lib_new_game_refused", {"zeb"});
    write_all(kit / "a_file", "x");
    fs::create_directories(kit / "full");
    write_all(kit / "full" / "mine.txt", "keep");
    const struct {
        fs::path target;
        std::string why;
    } cases[] = {
        {kit / "a_file", (kit / "a_file").string() + " already exists and is not an empty directory."},
        {kit / "full", (kit / "full").string() + " already exists and is not an empty directory."},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::new_game(c.target.string(), (kit / "bin").string()), c.why);
    EXPECT_EQ(read_all(kit / "full" / "mine.txt"), "keep");

    // Without a template beside the programs (and none installed under the build's prefix): the
    // message names every place looked in.
    const fs::path bare = test_support::fresh_dir("kit_lib_new_game_bare");
    fs::create_directories(bare / "bin");
    if (kit::template_directory((bare / "bin").string()).empty()) {
        const std::string why = kit::new_game((bare / "game").string(), (bare / "bin").string());
        EXPECT_EQ(why.rfind("The template game is not installed: looked in " + (bare / "bin").string() + "/template, ", 0), 0u)
            << why;
        EXPECT_NE(why.find("/share/zeb/template and "), std::string::npos) << why;
        EXPECT_FALSE(fs::exists(bare / "game"));
    }
}

TEST(KitNewGameLibrary, ADiskThatFillsLeavesNothingBehind) {
    const fs::path kit = kit_with("kit_lib_new_game_full", {"zeb", "zebrun"});
    fs::create_directories(kit / "empty");
    const struct {
        fs::path target;
        bool stays;  // an empty directory that was there stays, empty
    } cases[] = {{kit / "games" / "deep" / "mine", false}, {kit / "empty", true}};
    for (const auto& c : cases) {
        platform::machine.settings.disk_full = true;
        const std::string why = kit::new_game(c.target.string(), (kit / "bin").string());
        platform::machine.settings.disk_full = false;
        EXPECT_NE(why.find(": cannot be written: disk full; nothing of the new game is left."), std::string::npos) << why;
        EXPECT_EQ(fs::exists(c.target), c.stays) << c.target;
        if (c.stays) {
            EXPECT_TRUE(fs::is_empty(c.target));
        }
    }
    EXPECT_FALSE(fs::exists(kit / "games"));
}

}  // namespace
