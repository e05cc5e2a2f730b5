// The table of the ten best scores: the congratulations and the name entry for a score that earns
// a place, and the table itself, shown until a key is pressed.
#include "formats/item_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"
#include "runner/screens/screens.h"

namespace runner {

namespace {

constexpr int16_t fanfare_notes = 5;
constexpr int16_t fanfare_keys[fanfare_notes] = {50, 55, 65, 75, 85};
constexpr int16_t fanfare_tones_hz[fanfare_notes] = {800, 900, 1000, 1100, 1200};

void play_fanfare() {
    for (int16_t i = 0; i < fanfare_notes; ++i) {
        // Each tone sounds on until the next one replaces it.
        if (state.sound_device == "SoundBlaster") {
            fm_note(3, fanfare_keys[i], 15);
        } else if (state.sound_device == "PC Speaker") {
            speaker_tone(fanfare_tones_hz[i], 0);
        }
        platform::delay_ms(100);
    }
    play_sound("OFF");
}

// The congratulations and the name, straight on the shown page 0. An empty name is no answer.
std::string ask_name() {
    platform::set_draw_page(0);
    platform::set_color(15);
    platform::console_page(0);
    platform::text_color(15, 0);
    platform::clear_page(0, 0);
    draw_edged_text(15, 0, 15, "Congratulations, you earned a place on", 1);
    draw_edged_text(30, 0, 15, "the Top 10 High Scores list!", 1);
    play_fanfare();
    platform::text_locate(10, 1);
    platform::text_cursor(true);
    platform::text_print("Enter your name:");
    return platform::input_line(int(name_length));
}

void enter_score(int place, const std::string& name) {
    // The old entry 9 is lost; an equal score has already been passed, so it stays above.
    for (int i = high_score_count - 1; i > place; --i) state.high_scores[size_t(i)] = state.high_scores[size_t(i - 1)];
    state.high_scores[size_t(place)] = HighScore{state.score, entered_name(name)};
    state.score = 0;
}

void show_table() {
    platform::clear_page(0, 1);
    const EdgedLine& title = state.title.title;
    draw_edged_text(11, title.edge, title.face, title.text, 1);
    draw_edged_text(25, title.edge, title.face, state.menu.entries[menu_entry_count - 1], 1);
    for (int i = 0; i < high_score_count; ++i) {
        const int16_t y = int16_t(45 + 15 * i);
        const std::string line = high_score_line(state.high_scores[size_t(i)]);
        platform::set_color(8);
        platform::move_to(160, y);
        platform::draw_text(line);
        platform::set_color(15);
        platform::move_to(161, y);
        platform::draw_text(line);
    }
    show_frame();
    wait_for_key();
}

}  // namespace

// Kept as typed: only Game.CFG's writer, whose quotes cannot hold a '"', writes it as '\''.
std::string entered_name(const std::string& typed) { return typed.substr(0, name_length); }

std::string high_score_line(const HighScore& entry) { return entry.name + " -" + status_number(entry.score); }

void high_score_step() {
    for (int c = 0; c < high_score_count; ++c) {
        // One waiting key is dropped for every place looked at.
        (void)platform::read_key();
        if (!(state.high_scores[size_t(c)].score < state.score)) continue;
        std::string name = ask_name();
        if (name.empty()) {
            // Asked again from the top: the congratulations and the fanfare come again.
            c = -1;
            continue;
        }
        enter_score(c, name);
        platform::console_page(1);
        platform::set_draw_page(1);
        break;
    }
    show_table();
}

}  // namespace runner
