// The platform end to end: the test picture program run headless by a script, its snapshots
// checked pixel by pixel and cell by cell, its trace and its exit status; and the runs the
// harness must stop (a malformed script, a bad variable, the time limit, the window closed).
#include <gtest/gtest.h>

#include <regex>

#include "platform/machine.h"
#include "support/run_program.h"

namespace {

using namespace test_support;

const char* const demo_script =
    "# the text screen's question: refused twice, then 5 bars\n"
    "at 0 type abc\n"
    "after 10 key Enter\n"
    "after 10 type 20\n"
    "after 10 key Enter\n"   // 30: out of range, the bell
    "after 10 type 5\n"
    "after 5 key Enter\n"
    "after 10 snap form\n"
    "after 10 key x\n"       // on to the picture
    "after 100 type ABC\n"
    "after 10 key Backspace D Enter\n"
    "after 10 key b Right Right Up\n"
    "after 10 snap picture\n"
    "after 10 snap back page 1\n"
    "after 10 key Esc\n";

// The picture the demo draws on page 1 for five bars.
std::vector<int> demo_page_1() {
    std::vector<int> p(320 * 200, 0);
    auto set = [&](int x, int y, int c) { p[size_t(y * 320 + x)] = c; };
    for (int i = 0; i < 5; ++i)
        for (int y = 20; y <= 119; ++y)
            for (int x = i * 20; x <= i * 20 + 19; ++x) set(x, y, i);
    for (int x = 0; x < 320; ++x) set(x, 0, 15), set(x, 199, 15);
    for (int y = 0; y < 200; ++y) set(0, y, 15), set(319, y, 15);
    for (int x = 10; x <= 309; ++x) set(x, 140, 14);
    set(160, 150, 12);
    std::string text = "ZEB";
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* glyph = platform::font_glyph(8, uint8_t(text[i]));
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if (glyph[row] & (0x80 >> column)) set(8 + 8 * int(i) + column, 160 + row, 11);
    }
    return p;
}

// Console text: opaque 8 x 8 cells on the 40 x 25 grid.
void console_text(std::vector<int>& p, int row, int column, const std::string& text, int colour) {
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t* glyph = platform::font_glyph(8, uint8_t(text[i]));
        int left = (column - 1 + int(i)) * 8, top = (row - 1) * 8;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                p[size_t((top + y) * 320 + left + x)] = (glyph[y] & (0x80 >> x)) ? colour : 0;
    }
}

void expect_picture(const fs::path& png, const std::vector<int>& expected) {
    Picture picture;
    ASSERT_TRUE(read_picture(png, picture)) << png;
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (picture.at(x, y) != expected[size_t(y * 320 + x)] && ++wrong <= 5)
                ADD_FAILURE() << png.filename() << " pixel (" << x << ", " << y << ") is " << picture.at(x, y)
                              << ", not " << expected[size_t(y * 320 + x)];
    EXPECT_EQ(wrong, 0);
}

TEST(GxDemo, ScriptedRunLeavesItsPicturesTextAndTrace) {
    fs::path dir = fresh_dir("e2e-gxdemo");
    RunResult r = run_program(program_path("zeb_gxdemo"), dir, demo_script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    auto text = lines_of(read_all(r.snapshots / "form.txt"));
    ASSERT_EQ(text.size(), 25u);
    auto padded = [](std::string s) {
        s.resize(80, ' ');
        return s;
    };
    const std::vector<std::string> form = {
        " ZEB platform test picture", "", "A console number:-5", "How many bars (1-16)? abc",
        "Redo from start", "How many bars (1-16)? 20", "How many bars (1-16)? 5", "Bars: 5",
        "Press a key for the picture"};
    for (size_t i = 0; i < 25; ++i)
        EXPECT_EQ(text[i], padded(i < form.size() ? form[i] : "")) << "row " << i + 1;
    auto attrs = lines_of(read_all(r.snapshots / "form.attr"));
    ASSERT_EQ(attrs.size(), 25u);
    std::string title_attrs;
    for (int i = 0; i < 79; ++i) title_attrs += "1F";
    EXPECT_EQ(attrs[0], title_attrs + "07");
    EXPECT_EQ(attrs[2].substr(34, 8), "0E0E0E07");  // "-5 " in yellow

    std::vector<int> back = demo_page_1();
    expect_picture(r.snapshots / "back.png", back);
    std::vector<int> shown = back;
    console_text(shown, 23, 2, "Name:ABD ", 15);
    console_text(shown, 24, 2, "Hello ABD", 15);
    shown[179 * 320 + 162] = 10;  // the marker, moved right twice and up once from (160, 180)
    expect_picture(r.snapshots / "picture.png", shown);

    // The bells: the refused 20 at 30 ms, and the B key. At the end, the text screen again.
    auto trace = lines_of(read_all(r.trace));
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0], "30 bell");
    EXPECT_EQ(trace[1], "185 bell");
    auto last = lines_of(read_all(r.snapshots / "last.txt"));
    ASSERT_EQ(last.size(), 25u);
    EXPECT_EQ(last[0], padded("One moment..."));
}

TEST(GxDemo, ALongTypedLineArrivesWhole) {
    // 30 characters typed in one line: far more than the 16 keys the buffer holds.
    const std::string answer = std::string(29, '0') + "7";
    fs::path dir = fresh_dir("e2e-gxdemo-long");
    RunResult r = run_program(program_path("zeb_gxdemo"), dir,
                              "at 0 type " + answer + "\nafter 100 key Enter\nafter 10 snap form\nafter 10 key x\n"
                              "after 10 key Enter Esc\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto text = lines_of(read_all(r.snapshots / "form.txt"));
    ASSERT_EQ(text.size(), 25u);
    EXPECT_EQ(text[3].substr(0, 52), "How many bars (1-16)? " + answer);
    EXPECT_EQ(text[4].substr(0, 9), "Bars: 7  ");
    EXPECT_TRUE(lines_of(read_all(r.trace)).empty());  // no refusal, so no bell
}

TEST(GxDemo, RunsTheHarnessStops) {
    struct Case {
        std::string what, script;
        std::map<std::string, std::string> env;
        int status;
        std::string report;  // a regular expression for standard error
    };
    const std::vector<Case> cases = {
        {"malformed line", "at 0 type 5\n# then\nafter 10 key Enter\nafter 5 mouse 400 10\n", {}, 1,
         ".*/script\\.txt line 4: .*\"after 5 mouse 400 10\"\n"},
        {"unknown simulation", "at 0 key Esc\n", {{"ZEB_SIMULATE", "no-sound"}}, 1, "ZEB_SIMULATE.*no-sound.*\n"},
        {"time limit", "at 0 type 3\nafter 10 key Enter\n", {{"ZEB_TIME_LIMIT", "5000"}}, 3, "time limit reached\n"},
        {"window closed", "at 0 type 3\nafter 10 key Enter\nat 50 close\n", {}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path dir = fresh_dir("e2e-gxdemo-stop");
        RunResult r = run_program(program_path("zeb_gxdemo"), dir, c.script, c.env);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(std::regex_match(r.err, std::regex(c.report))) << r.err;
        // A run refused at start never got to draw anything.
        if (c.status == 1) {
            EXPECT_FALSE(fs::exists(r.snapshots));
        }
        // Closing the window is the program's own quit: it ends normally, leaving its last screen.
        if (c.status == 0) {
            EXPECT_TRUE(fs::exists(r.snapshots / "last.txt"));
        }
    }
}

}  // namespace
