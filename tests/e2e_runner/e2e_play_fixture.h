// The play's end-to-end fixture: a game directory whose waves each test writes, scripts that start
// a game from the title screen, and readers of the status line and the trace.
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game_dir.h"
#include "platform/graphics.h"

namespace e2e_play {

namespace fs = std::filesystem;
using e2e_runner::slot_record;

// Enemy types of the play fixture (ship list entries 1 to 6), set in their definition files:
// type 0 slow and harmless, type 1 quick, type 2 shooting at every chance, type 5 a ship of speed 0
// that keeps a wave alive from above the screen.
struct TypeValues {
    int16_t speed, rate, value, hits;
};
constexpr TypeValues type_values[6] = {
    {2, 32767, 20, 0}, {5, 32767, 30, 0}, {1, 1, 40, 0}, {3, 32767, 50, 1}, {4, 32767, 60, 0}, {0, 32767, 70, 0}};

// A slot record of the ship that never moves, placed above the screen where it neither shows nor
// fires: the wave lasts until the game ends.
inline std::string stayer() { return slot_record(10, -100, 1, 5); }

// Six records: the ones given, then empty slots.
inline std::string wave(std::vector<std::string> records) {
    while (records.size() < 6) records.push_back(e2e_runner::empty_slot());
    std::string text;
    for (const auto& r : records) text += r;
    return text;
}

inline e2e_runner::GameDir game_with_waves(const std::string& waves, const std::string& sound = "PC Speaker") {
    e2e_runner::GameDir game;
    for (int t = 0; t < 6; ++t) {
        const TypeValues& v = type_values[t];
        game.files["SHIP" + std::to_string(t + 1) + ".DEF"] =
            e2e_runner::definition_text(t + 1, v.speed, v.rate, v.value, v.hits);
    }
    // No stars, for clean pictures; a table of high scores no game here beats, so no game ends in
    // the name entry.
    std::string config;
    for (int i = 0; i < 10; ++i) config += "100000,\"ACE\"\r\n";
    game.files["Game.CFG"] = config + "\"" + sound + "\"\r\n-1\r\n";
    game.files[e2e_runner::wave_file_name] = waves;
    return game;
}

// The title ends on the first key, then the menu takes one key a frame: Play is position 3.
inline std::string start_game_script() { return "at 1 key x Down Down Down Enter\n"; }
// From the menu after a game: Quit is position 4.
inline std::string quit_from_menu(int at_ms) {
    return "at " + std::to_string(at_ms) + " key Down Down Down Down Enter\n";
}

// The game starts about 0.4 s in (four menu frames); frame 0 is the drain frame before the first
// wave. A snapshot at frame_time(n) sees frame n on the screen, a key at key_time(n) is read by
// frame n: both lie half a frame away from the frame's edges.
inline int frame_time(int n) { return 550 + 100 * n; }
inline int key_time(int n) { return 350 + 100 * n; }

inline std::string at(int ms, const std::string& event) { return "at " + std::to_string(ms) + " " + event + "\n"; }
inline std::string snap_frames(int first, int last) {
    std::string script;
    for (int n = first; n <= last; ++n) script += at(frame_time(n), "snap f" + std::to_string(n));
    return script;
}

inline test_support::Picture frame_picture(const test_support::RunResult& r, int n) {
    test_support::Picture picture;
    EXPECT_TRUE(test_support::read_picture(r.snapshots / ("f" + std::to_string(n) + ".png"), picture)) << "frame " << n;
    return picture;
}

// The play's status bar: its outer frame in light blue and light cyan.
inline bool shows_status_bar(const test_support::Picture& p) { return p.at(0, 0) == 9 && p.at(1, 1) == 11; }

using PixelSet = std::set<std::pair<int, int>>;

// The yellow pixels of the status bar rows: the three values and nothing else is yellow there.
inline PixelSet status_values(const test_support::Picture& p) {
    PixelSet found;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 320; ++x)
            if (p.at(x, y) == 14) found.insert({x, y});
    return found;
}

// The same three values drawn by our own kit, as the status line places them.
inline PixelSet expected_status_values(const std::string& score, const std::string& ships, const std::string& shields) {
    platform::reset_graphics_state();
    platform::set_draw_page(7);
    platform::clear_page(0, 7);
    platform::set_text_justify(2, 2);
    platform::select_font(3, 1);
    platform::set_color(14);
    const std::pair<int16_t, const std::string*> places[] = {{80, &score}, {186, &ships}, {297, &shields}};
    for (auto [x, text] : places) {
        platform::move_to(x, 11);
        platform::draw_text(*text);
    }
    PixelSet found;
    const uint8_t* page = platform::page_pixels(7);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 320; ++x)
            if (page[y * 320 + x] == 14) found.insert({x, y});
    return found;
}

inline int count_of(const std::vector<std::string>& events, const std::string& event) {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
}

// The speaker's divisors for the effects (1193280 / f, to the nearest).
inline const std::string laser_tone = "speaker_on 597";        // 2000 Hz
inline const std::string explosion_end = "speaker_on 11933";   // 100 Hz, where the sweep ends
inline const std::string missile_tone = "speaker_on 852";      // 1400 Hz

}  // namespace e2e_play
