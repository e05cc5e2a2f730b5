// zebhull's start and end through the harness: the hardware refusals, the editor screen, the menu
// zones with their strict bounds, Quit with and without unsaved work, the closed window, and the
// way back to the kit's menu program.
#include <gtest/gtest.h>

#include "editor_run.h"

namespace {

using namespace e2e_editor;
using test_support::lines_of;
using test_support::read_all;

// White pixels of the message line: a question or a message is showing.
bool message_showing(const Picture& p, int colour = 15) { return count_of(p, 10, 142, 210, 149, colour) > 0; }

TEST(ZebhullStart, RefusalsPrintTheirMessageAndEndWithoutTheKitMenu) {
    const struct {
        const char* simulate;
        const char* message;
    } cases[] = {{"no-display", "EGA monitor required."}, {"no-mouse", "Mouse required."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simulate);
        auto dir = editor_dir("refusal");
        auto r = run_zebhull(dir, Script().quit(), {{"ZEB_SIMULATE", c.simulate}});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string("zebhull: ") + c.message + "\n");
        EXPECT_FALSE(started_zeb(r));
        auto rows = lines_of(read_all(r.snapshots / "last.txt"));
        ASSERT_EQ(rows.size(), 25u);
        EXPECT_EQ(rows[0].substr(0, rows[0].find_last_not_of(' ') + 1), c.message);
        EXPECT_FALSE(fs::exists(dir / "temp.ebl"));
    }
}

TEST(ZebhullStart, TheEditorScreenAsDrawnAtStart) {
    auto dir = editor_dir("screen");
    auto r = run_zebhull(dir, Script().move(10, 100).snap("start").quit());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(started_zeb(r));
    Picture p = snapshot(r, "start");
    // Frame, title bar, menu panel and bottom panel: white outlines around blue.
    EXPECT_TRUE(all_of(p, 0, 0, 319, 0, 15));
    EXPECT_TRUE(all_of(p, 0, 199, 319, 199, 15));
    EXPECT_TRUE(all_of(p, 0, 15, 219, 15, 15));
    EXPECT_TRUE(all_of(p, 219, 15, 219, 151, 15));
    EXPECT_TRUE(all_of(p, 0, 151, 319, 151, 15));
    EXPECT_EQ(p.at(3, 3), 1);
    EXPECT_EQ(p.at(222, 140), 1);
    EXPECT_EQ(p.at(3, 160), 1);
    EXPECT_GT(count_of(p, 67, 4, 250, 11, 15), 100) << "the title";
    // The hot letters: the N of New is yellow, the rest of the item white; the a of Save as.
    EXPECT_GT(count_of(p, 226, 21, 233, 28, 14), 10);
    EXPECT_EQ(count_of(p, 234, 21, 257, 28, 14), 0);
    EXPECT_GT(count_of(p, 234, 21, 257, 28, 15), 20);
    EXPECT_GT(count_of(p, 266, 41, 273, 48, 14), 5);
    EXPECT_EQ(count_of(p, 226, 41, 265, 48, 14), 0);
    // "Actual" and "Enlarged" in yellow, the empty actual view in its white frame.
    EXPECT_GT(count_of(p, 24, 23, 71, 30, 14), 30);
    EXPECT_GT(count_of(p, 101, 23, 164, 30, 14), 30);
    EXPECT_TRUE(all_of(p, 34, 34, 61, 34, 15));
    EXPECT_TRUE(all_of(p, 34, 34, 34, 61, 15));
    EXPECT_TRUE(all_of(p, 35, 35, 60, 60, 0));
    // The blank enlarged view: dark grey lines every 4 pixels, black insides, the frame at 79.
    for (int k = 0; k <= 26; ++k) {
        EXPECT_TRUE(all_of(p, 80 + 4 * k, 35, 80 + 4 * k, 139, 8)) << "column line " << k;
        EXPECT_TRUE(all_of(p, 80, 35 + 4 * k, 184, 35 + 4 * k, 8)) << "row line " << k;
    }
    EXPECT_TRUE(all_of(p, 79, 34, 184, 34, 8));
    EXPECT_TRUE(all_of(p, 81, 36, 83, 38, 0));
    // The readout " 0, 0" in white, the message line empty.
    EXPECT_GT(count_of(p, 26, 91, 66, 98, 15), 15);
    EXPECT_FALSE(message_showing(p));
    // The palette and the current-colour box in yellow.
    for (int c = 0; c < 16; ++c) {
        int x = 36 + 33 * (c % 8), y1 = c < 8 ? 155 : 179, y2 = c < 8 ? 170 : 194;
        EXPECT_TRUE(all_of(p, x, y1, x + 25, y1, 15)) << c;
        EXPECT_TRUE(all_of(p, x + 1, y1 + 1, x + 24, y2 - 1, c)) << c;
    }
    EXPECT_TRUE(all_of(p, 8, 155, 28, 155, 15));
    EXPECT_TRUE(all_of(p, 9, 156, 27, 194, 14));
    // No file name yet.
    EXPECT_EQ(count_of(p, 221, 141, 318, 148, 15), 0);
}

TEST(ZebhullStart, MenuZoneBoundsAreStrict) {
    // A cell is painted first, so New and Quit ask "Save current (Y/N)?"; Esc answers it (and N would
    // be New where nothing asks).
    const struct {
        int x, y;
        bool asks;
        bool blanks;  // New ran: the picture is gone
    } cases[] = {
        {270, 20, true, true},    // the top row of item 0, New
        {270, 129, true, false},  // the bottom row of item 10, Quit: "QUIT NOW (Y/N)?" follows
        {270, 130, false, false}, {270, 19, false, false}, {219, 120, false, false}, {319, 120, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto dir = editor_dir("menu_bounds");
        Script s;
        s.click(cell_x(3), cell_y(3)).click(c.x, c.y).snap("asked").key("Esc").snap("answered");
        s.key("Esc").key("q").key("n").key("y");  // Esc answers the Quit case's "QUIT NOW (Y/N)?"
        auto r = run_zebhull(dir, s);
        ASSERT_EQ(r.status, 0) << r.err;
        Picture asked = snapshot(r, "asked"), answered = snapshot(r, "answered");
        EXPECT_EQ(message_showing(asked), c.asks);
        EXPECT_EQ(answered.at(38, 38), c.blanks ? 0 : 14);
        EXPECT_EQ(message_showing(answered), c.asks && !c.blanks) << "QUIT NOW after Quit's first question";
    }
}

TEST(ZebhullStart, LowerCaseKeysAndTheirMenuItemsChooseTheSameCommands) {
    // Grid shows as the grid line at (80, 50); Border as the frame at (34, 34).
    const struct {
        const char* key;
        int item;
        int grid_line, frame;
    } cases[] = {{"g", 6, 0, 15}, {"G", 6, 0, 15}, {"b", 5, 8, 0}, {"B", 5, 8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto dir = editor_dir("keys");
        auto r = run_zebhull(dir, Script().key(c.key).snap("by_key").click(270, item_y(c.item)).snap("twice")
                                      .click(270, item_y(c.item) + 4).snap("thrice").quit());
        ASSERT_EQ(r.status, 0) << r.err;
        Picture once = snapshot(r, "by_key"), twice = snapshot(r, "twice"), thrice = snapshot(r, "thrice");
        EXPECT_EQ(once.at(80, 50), c.grid_line);
        EXPECT_EQ(once.at(34, 34), c.frame);
        EXPECT_EQ(twice.at(80, 50), 8);
        EXPECT_EQ(twice.at(34, 34), 15);
        EXPECT_EQ(thrice.index, once.index) << "the item's last row chooses it too";
    }
}

TEST(ZebhullStart, QuitOnUnsavedWorkAnsweredNoTwiceChangesNothing) {
    auto dir = editor_dir("quit_no");
    Script s;
    s.click(cell_x(5), cell_y(7)).move(200, 60).snap("before").key("q").snap("save_question").key("N");
    s.snap("quit_question").key("n").snap("after");
    // Right clicks do nothing either (the one in the view is on the cell the readout names).
    s.right_click(cell_x(5), cell_y(7)).right_click(270, item_y(10)).right_click(swatch_x(4), swatch_y(4));
    s.move(200, 60).snap("right_clicked");
    s.key("q").key("n").key("y");
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(started_zeb(r));
    Picture before = snapshot(r, "before");
    EXPECT_TRUE(message_showing(snapshot(r, "save_question")));
    EXPECT_TRUE(message_showing(snapshot(r, "quit_question")));
    EXPECT_NE(snapshot(r, "save_question").index, snapshot(r, "quit_question").index);
    EXPECT_EQ(snapshot(r, "after").index, before.index);
    EXPECT_EQ(snapshot(r, "right_clicked").index, before.index);
    EXPECT_EQ(fs::exists(dir / "temp.ebl"), false);
}

TEST(ZebhullStart, TheEndWritesOneMomentAndStartsTheKitMenuOrEndsAloneWithoutIt) {
    for (bool with_menu : {true, false}) {
        SCOPED_TRACE(with_menu ? "zeb.exe present" : "zeb.exe missing");
        auto dir = editor_dir("end");
        if (!with_menu) fs::remove(dir / "zeb.exe");
        auto r = run_zebhull(dir, Script().quit());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(started_zeb(r), with_menu);
        EXPECT_EQ(r.err, with_menu ? "" : "zebhull: zeb.exe is not in this directory; ending here\n");
        auto rows = lines_of(read_all(r.snapshots / "last.txt"));
        ASSERT_EQ(rows.size(), 25u);
        EXPECT_EQ(rows[0].substr(0, 20), "One moment please...");
        EXPECT_EQ(read_all(r.snapshots / "last.attr").substr(0, 2), "07");
    }
}

TEST(ZebhullStart, ClosingTheWindowOffersToSaveUnsavedWorkThenEnds) {
    auto dir = editor_dir("close");
    Script s;
    s.key("a").type("kite").key("Enter");          // named and saved
    s.click(cell_x(1), cell_y(1)).close().snap("asked").key("y").key("y");  // Y, and Y to overwrite
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(started_zeb(r));
    EXPECT_TRUE(message_showing(snapshot(r, "asked")));
    EXPECT_EQ(sprite_file_pixels(dir / "KITE.EBL")[1 * 26 + 1], 14) << "the cell painted after the first save";

    // Nothing unsaved: the window closes at once.
    auto quiet = run_zebhull(dir, Script().close().snap("never"));
    EXPECT_EQ(quiet.status, 0);
    EXPECT_TRUE(started_zeb(quiet));
    EXPECT_FALSE(fs::exists(quiet.snapshots / "never.png"));
}

}  // namespace
