// The kit's menu through the harness: its screen, the programs each choice starts in its place,
// a missing program, refused keys, and a new game laid out from the menu.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::text_line;
using test_support::read_all;
using test_support::trace_events;

// Runs zeb under a timed key script in a directory prepared for one case, then judges the run by
// its exit status, the text and attribute screens that snap saved, and the trace of bells and
// started programs. Files are removed, copied or stood in for before the run, and the snapshots
// are read after it ends. A script therefore closes with q, or with a choice that hands over to
// another program. Screen rows count from 1: choices stand on rows 7 to 16, messages on row 23.
TEST(KitMenu, ShowsTheGameAndTheChoicesInTheKitsLook) {
    const fs::path dir = e2e_kit::kit_dir("kit_menu_screen");
    // With these two gone, rows 8 and 12 must carry the note, while zebrun stays and row 7 shows
    // its bare name.
    fs::remove(dir / "zebhull");
    fs::remove(dir / "zebwrap");
    const auto r = e2e_kit::run_zeb(dir, "at 10 snap menu\nat 20 key q\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string menu = read_all(r.snapshots / "menu.txt");
    // Whole rows are compared at 80 columns, so stray text to the right of a choice fails too.
    EXPECT_EQ(text_line(menu, 1), e2e_kit::padded_line(" ZEB Ver 1.1 - Main Menu", 80));
    EXPECT_EQ(text_line(menu, 3), e2e_kit::padded_line(" Game:      THE VESPER RUN", 80));
    EXPECT_EQ(text_line(menu, 4), e2e_kit::padded_line(" File name: VESPER", 80));
    EXPECT_EQ(text_line(menu, 7), e2e_kit::padded_line(" A) Play the game                zebrun", 80));
    EXPECT_EQ(text_line(menu, 8), e2e_kit::padded_line(" B) Ship editor                  zebhull (not in this directory)", 80));
    EXPECT_EQ(text_line(menu, 12), e2e_kit::padded_line(" F) Pack the game                zebwrap (not in this directory)", 80));
    EXPECT_EQ(text_line(menu, 14), e2e_kit::padded_line(" T) Texts: story, victory, readme, menu labels", 80));
    EXPECT_EQ(text_line(menu, 15), e2e_kit::padded_line(" W) Web page", 80));
    EXPECT_EQ(text_line(menu, 16), e2e_kit::padded_line(" Q) Quit", 80));
    EXPECT_NE(text_line(menu, 25).find("ZEB"), std::string::npos);
    // Title bar white on blue for 78 columns, the notice dark grey on black, the prompt white on blue.
    const std::string attrs = read_all(r.snapshots / "menu.attr");
    // The attribute file has two hex digits for each screen cell, so 78 columns make 156
    // characters; columns 79 and 80 go unchecked.
    std::string bar;
    for (int i = 0; i < 78; ++i) bar += "1F";
    EXPECT_EQ(text_line(attrs, 1).substr(0, bar.size()), bar);
    EXPECT_EQ(text_line(attrs, 25).substr(0, 4), "0808");
    // Offset 2 skips column 1, so this looks at columns 2 and 3 of row 18.
    EXPECT_EQ(text_line(attrs, 18).substr(2, 4), "1F1F");
}

// Each program choice starts its program in the menu's place; a key not offered beeps.
TEST(KitMenu, EachProgramChoiceStartsItsProgram) {
    // The capital B among small letters checks that the menu takes either case.
    const struct {
        const char* key;
        const char* program;
    } cases[] = {{"a", "zebrun"}, {"B", "zebhull"}, {"f", "zebwrap"}};
    for (const auto& c : cases) {
        const fs::path dir = e2e_kit::kit_dir(std::string("kit_menu_start_") + c.program);
        e2e_kit::stand_in(dir, c.program);
        // x is no choice and gives the bell. No q follows, as the started program has taken the
        // menu's place.
        const auto r = e2e_kit::run_zeb(dir, std::string("at 10 key x\nat 20 key ") + c.key + "\n");
        EXPECT_EQ(r.status, 0) << c.program << ": " << r.err;
        // The whole trace is compared in order: a second bell, or a start before the bell, fails.
        EXPECT_EQ(trace_events(r.trace), (std::vector<std::string>{"bell", std::string("start ") + c.program}));
        EXPECT_NE(read_all(r.snapshots / "last.txt").find("One moment please..."), std::string::npos);
    }
}

TEST(KitMenu, AMissingProgramGivesAClearLineAndTheMenuStays) {
    const fs::path dir = e2e_kit::kit_dir("kit_menu_missing");
    fs::remove(dir / "zebhull");
    const auto r = e2e_kit::run_zeb(dir, "at 10 key b\nat 20 snap missing\nat 30 key q\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // One bell and no start event; the q at 30 still ending the run shows that the menu went on
    // taking keys.
    EXPECT_EQ(trace_events(r.trace), std::vector<std::string>{"bell"});
    EXPECT_EQ(text_line(read_all(r.snapshots / "missing.txt"), 23),
              e2e_kit::padded_line(" zebhull is not in this directory, so it cannot be started.", 80));
}

TEST(KitMenu, NewGameChoiceLaysOutADirectory) {
    const fs::path kit = test_support::fresh_dir("kit_menu_new_game");
    // The kit as installed: the programs in bin/, the template in share/zeb/template.
    fs::create_directories(kit / "bin");
    fs::create_directories(kit / "share" / "zeb");
    // The parent must exist, but copy makes template itself. Without the recursive option it takes
    // the files directly inside, not subdirectories.
    fs::copy(e2e_kit::template_game, kit / "share" / "zeb" / "template");
    e2e_kit::copy_programs(kit / "bin");
    const fs::path game = kit / "game";
    fs::create_directories(game);
    fs::copy(e2e_kit::template_game, game);
    // zeb runs from bin with game as its working directory, so the typed name fresh must land
    // under game, not beside the program.
    const auto r = test_support::run_program(kit / "bin" / "zeb", game,
                                             "at 10 key g\nat 20 type fresh\nat 30 key Enter\nat 40 snap done\n"
                                             "at 50 key g\nat 60 type fresh\nat 70 key Enter\nat 80 snap again\n"
                                             "at 90 key q\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(text_line(read_all(r.snapshots / "done.txt"), 23),
              e2e_kit::padded_line(" A new game is laid out in fresh: start zeb there to make it yours.", 80));
    EXPECT_TRUE(fs::exists(game / "fresh" / "zeb"));
    EXPECT_TRUE(fs::exists(game / "fresh" / "zebrun"));
    EXPECT_EQ(read_all(game / "fresh" / "ship.lst"), read_all(e2e_kit::template_game / "ship.lst"));
    // A second time the directory is there already: refused with a bell.
    EXPECT_EQ(text_line(read_all(r.snapshots / "again.txt"), 23),
              e2e_kit::padded_line(" fresh already exists and is not an empty directory.", 80));
    // One bell for both attempts: the first must succeed silently.
    EXPECT_EQ(trace_events(r.trace), std::vector<std::string>{"bell"});

    // A leading ~ is the home directory, as a shell takes it.
    const fs::path home = test_support::fresh_dir("kit_menu_new_game_home");
    // HOME points at a test directory, which keeps the new game out of the real home.
    const auto tilde = test_support::run_program(kit / "bin" / "zeb", game,
                                                 "at 10 key g\nat 20 type ~/games/next\nat 30 key Enter\n"
                                                 "at 40 snap done\nat 50 key q\n",
                                                 {{"HOME", home.string()}});
    EXPECT_EQ(tilde.status, 0) << tilde.err;
    const std::string said = e2e_kit::message_of(read_all(tilde.snapshots / "done.txt"));
    // rfind at position 0 tests only the start of the message, which must show the expanded path
    // instead of the ~ typed.
    EXPECT_EQ(said.rfind("A new game is laid out in " + (home / "games" / "next").string() + ": ", 0), 0u) << said;
    EXPECT_TRUE(fs::exists(home / "games" / "next" / "ship.lst"));
    // A ~ taken literally would have left a directory of that name here.
    EXPECT_FALSE(fs::exists(game / "~"));
}

}  // namespace
