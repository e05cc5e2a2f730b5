// The canvas through the harness: the view's strict zone for the readout and for painting, cells
// painted with and without the grid, the palette's hit tests, Border and Color Swap.
#include <gtest/gtest.h>

#include "editor_run.h"

namespace {

using namespace e2e_editor;

// The readout's pixels, to tell whether its text changed.
std::vector<int> readout(const Picture& p) {
    // The 8 rows from y 91 to 98, 69 pixels each, are joined row by row, so two results compare
    // equal only when the whole text area looks the same.
    std::vector<int> pixels;
    for (int y = 91; y <= 98; ++y)
        for (int x = 10; x <= 78; ++x) pixels.push_back(p.at(x, y));
    return pixels;
}

// A directory with PROBE.EBL (probe_pixels) and PROBE.DEF, and a script that loads them: L, then
// the dialog's first row.
fs::path probe_dir(const std::string& name) {
    return editor_dir(name, {{"PROBE.EBL", sprite_bytes(probe_pixels())}, {"PROBE.DEF", definition_text("Probe")}});
}
// The caller's own script comes back by reference, so a test can chain its further steps to the
// loading ones.
Script& load_first(Script& s) { return s.key("l").click(270, 32); }

TEST(ZebhullCanvas, TheViewsZoneIsStrictForTheReadoutAndForPainting) {
    // The view's outer lines are x 80 and 184, y 35 and 139, and a point on them counts as
    // outside. Inside, the cell is ((x - 80) / 4, (y - 35) / 4) in whole numbers: (183, 50) gives
    // 103 / 4 = 25 and 15 / 4 = 3.
    const struct {
        int x, y;
        int column, row;  // -1: outside, nothing changes
    } cases[] = {
        {80, 50, -1, -1}, {184, 50, -1, -1}, {100, 35, -1, -1}, {100, 139, -1, -1},
        {81, 50, 0, 3},   {183, 50, 25, 3},  {100, 36, 5, 0},   {100, 138, 5, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto dir = editor_dir("view_zone");
        Script s;
        // The pointer first crosses cell (10, 6), which is none of the cells in the table, so the
        // readout must change for each inside case. The last move puts the pointer back at (200,
        // 60), where "before" was taken, so whole pictures can be compared.
        s.move(120, 60).move(200, 60).snap("before").move(c.x, c.y).snap("moved").click(c.x, c.y).move(200, 60);
        bool inside = c.column >= 0;
        s.snap("clicked").key("q");
        // Only a painted cell leaves unsaved work. The answers must match the questions asked, or
        // the y would go to the wrong one.
        if (inside) s.key("n");  // "Save current (Y/N)?"
        s.key("y");
        auto r = run_zebhull(dir, s);
        ASSERT_EQ(r.status, 0) << r.err;
        Picture before = snapshot(r, "before"), moved = snapshot(r, "moved"), clicked = snapshot(r, "clicked");
        EXPECT_EQ(readout(moved) != readout(before), inside);
        // The picture is held row by row, 26 to a row, and 14 is the colour in force before any
        // swatch is clicked.
        std::vector<int> expected(26 * 26, 0);
        if (inside) expected[size_t(c.row * 26 + c.column)] = 14;
        EXPECT_EQ(actual_view(clicked), expected);
        if (inside) {
            // With the grid on, a painted cell covers 5 by 5 pixels, because neighbours share
            // their grid lines: cell (0, 3) fills x 80 to 84 and y 47 to 51.
            int x = 80 + 4 * c.column, y = 35 + 4 * c.row;
            EXPECT_TRUE(all_of(clicked, x, y, x + 4, y + 4, 14)) << "the cell with its grid edges";
        } else {
            EXPECT_EQ(clicked.index, before.index);
        }
    }
}

TEST(ZebhullCanvas, PaintingWithAndWithoutTheGrid) {
    auto dir = editor_dir("paint");
    Script s;
    s.click(swatch_x(4), swatch_y(4)).click(cell_x(0), cell_y(0)).move(200, 60).snap("grid_painted");
    s.key("g").snap("no_grid").key("g").snap("grid_back");
    // This third g turns the grid off again, so the last cell, (25, 25), is painted without it.
    s.key("g").click(swatch_x(10), swatch_y(10)).click(cell_x(25), cell_y(25)).move(200, 60).snap("no_grid_painted");
    // The button held while the pointer crosses other cells paints only the first.
    s.move(cell_x(3), cell_y(20)).line_hold_across(cell_x(3), cell_y(20), cell_x(9), cell_y(20)).snap("dragged");
    s.key("q").key("n").key("y");
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;

    Picture p = snapshot(r, "grid_painted");
    EXPECT_TRUE(all_of(p, 80, 35, 84, 39, 4)) << "grid lines around the painted cell take its colour";
    // The insides of the cells to the right and below stay black: only the shared lines took the
    // colour.
    EXPECT_EQ(p.at(85, 37), 0);
    EXPECT_EQ(p.at(82, 40), 0);
    // Cell (0, 0) is the pixel (35, 35) of the actual view, where each cell is one pixel.
    EXPECT_EQ(p.at(35, 35), 4);
    EXPECT_TRUE(all_of(p, 9, 156, 27, 194, 4)) << "the current-colour box";

    p = snapshot(r, "no_grid");
    // Without the grid a cell is a 4 by 4 block, so x 84 already belongs to the next cell.
    EXPECT_TRUE(all_of(p, 80, 35, 83, 38, 4));
    EXPECT_EQ(p.at(84, 37), 0) << "no grid lines";
    EXPECT_TRUE(all_of(p, 84, 35, 183, 138, 0) || count_of(p, 84, 35, 183, 138, 4) == 0);
    EXPECT_EQ(count_of(p, 80, 35, 183, 138, 8), 0);
    // The view's outer lines stay when the grid goes; only the lines between cells disappear.
    EXPECT_TRUE(all_of(p, 184, 35, 184, 139, 8)) << "the right line";
    EXPECT_TRUE(all_of(p, 80, 139, 184, 139, 8)) << "the bottom line";
    EXPECT_TRUE(all_of(p, 79, 34, 184, 34, 8));

    p = snapshot(r, "grid_back");
    // Turning the grid on draws its lines over the cell's edges again, which leaves colour 4 only
    // in the 3 by 3 inside.
    EXPECT_TRUE(all_of(p, 80, 35, 84, 35, 8));
    EXPECT_TRUE(all_of(p, 80, 35, 80, 39, 8));
    EXPECT_TRUE(all_of(p, 81, 36, 83, 38, 4));
    EXPECT_TRUE(all_of(p, 84, 35, 84, 139, 8));

    p = snapshot(r, "no_grid_painted");
    // The last cell starts at 80 + 4 * 25 = 180 and 35 + 4 * 25 = 135, and its block must stop
    // short of the lines at 184 and 139.
    EXPECT_TRUE(all_of(p, 180, 135, 183, 138, 10));
    EXPECT_TRUE(all_of(p, 184, 35, 184, 139, 8));
    EXPECT_TRUE(all_of(p, 80, 139, 184, 139, 8));
    EXPECT_EQ(p.at(60, 60), 10);

    p = snapshot(r, "dragged");
    std::vector<int> view = actual_view(p);
    EXPECT_EQ(view[20 * 26 + 3], 10);
    for (int i = 4; i <= 9; ++i) EXPECT_EQ(view[size_t(20 * 26 + i)], 0) << i;
}

TEST(ZebhullCanvas, PaletteHitTests) {
    // A swatch's outline does not count as part of it. Swatch 0 has its outline at x 36 and 61, y
    // 155 and 170, so 37 to 60 and 156 to 169 choose it. A miss leaves the starting colour, 14.
    const struct {
        int x, y;
        int colour;  // the current colour after the click
    } cases[] = {
        {30, 162, 14},  {36, 162, 14}, {37, 162, 0},   {60, 162, 0},  {61, 162, 14}, {48, 155, 14},
        {48, 156, 0},   {48, 169, 0},  {48, 170, 14},  {292, 186, 14}, {291, 186, 15}, {21, 186, 14},
        {swatch_x(14), swatch_y(14), 14}, {swatch_x(9), swatch_y(9), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto dir = editor_dir("palette");
        Script s;
        // Painting cell (2, 2) shows that the chosen colour is really the one used, at pixel 35 +
        // 2 = 37 of the actual view. It also makes Quit ask about saving.
        s.click(c.x, c.y).click(cell_x(2), cell_y(2)).move(200, 60).snap("after");
        s.key("q").key("n").key("y");
        auto r = run_zebhull(dir, s);
        ASSERT_EQ(r.status, 0) << r.err;
        Picture p = snapshot(r, "after");
        EXPECT_TRUE(all_of(p, 9, 156, 27, 194, c.colour));
        EXPECT_EQ(p.at(37, 37), c.colour);
        // One pixel inside each swatch is read, eight to a row: colour 9 is at x 37 + 33 = 70, y
        // 181. Choosing a colour must not alter the swatches.
        for (int colour = 0; colour < 16; ++colour)
            EXPECT_EQ(p.at(37 + 33 * (colour % 8), colour < 8 ? 157 : 181), colour) << "swatch " << colour;
    }
}

TEST(ZebhullCanvas, BorderHidesAndShowsTheFrameOnly) {
    auto dir = probe_dir("border");
    Script s;
    load_first(s).move(200, 60).snap("loaded").key("b").snap("hidden").key("b").snap("shown").quit();
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    Picture loaded = snapshot(r, "loaded"), hidden = snapshot(r, "hidden"), shown = snapshot(r, "shown");
    EXPECT_TRUE(all_of(loaded, 34, 34, 61, 34, 15));
    EXPECT_TRUE(all_of(hidden, 34, 34, 61, 34, 0));
    EXPECT_TRUE(all_of(hidden, 34, 34, 34, 61, 0));
    EXPECT_TRUE(all_of(hidden, 61, 34, 61, 61, 0));
    EXPECT_TRUE(all_of(hidden, 34, 61, 61, 61, 0));
    // The frame lies around the sprite's pixels, at 34 and 61 against 35 to 60, so hiding it must
    // leave them as they were.
    EXPECT_EQ(actual_view(hidden), actual_view(loaded));
    EXPECT_EQ(shown.index, loaded.index);
}

// A script clicks as fast as it likes: a press that starts a millisecond or a few after the last
// release and lasts one pass of the command loop (3 ms: pointer, buttons, keyboard) is a click of
// its own, on the menu and on the palette alike.
TEST(ZebhullCanvas, ClicksMillisecondsApartAreEachSeen) {
    for (int hold : {3, 20}) {
        for (int gap : {1, 2, 3, 4, 5, 6, 8}) {
            SCOPED_TRACE("pressed " + std::to_string(gap) + " ms after the release, held " + std::to_string(hold));
            auto dir = editor_dir("quick_clicks");
            Script s;
            // Border and then Grid are each chosen twice, the first press 40 ms after the last
            // release and the second after the gap under test. If just the second were missed, the
            // frame or the grid would stay hidden.
            s.move(250, item_y(5)).quick_click(250, item_y(5), 40, hold).quick_click(250, item_y(5), gap, hold);
            s.move(250, item_y(6)).quick_click(250, item_y(6), 40, hold).quick_click(250, item_y(6), gap, hold);
            // Two different colours are used so that a missed second click shows: the box would
            // stay at 12.
            s.quick_click(swatch_x(12), swatch_y(12), 40, hold).quick_click(swatch_x(10), swatch_y(10), gap, hold);
            s.move(200, 60).snap("after").quit();
            auto r = run_zebhull(dir, s);
            ASSERT_EQ(r.status, 0) << r.err;
            Picture after = snapshot(r, "after");
            EXPECT_TRUE(all_of(after, 34, 34, 61, 34, 15)) << "Border twice: the frame is back";
            EXPECT_TRUE(all_of(after, 80, 35, 184, 35, 8)) << "Grid twice: the grid is back";
            EXPECT_TRUE(all_of(after, 9, 156, 27, 194, 10)) << "the second colour chosen";
        }
    }
}

TEST(ZebhullCanvas, ColorSwapTurnsEveryPixelOfTheOldColourAndTheViewFollows) {
    const std::vector<uint8_t> probe_bytes = probe_pixels();
    const std::vector<int> probe(probe_bytes.begin(), probe_bytes.end());
    // Each call works on a fresh copy, so the cases do not build on one another.
    auto swapped = [&](int from, int to) {
        std::vector<int> v = probe;
        for (int& c : v)
            if (c == from) c = to;
        return v;
    };
    const struct {
        const char* name;
        std::vector<std::string> clicks;  // "x,y" left, "x,y,r" right
        std::vector<int> expected;
        bool asks_to_save;  // a pixel changed, so Quit asks
    } cases[] = {
        {"black to light blue", {"36,35", "81,186"}, swapped(0, 9), true},
        {"the diagonal's red, clicked in the enlarged view, to the swatch of green", {"82,37", "114,162"},
         swapped(12, 2), true},
        {"a grid line's dark grey occurs nowhere in the sprite", {"80,60", "81,186"}, probe, false},
        {"right click at the first question", {"36,35,r"}, probe, false},
        {"right click at the second question", {"36,35", "81,186,r"}, probe, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = probe_dir("swap");
        Script s;
        load_first(s).key("c").snap("question");
        for (const std::string& click : c.clicks) {
            // std::stoi stops at the first character that is not a digit, so "81,186,r" gives 81
            // and then 186 without the letter being cut off.
            int x = std::stoi(click), y = std::stoi(click.substr(click.find(',') + 1));
            if (click.back() == 'r') s.right_click(x, y); else s.click(x, y);
        }
        s.move(200, 60).snap("after").key("q");
        // A swap that changes no pixel leaves nothing unsaved, so the y must then go straight to
        // the quit question.
        if (c.asks_to_save) s.key("n");
        s.key("y");
        auto r = run_zebhull(dir, s);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_GT(count_of(snapshot(r, "question"), 10, 142, 210, 149, 15), 0) << "Color to change?";
        Picture p = snapshot(r, "after");
        EXPECT_EQ(actual_view(p), c.expected);
        EXPECT_EQ(count_of(p, 10, 142, 210, 149, 15), 0) << "the question is erased";
        // The enlarged view is read at the first pixel inside each cell's grid lines, so the
        // grid's own grey is never compared.
        for (int j = 0; j < 26; ++j)
            for (int i = 0; i < 26; ++i)
                ASSERT_EQ(p.at(81 + 4 * i, 36 + 4 * j), c.expected[size_t(j * 26 + i)]) << i << "," << j;
        EXPECT_TRUE(started_zeb(r)) << "Quit asked exactly as expected";
    }
}

}  // namespace
