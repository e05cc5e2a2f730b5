// New game directories laid out by the kit's library: where the template is looked for, what is
// copied, and the directories it will not touch.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/routines.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_all;
using test_support::write_all;

// A kit as installed: bin/ with the given programs, share/zeb/template with two game files.
fs::path kit_with(const std::string& name, const std::vector<std::string>& programs) {
    const fs::path kit = test_support::fresh_dir(name);
    fs::create_directories(kit / "bin");
    fs::create_directories(kit / "share" / "zeb" / "template");
    write_all(kit / "share" / "zeb" / "template" / "ship.lst", "A.EBL\r\n");
    write_all(kit / "share" / "zeb" / "template" / "wave.\xFF\xFF\xFF", "999,0,1,0,0,0,0\r\n");
    for (const auto& program : programs) write_all(kit / "bin" / program, "program " + program);
    return kit;
}

TEST(KitNewGameLibrary, CopiesTheTemplateAndTheProgramsThereAre) {
    const fs::path kit = kit_with("kit_lib_new_game", {"zeb", "zebrun", "lharc"});
    const fs::path game = kit / "game";
    fs::create_directories(game);  // an empty directory is taken as it is
    EXPECT_EQ(kit::new_game(game.string(), (kit / "bin").string()), "");
    EXPECT_EQ(read_all(game / "ship.lst"), "A.EBL\r\n");
    EXPECT_EQ(read_all(game / "wave.\xFF\xFF\xFF"), "999,0,1,0,0,0,0\r\n");
    EXPECT_EQ(read_all(game / "zeb"), "program zeb");
    EXPECT_EQ(read_all(game / "lharc"), "program lharc");
    EXPECT_EQ(read_all(game / "the\xFFgame.dat"), "program zebrun");
    EXPECT_FALSE(fs::exists(game / "zebhull"));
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

    // Without a template beside the programs (and none installed under the build's prefix).
    const fs::path bare = test_support::fresh_dir("kit_lib_new_game_bare");
    fs::create_directories(bare / "bin");
    if (kit::template_directory((bare / "bin").string()).empty()) {
        EXPECT_EQ(kit::new_game((bare / "game").string(), (bare / "bin").string()).rfind("The template game is not installed", 0), 0u);
        EXPECT_FALSE(fs::exists(bare / "game"));
    }
}

}  // namespace
