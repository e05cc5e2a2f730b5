// The options screen: which sound card and joystick were found, the sound device and the star
// field to change with "S" and "T", and "D" to save the settings and go back to the menu.
#include <cctype>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"
#include "runner/screens/screens.h"

namespace runner {

namespace {

// The sound, stars and done lines are 33 characters each, as are their one-letter overlays, so
// the overlays land on "S" of "Sound", "t" of "Stars" and "D" of "Done".
std::string sound_line(const std::string& device) {
    if (device == "SoundBlaster") return "Sound - using SoundBlaster       ";
    if (device == "PC Speaker") return "Sound - using PC Speaker         ";
    return "Sound - has been turned off      ";
}

std::string stars_line(int16_t star_count) {
    return star_count == -1 ? "Stars - have been turned off     " : "Stars - are currently active     ";
}

void draw_options() {
    platform::clear_page(0, 1);
    draw_stars();
    draw_edged_text(11, 0, 15, "===\\\\\\ OPTIONS ///===", 1);
    draw_edged_text(11, 6, 14, "       OPTIONS       ", 1);
    draw_edged_text(180, 6, 14, state.fm_found == 1 ? "Sound Card Detected" : "No Sound Card Detected", 0);
    draw_edged_text(190, 6, 14, state.joystick_present == 1 ? "Joy Stick Detected" : "No Joy Stick Detected", 0);
    draw_edged_text(40, 0, 15, sound_line(state.sound_device), 0);
    draw_edged_text(40, 0, 14, "S" + std::string(32, ' '), 0);
    draw_edged_text(50, 0, 15, stars_line(state.star_count), 0);
    draw_edged_text(50, 0, 14, " t" + std::string(31, ' '), 0);
    draw_edged_text(70, 0, 15, "Done  - return to the Main Menu  ", 0);
    draw_edged_text(70, 0, 14, "D" + std::string(32, ' '), 0);
}

std::string upper_case(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

std::string next_sound_device(const std::string& device, int16_t fm_found) {
    if (device == "SoundBlaster") return "PC Speaker";
    if (device == "PC Speaker") return "No Sound";
    // Without the card "SoundBlaster" is never offered.
    return fm_found == 1 ? "SoundBlaster" : "PC Speaker";
}

void options_screen() {
    platform::set_draw_page(1);
    for (;;) {
        state.last_key.clear();
        while (state.last_key.empty()) {
            state.frame_start = platform::get_time_ms();
            draw_options();
            show_frame();
            state.last_key = platform::read_key();
            pace_frame();
        }
        const std::string key = upper_case(state.last_key);
        if (key == "S") {
            state.sound_device = next_sound_device(state.sound_device, state.fm_found);
        } else if (key == "T") {
            state.star_count = int16_t(state.star_count == -1 ? 20 : -1);
        } else if (key == "D") {
            // Leaving always rewrites Game.CFG, changed or not.
            save_game_config();
            return;
        }
    }
}

}  // namespace runner
