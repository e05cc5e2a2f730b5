// Waves through the harness: a wave of bonus items only drains before the next is read, and a
// wave the file makes impossible ends the run with a report naming the wave.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e_play_fixture.h"

namespace {

using namespace e2e_play;

// Whether anything is drawn in a column band of the play field (below the status bar).
bool drawn_in(const test_support::Picture& p, int x1, int x2, int colour = -1) {
    for (int y = 20; y < 200; ++y)
        for (int x = x1; x <= x2; ++x)
            if (colour < 0 ? p.at(x, y) != 0 : p.at(x, y) == colour) return true;
    return false;
}

TEST(PlayWaves, AWaveOfBonusItemsOnlyDrainsBeforeTheNextIsRead) {
    // Wave 1: no ships, one "S" falling from y 100 at x 40: out of the field after 24 frames.
    // Wave 2: a ship of type 0 (light green frame, colour 10) at x 200, and the ship that stays.
    const std::string waves = wave({slot_record(999, 0, 1, 0, 2, 40, 100)}) +
                              wave({slot_record(200, 30, 1, 0), stayer()});
    auto dir = game_with_waves(waves).write("play_bonus_drain");
    auto r = e2e_runner::run_zebrun(dir, start_game_script() + snap_frames(1, 30) + at(key_time(40), "key q") +
                                             quit_from_menu(12000));
    ASSERT_EQ(r.status, 0) << r.err;
    int last_bonus = -1, first_ship = -1;
    for (int n = 1; n <= 30; ++n) {
        auto p = frame_picture(r, n);
        ASSERT_TRUE(shows_status_bar(p)) << "frame " << n;
        bool bonus = drawn_in(p, 25, 55), ship = drawn_in(p, 200, 225, 10);
        EXPECT_FALSE(bonus && ship) << "frame " << n << ": the next wave came before the item was out";
        if (bonus) last_bonus = n;
        if (ship && first_ship < 0) first_ship = n;
    }
    // The item is last drawn at y 192 (frame 23); at 196 it has fallen out, and the frame after
    // that flies the second wave.
    EXPECT_EQ(last_bonus, 23);
    EXPECT_EQ(first_ship, 25);
}

TEST(PlayWaves, ATakenBonusShowsItsMessageAndPlaysItsJingle) {
    // An "E" falls from y 100 in the player's column: its centre enters the ship's box at y 164,
    // in frame 16. The message then stands for 0.9 s over that frame.
    const std::string waves = wave({slot_record(999, 0, 1, 0, 4, 160, 100)}) + wave({stayer()});
    auto dir = game_with_waves(waves).write("play_bonus_taken");
    auto r = e2e_runner::run_zebrun(dir, start_game_script() + at(frame_time(16) + 400, "snap message") +
                                             at(frame_time(30), "snap later") + at(key_time(40), "key q") +
                                             quit_from_menu(14000));
    ASSERT_EQ(r.status, 0) << r.err;
    test_support::Picture message, later;
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "message.png", message));
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "later.png", later));

    platform::reset_graphics_state();
    platform::set_draw_page(7);
    platform::clear_page(0, 7);
    platform::set_text_justify(2, 2);
    platform::set_color(15);
    platform::move_to(161, 100);
    platform::draw_text("EXTRA SHIP BONUS");
    PixelSet expected, shown, after;
    for (int y = 90; y < 110; ++y)
        for (int x = 0; x < 320; ++x) {
            if (platform::page_pixels(7)[y * 320 + x] == 15) expected.insert({x, y});
            if (message.at(x, y) == 15) shown.insert({x, y});
            if (later.at(x, y) == 15) after.insert({x, y});
        }
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(after.empty()) << "the message is gone with the next frame";
    EXPECT_EQ(status_values(later), expected_status_values(" 0", " 4", " 100"));

    // The five notes, the last left sounding until the next frame's dispatch silences it.
    auto events = test_support::trace_events(r.trace);
    const std::vector<std::string> jingle = {"speaker_on 1492", "speaker_off", "speaker_on 1326", "speaker_off",
                                             "speaker_on 1193", "speaker_off", "speaker_on 1085", "speaker_off",
                                             "speaker_on 994", "speaker_off"};
    auto start = std::search(events.begin(), events.end(), jingle.begin(), jingle.end());
    EXPECT_NE(start, events.end());
}

TEST(PlayWaves, AnImpossibleWaveEndsTheRunNamingTheWave) {
    struct Case { std::string second_wave; std::string report; };
    const Case cases[] = {
        {wave({e2e_runner::empty_slot(), e2e_runner::empty_slot(), e2e_runner::empty_slot(), slot_record(10, 10, 1, 7)}),
         "zebrun: wave.\\xFF\\xFF\\xFF: wave 2, slot 3: enemy type 7 is outside 0..5\n"},
        {wave({slot_record(999, 10, 1, 0, 9, 50, 50)}),
         "zebrun: wave.\\xFF\\xFF\\xFF: wave 2, slot 0: bonus kind 9 is outside 0..5\n"},
        {"10,10,1,0,0,0\r\n", "zebrun: wave.\\xFF\\xFF\\xFF: wave 2, slot 0: ends before item 49\n"},
    };
    for (const auto& c : cases) {
        auto dir = game_with_waves(wave({}) + c.second_wave).write("play_bad_wave");
        auto r = e2e_runner::run_zebrun(dir, start_game_script() + quit_from_menu(20000));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.report);
    }
}

}  // namespace
