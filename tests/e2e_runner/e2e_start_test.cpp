// zebrun's start-up through the harness: the hardware refusals, LOADING, every missing or short
// data file, and the title screen that a key ends without the key reaching the menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "game_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_runner::GameDir;
using test_support::lines_of;
using test_support::read_all;

// The text screen's rows from the last snapshot, trailing blanks dropped.
std::vector<std::string> screen_rows(const test_support::RunResult& r) {
    std::vector<std::string> rows = lines_of(read_all(r.snapshots / "last.txt"));
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool started_zeb(const test_support::RunResult& r) {
    auto events = test_support::trace_events(r.trace);
    return std::find(events.begin(), events.end(), "start zeb.exe") != events.end();
}

TEST(ZebrunStart, HardwareRefusalsPrintTheirMessageAndEndWithAFailure) {
    const struct {
        const char* simulate;
        std::vector<std::string> rows;  // the screen from the top; every row after them is blank
        const char* report;             // the one line on standard error
    } cases[] = {
        {"no-display", {"EGA or better required."}, "zebrun: EGA or better required.\n"},
        {"no-ems", {"Expanded memory required."}, "zebrun: Expanded memory required.\n"},
        {"buffers=13", {"Not enough memory... 14", "Program terminated...", ""},
         "zebrun: Not enough memory... 14 (image buffer 14)\n"},
        {"buffers=0", {"Not enough memory... 1", "Program terminated...", ""},
         "zebrun: Not enough memory... 1 (image buffer 1)\n"},
        {"buffers=14", {"Not enough memory... 15", "Program terminated...", ""},
         "zebrun: Not enough memory... 15 (image buffer 15)\n"},
    };
    GameDir game;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simulate);
        auto dir = game.write("zebrun_refusal");
        auto r = e2e_runner::run_zebrun(dir, "at 1 snap loading\nat 20000 key Down Down Down Down Enter\n",
                                        {{"ZEB_SIMULATE", c.simulate}});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.report);
        EXPECT_FALSE(started_zeb(r));
        auto rows = screen_rows(r);
        ASSERT_EQ(rows.size(), 25u);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], i < c.rows.size() ? c.rows[i] : "") << "row " << i + 1;
        bool refused_before_graphics = std::string(c.simulate).rfind("no-", 0) == 0;
        EXPECT_EQ(fs::exists(r.snapshots / "loading.png"), !refused_before_graphics)
            << "LOADING is shown only once the display and expanded memory are there";
    }
}

TEST(ZebrunStart, LoadingIsPrintedInWhiteAtRowTwelveColumnSixteen) {
    auto dir = GameDir().write("zebrun_loading");
    auto r = e2e_runner::run_zebrun(dir, "at 1 snap loading\nat 20000 key Down Down Down Down Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    test_support::Picture picture;
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "loading.png", picture));
    int lit = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            int colour = picture.at(x, y);
            if (colour == 0) continue;
            ++lit;
            EXPECT_EQ(colour, 15);
            // "LOADING..." is ten cells from pixel (120, 88).
            EXPECT_TRUE(x >= 120 && x < 200 && y >= 88 && y < 96) << x << "," << y;
        }
    EXPECT_GT(lit, 60);
}

// Each data file the start-up reads, taken away or cut short: the run ends with status 1 and one
// line on standard error naming the file.
TEST(ZebrunStart, AMissingOrShortDataFileEndsTheRunWithAReportNamingIt) {
    const std::string short_title =
        "\"tool\",\"title\",\"Probe Game\"\r\n\"PROBE RUN\",0,14,4\r\n\"press a key\",0,7,8\r\n"
        "\"the upper line\",0,11,1\r\n\"bottom one\",\"bottom two\",0,3,8\r\n0\r\n";
    const struct {
        const char* what;
        const char* file;     // the file taken away or replaced
        std::string bytes;    // its new bytes; "-" for taken away
        const char* reported; // the name the report must hold
    } cases[] = {
        {"no settings", "Game.CFG", "-", "Game.CFG"},
        {"no title file", "zeb_t.dat", "-", "zeb_t.dat"},
        {"no menu file", "zeb_m.dat", "-", "zeb_m.dat"},
        {"no information file", "zeb_i.dat", "-", "zeb_i.dat"},
        {"no ship list", "ship.lst", "-", "ship.lst"},
        {"no definition", "SHIP3.DEF", "-", "SHIP3.def"},
        {"no sprite", "SHIP5.EBL", "-", "SHIP5.EBL"},
        {"settings without the star count", "Game.CFG", e2e_runner::config_text().substr(0, 60), "Game.CFG"},
        {"title one item short", "zeb_t.dat", short_title, "zeb_t.dat"},
        {"menu one entry short", "zeb_m.dat", "\"tool\",\"menu\"\r\n1,1,9,11,3\r\n1,15,8\r\n\"A\",\"B\",\"C\",\"D\",\"E\",\"F\"\r\n", "zeb_m.dat"},
        {"information one item short", "zeb_i.dat", "\"tool\",\"info\"\r\n\"PROBE RUN\",0,14,4\r\n0,15,1\r\n", "zeb_i.dat"},
        {"six ships listed", "ship.lst", "SHIP0.EBL\r\nSHIP1.EBL\r\nSHIP2.EBL\r\nSHIP3.EBL\r\nSHIP4.EBL\r\nSHIP5.EBL\r\n", "ship.lst"},
        {"definition with five numbers", "SHIP2.DEF", "notice\r\nname\r\nclass\r\nd1\r\nd2\r\nd3\r\nd4\r\n3\r\n13\r\n25\r\n20\r\n30\r\n", "SHIP2.def"},
        {"sprite cut short", "SHIP4.EBL", e2e_runner::sprite_bytes(e2e_runner::ship_pixels(4)).substr(0, 300), "SHIP4.EBL"},
        {"sprite without its mark", "SHIP6.EBL", "\xFE" + e2e_runner::sprite_bytes(e2e_runner::ship_pixels(6)).substr(1), "SHIP6.EBL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameDir game;
        if (c.bytes == "-") game.files.erase(c.file); else game.files[c.file] = c.bytes;
        auto dir = game.write("zebrun_data_file");
        auto r = e2e_runner::run_zebrun(dir, "at 20000 key Down Down Down Down Enter\n");
        EXPECT_EQ(r.status, 1);
        auto lines = lines_of(r.err);
        ASSERT_EQ(lines.size(), 1u) << r.err;
        EXPECT_NE(lower(lines[0]).find(lower(c.reported)), std::string::npos) << lines[0];
        EXPECT_FALSE(started_zeb(r));
    }
}

// What stands in a data file's place, and what a data file holds, reaches the report only as a
// line a person can read: no raw control bytes, no item of a megabyte.
TEST(ZebrunStart, ADataFileThatIsNoFileOrTooLargeOrHoldsControlBytesIsReportedReadably) {
    const struct {
        const char* what;
        const char* file;
        std::string bytes;    // "dir" and "fifo" put a directory or a pipe in its place
        std::string report;   // the whole line after "zebrun: "
    } cases[] = {
        {"settings a directory", "Game.CFG", "dir", "Game.CFG: is not a file"},
        {"menu file a pipe", "zeb_m.dat", "fifo", "zeb_m.dat: is not a file"},
        {"information file too large", "zeb_i.dat", std::string(5 << 20, ' '),
         "zeb_i.dat: is larger than the 4 MB a data file may hold"},
        {"a long settings item", "Game.CFG", "1" + std::string(200000, 'x') + ",\"a\"\r\n",
         "Game.CFG: item 1 is not a number: \"1" + std::string(59, 'x') + "...\""},
        {"escape and NUL in a ship", "ship.lst", std::string("SHIP0.EBL,\x1b]0;owned\x07\0X.EBL,SHIP2.EBL,SHIP3.EBL,SHIP4.EBL,SHIP5.EBL,SHIP6.EBL\r\n", 78),
         "ship.lst: item 2 \"\\x1B]0;owned\\x07\\x00X.EBL\" is not a plain file name (it may hold no /, \\ or ..)"},
        {"escape in a sprite name", "ship.lst", "SHIP0.EBL,\x1b[2J.EBL,SHIP2.EBL,SHIP3.EBL,SHIP4.EBL,SHIP5.EBL,SHIP6.EBL\r\n",
         "\\x1B[2J.def: file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameDir game;
        game.files.erase(c.file);
        if (c.bytes != "dir" && c.bytes != "fifo") game.files[c.file] = c.bytes;
        auto dir = game.write("zebrun_data_file_kind");
        if (c.bytes == "dir") fs::create_directory(dir / c.file);
        if (c.bytes == "fifo") {
            ASSERT_EQ(mkfifo((dir / c.file).c_str(), 0644), 0);
        }
        auto r = e2e_runner::run_zebrun(dir, "at 20000 key Down Down Down Down Enter\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "zebrun: " + c.report + "\n");
    }
}

TEST(ZebrunStart, AMissingWaveFileEndsTheRunWhenAGameStarts) {
    GameDir game;
    game.files.erase(e2e_runner::wave_file_name);
    auto dir = game.write("zebrun_no_wave_file");
    // The title runs its 100 frames out; then Play.
    auto r = e2e_runner::run_zebrun(dir, "at 12000 snap menu\nat 12500 key Down Down Down Enter\n");
    EXPECT_TRUE(fs::exists(r.snapshots / "menu.png")) << "the menu comes up without a wave file";
    EXPECT_EQ(r.status, 1);
    auto lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("wave."), std::string::npos) << lines[0];
}

// A packed game's program is the runner under the game's name: its reports say that name, and
// without a display SDL's own complaints do not stand before the one line.
TEST(ZebrunStart, APackedGamesReportsNameTheProgramAsThePlayerStartedIt) {
    GameDir game;
    game.files.erase(e2e_runner::wave_file_name);
    auto dir = game.write("zebrun_packed_name");
    fs::copy_file(test_support::program_path("zebrun"), dir / "VESPER.exe");
    auto r = test_support::run_program(dir / "VESPER.exe", dir, "at 12500 key Down Down Down Enter\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "VESPER.exe: wave.\\xFF\\xFF\\xFF: file not found\n");

    // In a window, with no window system to be had. (In the sanitizer build the leak checker is
    // told not to add its list of suppressions to standard error.)
    const char* leak_options = std::getenv("LSAN_OPTIONS");
    const std::string quiet_leaks = std::string(leak_options != nullptr ? leak_options : "") + ":print_suppressions=0";
    r = test_support::run_program(dir / "VESPER.exe", dir, "",
                                  {{"ZEB_VIDEO", ""}, {"ZEB_INPUT", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                                   {"XDG_RUNTIME_DIR", ""}, {"SDL_VIDEODRIVER", ""}, {"LSAN_OPTIONS", quiet_leaks}});
    EXPECT_EQ(r.status, 1);
    ASSERT_EQ(lines_of(r.err).size(), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("VESPER.exe: cannot open the display: ", 0), 0u) << r.err;

    // A display named that no server answers is told apart from none named at all.
    if (fs::exists("/tmp/.X11-unix/X9876")) return;
    r = test_support::run_program(dir / "VESPER.exe", dir, "",
                                  {{"ZEB_VIDEO", ""}, {"ZEB_INPUT", ""}, {"DISPLAY", ":9876"}, {"WAYLAND_DISPLAY", ""},
                                   {"XDG_RUNTIME_DIR", ""}, {"SDL_VIDEODRIVER", ""}, {"LSAN_OPTIONS", quiet_leaks}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "VESPER.exe: cannot open the display: no window system answers (DISPLAY=\":9876\", "
                     "WAYLAND_DISPLAY=\"\")\n");
}

// A bad script line is reported whole, its NUL and escape bytes shown as \xNN, on one line.
TEST(ZebrunStart, ABadScriptLineIsReportedWholeWhateverBytesItHolds) {
    const char with_nul[] = "at 10 type ok\nat 20 key a\0b c\n";
    const struct {
        std::string script;
        std::string report;  // after the script's path
    } cases[] = {
        {std::string(with_nul, sizeof with_nul - 1), " line 2: unknown key \"a\\x00b\": \"at 20 key a\\x00b c\""},
        {"at 10 bogus \x1b[31mred\n", " line 1: unknown event \"bogus\": \"at 10 bogus \\x1B[31mred\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        auto dir = GameDir().write("zebrun_bad_script");
        auto r = e2e_runner::run_zebrun(dir, c.script);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, (dir / "script.txt").string() + c.report + "\n");
    }
}

// Pixels of the menu of GameDir: the longest entry has 8 characters, so the frame's half width
// is 40; the highlight box's left side is at x = 123, inside the blue fill.
constexpr int highlight_left = 163 - 40;
constexpr int fill_colour = 1;

bool highlight_on(const test_support::Picture& p, int selection) {
    for (int y = 112 + 10 * selection; y <= 122 + 10 * selection; ++y)
        if (p.at(highlight_left, y) == fill_colour) return false;
    return true;
}

TEST(ZebrunStart, AKeyEndsTheTitleScreenWithoutReachingTheMenu) {
    auto dir = GameDir().write("zebrun_title_key");
    // "2" would move the menu's highlight down; it ends the title screen instead.
    auto r = e2e_runner::run_zebrun(dir,
                                    "at 400 snap title\n"
                                    "at 700 key 2\n"
                                    "at 1500 snap menu\n"
                                    "at 1600 key Down Down Down Down Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(started_zeb(r)) << "the fifth entry quits only when the highlight started on the first";

    test_support::Picture title, menu;
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "title.png", title));
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "menu.png", menu));
    // The title's large line at y = 41 in face colour 14; no menu frame yet.
    int title_face = 0;
    for (int y = 33; y < 50; ++y)
        for (int x = 100; x < 220; ++x) title_face += title.at(x, y) == 14;
    EXPECT_GT(title_face, 40);
    EXPECT_EQ(title.at(119, 150), 0);
    // The menu's three outlines (colours 3, 11, 9) and the fill, by 1.5 s.
    EXPECT_EQ(menu.at(119, 150), 3);
    EXPECT_EQ(menu.at(120, 150), 11);
    EXPECT_EQ(menu.at(121, 150), 9);
    EXPECT_EQ(menu.at(122, 150), fill_colour);
    EXPECT_TRUE(highlight_on(menu, 0));
    for (int selection = 1; selection < 7; ++selection) EXPECT_FALSE(highlight_on(menu, selection)) << selection;
}

TEST(ZebrunStart, TheTitleScreenEndsByItselfAfterAHundredFrames) {
    auto dir = GameDir().write("zebrun_title_time");
    auto r = e2e_runner::run_zebrun(dir, "at 9500 snap title\nat 10500 snap menu\nat 11000 key Down Down Down Down Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    test_support::Picture title, menu;
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "title.png", title));
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "menu.png", menu));
    EXPECT_EQ(title.at(119, 150), 0) << "still the title at 9.5 s";
    EXPECT_EQ(menu.at(119, 150), 3) << "the menu by 10.5 s";
}

}  // namespace

namespace {

// The window closed while the game loads: Game.CFG says "SoundBlaster", but the card is only
// looked for after loading. The FM functions are closed only when they were started.
TEST(ZebrunStart, AWindowClosedWhileLoadingClosesOnlyTheSoundItStarted) {
    const struct {
        const char* blaster;  // "" for none set
        std::vector<std::string> fm_events;
    } cases[] = {
        {"", {}},
        {"A220 I5 D1 T3", {"fm_init", "fm_control 0 103 1", "fm_close"}},
    };
    GameDir game;
    game.files["Game.CFG"] = e2e_runner::config_text("SoundBlaster");
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.blaster ? c.blaster : "no BLASTER");
        auto dir = game.write("zebrun_close_loading");
        std::map<std::string, std::string> env;
        if (*c.blaster) env["BLASTER"] = c.blaster;
        // The stick's centre is read right after the card is looked for: the close comes there.
        auto r = e2e_runner::run_zebrun(dir, "at 1 close\n", env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(started_zeb(r));
        std::vector<std::string> fm_events;
        for (const std::string& e : test_support::trace_events(r.trace))
            if (e.rfind("fm_", 0) == 0) fm_events.push_back(e);
        EXPECT_EQ(fm_events, c.fm_events);
    }
}

}  // namespace
