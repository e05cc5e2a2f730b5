// The fixture of the screens' tests: the platform started headless on the virtual clock in a fresh
// temporary directory, page 1 the drawing page with the text centred both ways (as the title screen
// leaves it), the runner's state with small ship pictures, a trace file and a snapshot directory.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/speaker.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"
#include "support/headless_platform.h"
#include "support/run_program.h"

namespace screens_test {

namespace fs = std::filesystem;

// Whole files written and read as bytes, as the end-to-end tests do.
inline std::string read_text(const std::string& name) { return test_support::read_all(name); }
inline void write_text(const std::string& name, const std::string& text) { test_support::write_all(name, text); }

inline int pixel(int x, int y, int page) { return platform::page_pixels(int16_t(page))[y * 320 + x]; }

// How many pixels of the rectangle (corners included) of a page have the colour.
inline int count_colour(int page, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += pixel(x, y, page) == colour ? 1 : 0;
    return n;
}

inline int count_lit(int page, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += pixel(x, y, page) != 0 ? 1 : 0;
    return n;
}

// The colours of the ship pictures: ship k (0 the player's) is a full square of colour k + 1.
inline int ship_colour(int k) { return k + 1; }

// Where a picture and a page differ in the rectangle: "" when nowhere, else how many pixels and the
// first of them.
inline std::string differences(const test_support::Picture& p, int page, int x1 = 0, int y1 = 0, int x2 = 319,
                               int y2 = 199) {
    int count = 0;
    std::string first;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (p.at(x, y) == pixel(x, y, page)) continue;
            if (count++ == 0)
                first = "(" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(p.at(x, y)) +
                        " where " + std::to_string(pixel(x, y, page)) + " was expected";
        }
    return count == 0 ? "" : std::to_string(count) + " pixels differ, the first at " + first;
}

// The page that expected pictures are drawn on, away from the pages the screens use.
constexpr int16_t expected_page = 6;

// Starts an expected picture: page 6 cleared and drawn on. end_expected goes back to page 1.
inline void begin_expected() {
    platform::clear_page(0, expected_page);
    platform::set_draw_page(expected_page);
}
inline void end_expected() { platform::set_draw_page(1); }

// A text in the 8 x 8 font centred on (x, y) in one colour, on the expected page.
inline void expect_text(int16_t x, int16_t y, int16_t colour, const std::string& text) {
    platform::set_color(colour);
    platform::move_to(x, y);
    platform::draw_text(text);
}

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        static bool started = [] {
            test_support::start_headless_platform("test_runner_screens");
            return true;
        }();
        (void)started;

        previous_ = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "zeb_screens_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        directory_ = fs::temp_directory_path() / leaf;
        fs::remove_all(directory_);
        fs::create_directories(directory_);
        fs::current_path(directory_);

        platform::reset_graphics_state();
        platform::machine.keys.clear();
        platform::machine.virtual_ms = 0;
        platform::machine.timer_reference_ms = 0;
        platform::machine.stick_connected = false;
        platform::harness.script = platform::Script{};
        platform::harness.next_event = 0;
        platform::machine.settings.snapshots = (directory_ / "snaps").string();
        platform::set_display_mode(1);
        for (int16_t page = 0; page < 8; ++page) platform::clear_page(0, page);
        platform::show_page(0);
        platform::set_draw_page(1);
        platform::set_clip_window(0, 0, 319, 199);
        platform::set_text_justify(2, 2);
        platform::console_page(1);

        if (platform::harness.trace) std::fclose(platform::harness.trace);
        platform::harness.trace = nullptr;
        platform::port_out(0x61, uint8_t(platform::port_in(0x61) & 0xFC));  // a silent speaker
        trace_path_ = directory_ / "trace.txt";
        platform::harness.trace = std::fopen(trace_path_.c_str(), "w");

        runner::state = runner::RunnerState{};
        runner::RunnerState& s = runner::state;
        ASSERT_EQ(platform::create_buffer(1, s.status_image, 2, 320, 20), 0);
        platform::set_buffer_pixels(s.status_image, std::vector<uint8_t>(320 * 20, 9));
        square(s.player_picture, s.player_mask, ship_colour(0));
        for (int t = 0; t < runner::type_count; ++t)
            square(s.enemy_picture[size_t(t)], s.enemy_mask[size_t(t)], ship_colour(t + 1));
        s.star_count = -1;
        s.sound_device = "No Sound";
        s.title.title = {"TABLE TITLE", 14, 4};
        s.menu.entries[6] = "Best Ten";
        s.info.heading = "THE STORY";
        s.info.heading_face = 14;
        s.info.heading_edge = 4;
        s.info.text_face = 15;
        s.info.text_edge = 1;
    }

    void TearDown() override {
        if (platform::harness.trace) std::fclose(platform::harness.trace);
        platform::harness.trace = nullptr;
        platform::harness.script = platform::Script{};
        platform::harness.next_event = 0;
        platform::machine.keys.clear();
        platform::machine.settings.snapshots.clear();
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }

    // The rest of the input comes from these script lines, on the virtual clock.
    static void feed(const std::string& script_text) {
        platform::Script script = platform::parse_script(script_text);
        ASSERT_TRUE(script.ok) << script.reason << " in line " << script.bad_line;
        platform::harness.script = script;
        platform::harness.next_event = 0;
    }

    static void push_keys(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) platform::push_key(key);
    }

    // The trace lines written so far, each as "clock event".
    std::vector<std::string> trace_lines() {
        std::fflush(platform::harness.trace);
        return test_support::lines_of(read_text(trace_path_.string()));
    }

    // The trace events that start with prefix, without their clock.
    std::vector<std::string> events(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : trace_lines()) {
            std::string event = line.substr(line.find(' ') + 1);
            if (event.rfind(prefix, 0) == 0) found.push_back(event);
        }
        return found;
    }

    // A snapshot written by a "snap" event of the script.
    test_support::Picture snapshot(const std::string& name) {
        test_support::Picture p;
        EXPECT_TRUE(test_support::read_picture(directory_ / "snaps" / (name + ".png"), p)) << name;
        if (p.index.empty()) p.width = 320, p.height = 200, p.index.assign(320 * 200, -1);
        return p;
    }

private:
    static void square(platform::ImageBuffer& picture, platform::ImageBuffer& mask, int colour) {
        ASSERT_EQ(platform::create_buffer(0, picture, 2, 26, 26), 0);
        ASSERT_EQ(platform::create_buffer(0, mask, 2, 26, 26), 0);
        platform::set_buffer_pixels(picture, std::vector<uint8_t>(26 * 26, uint8_t(colour)));
        platform::set_buffer_pixels(mask, std::vector<uint8_t>(26 * 26, 0));
    }

    fs::path previous_;
    fs::path directory_;
    fs::path trace_path_;
};

}  // namespace screens_test
