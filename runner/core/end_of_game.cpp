// The two ends of a game: the flashing game-over text over the stars, and the victory jingle with
// the player's ship flown off the top; both then offer the high-score table to a good enough score.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

namespace {

constexpr int end_frames = 50;
constexpr int16_t middle_left = 144;   // the ship is steered until its x lies in 144..152
constexpr int16_t middle_right = 152;

// Keys pressed during the last frames of play must not answer the screens that follow.
void flush_keys() {
    while (!platform::read_key().empty()) {
    }
    state.last_key.clear();
}

void advance_shot_colour() { state.shot_colour = int16_t(state.shot_colour >= 15 ? 1 : state.shot_colour + 1); }

// An equal score does not qualify: it must beat the lowest entry of the table.
void offer_high_scores() {
    if (state.high_scores[high_score_count - 1].score < state.score) {
        high_score_step();
        save_game_config();
    }
}

}  // namespace

void game_over() {
    flush_keys();
    for (int frame = 0; frame < end_frames; ++frame) {
        // Every frame starts from a cleared page: the frozen field of the last play frame is gone.
        state.frame_start = platform::get_time_ms();
        platform::clear_page(0, 1);
        draw_stars();
        draw_status();
        advance_shot_colour();
        draw_edged_text(100, 0, state.shot_colour, "G A M E   O V E R", 1);
        show_frame();
        pace_frame();
        if (!platform::read_key().empty()) break;  // the key ends the screen and is dropped
    }
    offer_high_scores();
}

void victory_sequence() {
    flush_keys();
    play_sound("Win");  // the whole jingle plays before anything moves
    platform::set_draw_page(1);
    for (int frame = 0; frame < end_frames; ++frame) {
        state.frame_start = platform::get_time_ms();
        platform::clear_page(0, 1);
        draw_stars();
        if (state.player_x < middle_left) {
            state.player_x = int16_t(state.player_x + state.player_speed);
        } else if (state.player_x > middle_right) {
            state.player_x = int16_t(state.player_x - state.player_speed);
        }
        state.player_y = int16_t(state.player_y - state.player_speed);
        if (state.player_y > 0) draw_ship(state.player_mask, state.player_picture, state.player_x, state.player_y);
        draw_edged_text(100, 12, state.shot_colour, "-  V I C T O R Y  -", 1);
        advance_shot_colour();
        // The status bar goes on last, so the ship slides under it on its way out.
        draw_status();
        pace_frame();
        show_frame();
    }
    flush_keys();
    show_text_file("victory.txt");
    offer_high_scores();
}

}  // namespace runner
