// The harness at start and in its files: the variables read into the settings, refusals of bad
// values and scripts, snapshots in both modes, and the mouse as the harness drives it.
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "support/run_program.h"

using namespace platform;

namespace {

// Each start must build its settings anew from the variables it is given. The third start turns
// no_display on and the fourth expects it off again, so nothing may carry over from one start to
// the next.
TEST(Settings, VariablesAndTheirDefaults) {
    zeb_test::start_headless();
    // This is a copy, so it keeps the old values across a later start; it has to be taken again
    // after start_headless before the new settings can be checked.
    HarnessSettings s = machine.settings;
    EXPECT_EQ(s.video, Backend::headless);
    EXPECT_EQ(s.clock, ClockKind::virtual_clock);
    EXPECT_EQ(s.audio, AudioKind::none);
    // Ten minutes in milliseconds, the limit when ZEB_TIME_LIMIT is not given.
    EXPECT_EQ(s.time_limit_ms, 600000u);
    // -1 is what the limit reads when the list has no buffers= entry.
    EXPECT_EQ(s.buffer_limit, -1);
    EXPECT_FALSE(s.no_display || s.no_ems || s.no_mouse || s.disk_full);

    zeb_test::start_headless({{"ZEB_CLOCK", "real"},
                              {"ZEB_AUDIO", "wav:out.wav"},
                              {"ZEB_SIMULATE", "no-ems,buffers=3,disk-full"},
                              {"ZEB_TIME_LIMIT", "1234"},
                              {"ZEB_SEED", "99"}});
    s = machine.settings;
    EXPECT_EQ(s.clock, ClockKind::real);
    EXPECT_EQ(s.audio, AudioKind::wav);
    EXPECT_EQ(s.wav_file, "out.wav");
    EXPECT_TRUE(s.no_ems && s.disk_full);
    EXPECT_FALSE(s.no_display || s.no_mouse);
    EXPECT_EQ(s.buffer_limit, 3);
    EXPECT_EQ(s.time_limit_ms, 1234u);
    EXPECT_EQ(s.seed, 99u);

    zeb_test::start_headless({{"ZEB_SIMULATE", "no-display,no-mouse"}, {"ZEB_AUDIO", "none"}});
    EXPECT_TRUE(machine.settings.no_display && machine.settings.no_mouse);
    EXPECT_EQ(mouse_start(), -1);

    // Blanks around the entries of the list are no part of them.
    zeb_test::start_headless({{"ZEB_SIMULATE", " no-mouse, buffers=7 ,disk-full"}});
    EXPECT_TRUE(machine.settings.no_mouse && machine.settings.disk_full);
    EXPECT_FALSE(machine.settings.no_display || machine.settings.no_ems);
    EXPECT_EQ(machine.settings.buffer_limit, 7);
}

// Every refusal must name what was wrong. For ZEB_SIMULATE that is the single entry and not the
// variable: in "no-ems,buffers=x" the good first entry must not hide the bad second one.
// 4294967296 is one more than a 32-bit seed can hold, and "wav:" lacks its file name.
TEST(Settings, BadValuesEndTheProgramAtStart) {
    struct Case {
        std::string name, value, report;
    };
    const std::vector<Case> cases = {
        {"ZEB_VIDEO", "window", "ZEB_VIDEO"},         {"ZEB_CLOCK", "fast", "ZEB_CLOCK"},
        {"ZEB_SEED", "12a", "ZEB_SEED"},              {"ZEB_SEED", "4294967296", "ZEB_SEED"},
        {"ZEB_AUDIO", "wav:", "ZEB_AUDIO"},           {"ZEB_AUDIO", "speaker", "ZEB_AUDIO"},
        {"ZEB_SIMULATE", "no-disk", "no-disk"},       {"ZEB_SIMULATE", "no-ems,buffers=x", "buffers=x"},
        {"ZEB_TIME_LIMIT", "-5", "ZEB_TIME_LIMIT"},   {"ZEB_TIME_LIMIT", "10s", "ZEB_TIME_LIMIT"},
        {"ZEB_INPUT", "/nonexistent/script", "/nonexistent/script"},
        {"ZEB_TRACE", "/nonexistent/dir/trace", "/nonexistent/dir/trace"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + "=" + c.value);
        // The start ends the process, so EXPECT_EXIT runs it in a child process and the loop goes
        // on. The report is a pattern looked for in the child's stderr; a start that simply
        // returned would fail the check as well.
        EXPECT_EXIT(zeb_test::start_headless({{c.name, c.value}}), testing::ExitedWithCode(1), c.report);
    }
}

TEST(Settings, MalformedScriptReportsItsLine) {
    auto dir = test_support::fresh_dir("harness-bad-script");
    test_support::write_all(dir / "script.txt", "at 0 key a\n\n# fine so far\nafter 5 kee b\n");
    EXPECT_EXIT(zeb_test::start_headless({{"ZEB_INPUT", (dir / "script.txt").string()}}),
                testing::ExitedWithCode(1), "script.txt line 4: .*\"after 5 kee b\"");
}

TEST(Settings, AScriptThatIsADirectoryOrTooLargeIsRefusedAtStart) {
    auto dir = test_support::fresh_dir("harness-script-refused");
    std::filesystem::create_directory(dir / "scripts");
    // Only comment lines, so that the size is the one thing to refuse. Doubling the text keeps its
    // lines whole and ends at the first size above the limit.
    std::string big = "# nothing but notes\n";
    while (big.size() <= platform::data_file_limit_bytes) big += big;
    test_support::write_all(dir / "big.txt", big);
    // The closing \n$ demands that the report is the last thing written, so no second message may
    // follow it.
    const std::vector<std::pair<std::filesystem::path, std::string>> cases = {
        {dir / "scripts", "scripts: the input script is not a file\n$"},
        {dir / "big.txt", "big\\.txt: the input script is larger than the 4 MB a data file may hold\n$"},
    };
    for (const auto& [path, report] : cases) {
        SCOPED_TRACE(path.string());
        EXPECT_EXIT(zeb_test::start_headless({{"ZEB_INPUT", path.string()}}), testing::ExitedWithCode(1), report);
    }
}

// A snapshot that cannot be written ends the run at once: a test checking the status cannot miss it.
TEST(Snapshot, OneThatCannotBeWrittenEndsTheRunWithStatusOne) {
    auto dir = test_support::fresh_dir("harness-snap-unwritable");
    test_support::write_all(dir / "a-file", "not a directory");
    // Should write_snapshot return, the child prints another line and exits with 0, so both the
    // status and the anchored pattern below fail.
    auto snap_and_go_on = [](const std::filesystem::path& where, bool graphics) {
        zeb_test::start_headless({{"ZEB_SNAPSHOTS", where.string()}});
        if (graphics) set_display_mode(1);
        write_snapshot("first");
        std::fputs("went on\n", stderr);
        std::exit(0);
    };
    // Two ways to fail: the snapshot directory is itself a plain file, or it would have to be
    // created beneath one.
    for (const auto& where : {dir / "a-file", dir / "a-file" / "below"}) {
        for (bool graphics : {false, true}) {
            SCOPED_TRACE(where.string() + (graphics ? " png" : " txt"));
            EXPECT_EXIT(snap_and_go_on(where, graphics), testing::ExitedWithCode(1),
                        "^[^\n]*/first\\.(png|txt): cannot write the snapshot\n$");
        }
    }
    // The last snapshot, written as the program ends, counts as much as any.
    auto end_normally = [](const std::filesystem::path& where) {
        // The program asks to end with status 0; the failed last snapshot must turn that into 1.
        // No display mode was set, so the file is a .txt.
        zeb_test::start_headless({{"ZEB_SNAPSHOTS", where.string()}});
        platform::end_program(0);
    };
    EXPECT_EXIT(end_normally(dir / "a-file"), testing::ExitedWithCode(1), "last\\.txt: cannot write the snapshot\n$");
}

TEST(Snapshot, TextScreenAsUtf8AndAttributes) {
    // Nothing here creates the two lower directories, so writing the snapshot has to.
    auto dir = test_support::fresh_dir("harness-snap-text") / "deeper" / "still";
    zeb_test::start_headless({{"ZEB_SNAPSHOTS", dir.string()}});
    text_color(15, 1);
    text_locate(1, 1);
    text_print("\xC9\xCD\xBB Z\x01");
    text_color(4, 0);
    text_locate(25, 80);
    text_print("\xB0");
    write_snapshot("screen");

    auto lines = test_support::lines_of(test_support::read_all(dir / "screen.txt"));
    ASSERT_EQ(lines.size(), 25u);
    // Six cells are printed, which leaves 74 blanks. The padding counts cells, not bytes, since
    // the box characters take several bytes each in UTF-8.
    EXPECT_EQ(lines[0], "╔═╗ Z☺" + std::string(74, ' '));
    EXPECT_EQ(lines[1], std::string(80, ' '));
    EXPECT_EQ(lines[24], std::string(79, ' ') + "░");
    auto attrs = test_support::lines_of(test_support::read_all(dir / "screen.attr"));
    ASSERT_EQ(attrs.size(), 25u);
    // Two hex digits for each of the 80 cells.
    for (const auto& line : attrs) ASSERT_EQ(line.size(), 160u);
    // Colour 15 on background 1 gives 1F for the six printed cells; the seventh still has the 07
    // of the untouched screen.
    EXPECT_EQ(attrs[0].substr(0, 14), "1F1F1F1F1F1F07");
    // Offset 156 is column 79: one untouched cell, then the 04 of the last one.
    EXPECT_EQ(attrs[24].substr(156), "0704");
}

TEST(Snapshot, GraphicsPageAsPng) {
    auto dir = test_support::fresh_dir("harness-snap-png");
    zeb_test::start_headless({{"ZEB_SNAPSHOTS", dir.string()}});
    set_display_mode(1);
    // The two pages get different patterns, 0 against 15 at the top left corner for example, so a
    // snapshot of the wrong page cannot pass.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            machine.pages[0][size_t(y * 320 + x)] = uint8_t((x / 20 + y) % 16);
            machine.pages[3][size_t(y * 320 + x)] = uint8_t(15 - (x + y / 10) % 16);
        }
    // The mouse cursor shows on the window only, never in a snapshot.
    mouse_start();
    mouse_show(1);
    write_snapshot("shown");
    write_snapshot("third", 3);
    for (auto [name, page] : {std::pair{"shown", 0}, std::pair{"third", 3}}) {
        SCOPED_TRACE(name);
        test_support::Picture picture;
        ASSERT_TRUE(test_support::read_picture(dir / (std::string(name) + ".png"), picture));
        ASSERT_EQ(picture.width, 320);
        ASSERT_EQ(picture.height, 200);
        // The picture is compared by colour number, so the PNG has to keep the page's own values 0
        // to 15.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x)
                ASSERT_EQ(picture.at(x, y), machine.pages[size_t(page)][size_t(y * 320 + x)]) << x << "," << y;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "shown.txt"));
}

// Each look at the buttons (one a millisecond here) moves a button at most one step from what the
// look before reported: a tap between looks reads as pressed once, a release and a new press
// between looks as released once and then pressed, so no click of a script is lost.
TEST(Mouse, EveryPressAndReleaseBetweenLooksIsSeenOnce) {
    // A mouse line gives the position and all the buttons held from then on; with no button named,
    // all are up. Left reads as 1, right as 2 and middle as 4, added together.
    const struct {
        const char* what;
        const char* script;
        std::vector<int16_t> looks;  // mouse_buttons at clock 1, 2, 3, ...
    } cases[] = {
        {"a held button", "at 2 mouse 9 9 left\nat 4 mouse 9 9\n", {0, 1, 1, 0, 0}},
        {"a tap within a millisecond", "at 3 mouse 9 9 left\nat 3 mouse 9 9\n", {0, 0, 1, 0, 0}},
        {"let go and pressed again", "at 1 mouse 9 9 left\nat 3 mouse 9 9\nat 3 mouse 9 9 left\nat 6 mouse 9 9\n",
         {1, 1, 0, 1, 1, 0, 0}},
        {"two taps a millisecond apart", "at 2 mouse 9 9 right\nat 2 mouse 9 9\nat 3 mouse 9 9 right\nat 3 mouse 9 9\n",
         {0, 2, 0, 2, 0, 0}},
        {"the other button meanwhile", "at 1 mouse 9 9 left\nat 2 mouse 9 9 right\nat 2 mouse 9 9 left right\n",
         {1, 2, 3, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new start for each case puts the clock back to 0, from which the script's times count.
        zeb_test::start_headless();
        zeb_test::feed(c.script);
        ASSERT_EQ(mouse_start(), 0);
        std::vector<int16_t> looks;
        // Each look first moves the clock on by a millisecond. In "let go and pressed again" the
        // release and the press both come at 3: look 3 reports 0, look 4 reports 1, and the
        // release at 6 shows in look 6.
        for (size_t i = 0; i < c.looks.size(); ++i) looks.push_back(mouse_buttons());
        EXPECT_EQ(looks, c.looks);
    }
}

TEST(Mouse, DriverStateAndNestedShow) {
    zeb_test::start_headless();
    zeb_test::feed("at 1 mouse 17 33 left middle\nat 3 mouse 319 0\n");
    EXPECT_EQ(mouse_show(1), -1);  // no driver started yet
    ASSERT_EQ(mouse_start(), 0);
    EXPECT_EQ(machine.mouse_cursor_shape, 0);
    EXPECT_EQ(machine.mouse_cursor_colour, 15);
    int16_t x = 0, y = 0;
    mouse_position(x, y);  // clock 1: the script moved it
    EXPECT_EQ(x, 17);
    EXPECT_EQ(y, 33);
    // Left and middle together: 1 + 4.
    EXPECT_EQ(mouse_buttons(), 5);  // clock 2
    // Clock 3: the second script line moves the mouse and, naming no button, lets both go.
    mouse_position(x, y);
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(mouse_buttons(), 0);

    // Hidden at start; a show makes it visible; two hides need two shows.
    ASSERT_EQ(mouse_start(), 0);
    // Starting the driver again puts the mouse in the middle of the 320 x 200 screen, although the
    // script left it at 319, 0.
    mouse_position(x, y);
    EXPECT_EQ(x, 160);
    EXPECT_EQ(y, 100);
    EXPECT_LT(machine.mouse_show_level, 0);
    mouse_show(1);
    EXPECT_GE(machine.mouse_show_level, 0);
    mouse_show(1);  // a show beyond visible does not count ahead
    mouse_show(0);
    EXPECT_LT(machine.mouse_show_level, 0);
    // With 0 as visible and steps of one, the level goes 0, -1, -2 and back to -1, still hidden;
    // only the next show brings it to 0.
    mouse_show(1);
    mouse_show(0);
    mouse_show(0);
    mouse_show(1);
    EXPECT_LT(machine.mouse_show_level, 0);
    mouse_show(1);
    EXPECT_GE(machine.mouse_show_level, 0);

    EXPECT_EQ(mouse_cursor(8, 14), 0);
    EXPECT_EQ(machine.mouse_cursor_shape, 8);
    EXPECT_EQ(machine.mouse_cursor_colour, 14);
    // A refused shape must leave the one set before in place.
    EXPECT_LT(mouse_cursor(5, 14), 0);
    EXPECT_EQ(machine.mouse_cursor_shape, 8);
    EXPECT_EQ(mouse_track(1), 0);
    EXPECT_TRUE(machine.mouse_tracking);
    EXPECT_EQ(mouse_stop(), 0);
    // The cursor was visible until now, so it is the stop that hides it.
    EXPECT_LT(machine.mouse_show_level, 0);
}

}  // namespace
