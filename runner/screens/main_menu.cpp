// The main menu: the game's title, the best score and the seven entries in their frame, with a
// colour-cycling highlight moved by the cursor keys; Enter runs the highlighted entry.
#include "runner/screens/main_menu.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"

namespace runner {

namespace {

// What each position of the menu does, whatever its text says.
enum class MenuAction { information, controls, options, play, quit, readme, high_scores };

// The position alone picks the action, so the texts in zeb_m.dat can change freely but their order
// must match these cases. The default stands for position 6, as main_menu keeps the selection
// within 0 to 6.
MenuAction action_at(int16_t selection) {
    switch (selection) {
    case 0: return MenuAction::information;
    case 1: return MenuAction::controls;
    case 2: return MenuAction::options;
    case 3: return MenuAction::play;
    case 4: return MenuAction::quit;
    case 5: return MenuAction::readme;
    default: return MenuAction::high_scores;
    }
}

}  // namespace

// Redraws the whole screen each time, back to front: the stars go first so that the title, frame
// and entries cover them.
void draw_menu_frame(int16_t half_width, int16_t selection, int16_t highlight_colour) {
    const MenuData& m = state.menu;
    platform::clear_page(0, 1);
    if (m.star_flag == 1) draw_stars();
    draw_edged_text(41, state.title.title.edge, state.title.title.face, state.title.title.text, 1);
    draw_edged_text(75, 8, 15, high_score_text(state.high_scores[0].score), 0);
    if (m.frame_flag == 1) {
        platform::set_color(m.outer_outline);
        // The three boxes nest one pixel apart: a half width of 60 gives 99 to 220, 100 to 219 and
        // 101 to 218 across.
        platform::draw_box(int16_t(159 - half_width), 105, int16_t(160 + half_width), 190, 1);
        platform::set_color(m.middle_outline);
        platform::draw_box(int16_t(160 - half_width), 106, int16_t(159 + half_width), 189, 1);
        platform::set_color(m.inner_outline);
        platform::draw_box(int16_t(161 - half_width), 107, int16_t(158 + half_width), 188, 3);
    }
    // The edge pass must come before the face pass, which lies one pixel to the right and leaves
    // only a rim of the edge colour at the left.
    if (m.edge_flag == 1) {
        platform::set_color(m.text_edge);
        for (int16_t i = 0; i < menu_entry_count; ++i) {
            platform::move_to(160, int16_t(118 + 10 * i));
            platform::draw_text(m.entries[size_t(i)]);
        }
    }
    platform::set_color(m.text_face);
    for (int16_t i = 0; i < menu_entry_count; ++i) {
        platform::move_to(161, int16_t(118 + 10 * i));
        platform::draw_text(m.entries[size_t(i)]);
    }
    platform::set_color(highlight_colour);
    // For a half width of 60 the highlight runs from 103 to 216, two pixels inside the inner box.
    // Entry 0 gets rows 112 to 122, entry 6 rows 172 to 182.
    platform::draw_box(int16_t(163 - half_width), int16_t(112 + 10 * selection), int16_t(156 + half_width),
                       int16_t(122 + 10 * selection), 1);
    show_frame();
}

// With fill 7, colour 6 is followed by 8; with fill 15, colour 14 steps to 16 and wraps to 0.
int16_t next_highlight_colour(int16_t colour, int16_t fill_colour) {
    int16_t next = int16_t(colour + 1);
    // The fill colour is skipped only when reached by adding 1: with fill 0 the wrap still lands on 0.
    if (next == fill_colour) ++next;
    if (next > 15) next = 0;
    return next;
}

// Four pixels on each side of the centre per character of the longest entry, blanks included, plus
// a margin of 8: 13 characters give 60.
int16_t menu_half_width(const std::array<std::string, menu_entry_count>& entries) {
    size_t longest = 0;
    for (const std::string& entry : entries) longest = std::max(longest, entry.size());
    return int16_t(4 * longest + 8);
}

std::string high_score_text(int32_t best_score) {
    return "High Score:" + status_number(best_score);
}

// Returns 0 to play and 1 to quit; the other actions come back to the menu with the selection
// unchanged.
int16_t main_menu() {
    play_sound("OFF");
    platform::set_draw_page(1);
    platform::set_text_justify(2, 2);
    platform::set_fill_style(0, state.menu.inner_fill, 0);
    int16_t half_width = menu_half_width(state.menu.entries);
    int16_t selection = 0;
    int16_t highlight_colour = 0;

    for (;;) {
        // A key left from the last round would skip the drawing loop and be acted on again.
        state.last_key.clear();
        while (state.last_key.empty()) {
            state.frame_start = platform::get_time_ms();
            draw_menu_frame(half_width, selection, highlight_colour);
            highlight_colour = next_highlight_colour(highlight_colour, state.menu.inner_fill);
            pace_frame();
            read_controls();
        }
        // The cursor keys arrive as keypad digits, 8 for up and 2 for down.
        if (state.last_key == "8") --selection;
        if (state.last_key == "2") ++selection;
        // Up from entry 0 gives -1 and wraps to 6; down from 6 gives 7 and wraps to 0.
        if (selection < 0) selection = menu_entry_count - 1;
        if (selection > menu_entry_count - 1) selection = 0;
        if (state.last_key != "\r") continue;
        switch (action_at(selection)) {
        case MenuAction::information: information_sequence(); break;
        case MenuAction::controls: controls_screen(); break;
        case MenuAction::options: options_screen(); break;
        case MenuAction::play: return 0;
        case MenuAction::quit: return 1;
        case MenuAction::readme: show_text_file("readme.txt"); break;
        case MenuAction::high_scores: high_score_step(); break;
        }
    }
}

}  // namespace runner
