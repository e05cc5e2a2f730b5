// Test support for the screens' end-to-end runs: the small game directory with a high-score table
// of our choosing, and the menu, game and picture helpers the runs share.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "e2e_runner/game_dir.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "runner/core/routines.h"

namespace e2e_screens {

namespace fs = std::filesystem;

// The ten entries best first, the sound device and the star count, as the runner writes them.
inline std::string config_with(const std::vector<std::pair<int32_t, std::string>>& entries,
                               const std::string& sound_device = "No Sound", int star_count = -1) {
    std::string text;
    for (const auto& [score, name] : entries) text += std::to_string(score) + ",\"" + name + "\"\r\n";
    return text + "\"" + sound_device + "\"\r\n" + std::to_string(star_count) + "\r\n";
}

// Entries named A to J with the given scores.
inline std::vector<std::pair<int32_t, std::string>> lettered(const std::vector<int32_t>& scores) {
    std::vector<std::pair<int32_t, std::string>> entries;
    for (size_t i = 0; i < scores.size(); ++i) entries.emplace_back(scores[i], std::string(1, char('A' + i)));
    return entries;
}

// The game directory of the runner's tests, without stars (so pictures hold only what a screen
// draws) and with the given table.
inline e2e_runner::GameDir game_with(const std::vector<int32_t>& scores) {
    e2e_runner::GameDir game;
    game.files["Game.CFG"] = config_with(lettered(scores));
    return game;
}

// A picture of the last snapshot of that name; fails the test when there is none.
inline test_support::Picture picture(const test_support::RunResult& r, const std::string& name) {
    test_support::Picture p;
    EXPECT_TRUE(test_support::read_picture(r.snapshots / (name + ".png"), p)) << name;
    if (p.index.empty()) p.index.assign(320 * 200, -1), p.width = 320, p.height = 200;
    return p;
}

// How many pixels of the rectangle (corners included) have the colour.
inline int count_colour(const test_support::Picture& p, int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += p.at(x, y) == colour ? 1 : 0;
    return n;
}

inline int count_lit(const test_support::Picture& p, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += p.at(x, y) != 0 ? 1 : 0;
    return n;
}

// The main menu of the game directory is up: its frame's outer outline (colour 3) stands at
// x = 119 and x = 200, the longest entry having 8 characters.
inline bool menu_shown(const test_support::Picture& p) {
    return p.at(119, 150) == 3 && p.at(200, 150) == 3 && p.at(119, 100) == 0;
}

// How often an event appears in the trace.
inline int trace_count(const test_support::RunResult& r, const std::string& event) {
    int n = 0;
    for (const std::string& e : test_support::trace_events(r.trace)) n += e == event ? 1 : 0;
    return n;
}

inline std::vector<std::string> trace_with(const test_support::RunResult& r, const std::string& prefix) {
    std::vector<std::string> events;
    for (const std::string& e : test_support::trace_events(r.trace))
        if (e.rfind(prefix, 0) == 0) events.push_back(e);
    return events;
}

inline bool started_zeb(const test_support::RunResult& r) {
    for (const std::string& e : test_support::trace_events(r.trace))
        if (e == "start zeb.exe") return true;
    return false;
}

// Texts as they must appear, drawn in this test process by the platform and the runner's edged
// text on a page of its own, so a snapshot's rectangle can be compared with them.
struct Drawn {
    enum class Kind { plain, edged };
    Kind kind = Kind::plain;
    int16_t x = 160, y = 0;      // plain: centred on (x, y) in the 8 x 8 font
    int16_t colour = 15;         // plain: the colour; edged: the face colour
    int16_t edge = 0;            // edged only
    std::string text;
    int16_t large = 0;           // edged only
};

inline Drawn plain(int16_t x, int16_t y, int16_t colour, const std::string& text) {
    return {Drawn::Kind::plain, x, y, colour, 0, text, 0};
}
inline Drawn edged(int16_t y, int16_t edge, int16_t face, const std::string& text, int16_t large = 0) {
    return {Drawn::Kind::edged, 160, y, face, edge, text, large};
}

// A lit pixel with nothing lit left, right, above or below it: a star. Text never leaves one, since
// its face pass lies one pixel right of its edge pass.
inline bool lone_pixel(const test_support::Picture& p, int x, int y) {
    auto lit = [&](int px, int py) { return px >= 0 && px < 320 && py >= 0 && py < 200 && p.at(px, py) != 0; };
    return lit(x, y) && !lit(x - 1, y) && !lit(x + 1, y) && !lit(x, y - 1) && !lit(x, y + 1);
}

// Where a rectangle of the picture differs from the texts drawn on black: "" when nowhere. With
// stars, a lone pixel where black is expected is let pass.
inline std::string differs_from(const test_support::Picture& p, const std::vector<Drawn>& texts, int x1, int y1,
                                int x2, int y2, bool stars = false) {
    static bool started = [] {
        setenv("ZEB_VIDEO", "headless", 1);
        for (const char* name : {"ZEB_INPUT", "ZEB_TRACE", "ZEB_SNAPSHOTS", "ZEB_AUDIO", "ZEB_SIMULATE"})
            unsetenv(name);
        platform::start_platform("test_e2e_screens");
        platform::set_display_mode(1);
        return true;
    }();
    (void)started;
    platform::clear_page(0, 7);
    platform::set_draw_page(7);
    platform::set_text_justify(2, 2);
    platform::select_font(3, 1);
    for (const Drawn& d : texts) {
        if (d.kind == Drawn::Kind::edged) {
            runner::draw_edged_text(d.y, d.edge, d.colour, d.text, d.large);
        } else {
            platform::set_color(d.colour);
            platform::move_to(d.x, d.y);
            platform::draw_text(d.text);
        }
    }
    const uint8_t* page = platform::page_pixels(7);
    int count = 0;
    std::string first;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            if (p.at(x, y) == page[y * 320 + x]) continue;
            if (stars && page[y * 320 + x] == 0 && lone_pixel(p, x, y)) continue;
            if (count++ == 0)
                first = " first at (" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(p.at(x, y)) +
                        " where " + std::to_string(page[y * 320 + x]) + " was expected";
        }
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

}  // namespace e2e_screens
