// The information sequence of the menu: the story pages, a preview of each of the six enemy ships
// with the values of its definition file, and the animated explanation of the bonus items.
#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

namespace {

// A value in colour 4 and again one pixel to the left in colour 14, centred on each point.
void draw_values(int16_t x, const int16_t* ys, const std::string* texts, int count) {
    platform::set_color(4);
    for (int i = 0; i < count; ++i) {
        platform::move_to(x, ys[i]);
        platform::draw_text(texts[i]);
    }
    platform::set_color(14);
    for (int i = 0; i < count; ++i) {
        platform::move_to(int16_t(x - 1), ys[i]);
        platform::draw_text(texts[i]);
    }
}

void draw_preview(int k, const formats::ShipDefinition& ship) {
    platform::clear_page(0, 1);
    draw_edged_text(11, 0, 15, "You might encounter...", 0);
    platform::put_image(state.enemy_picture[size_t(k - 1)], 0, 70, 65, 1);

    const char* const labels[] = {" Name:", "Class:", "Speed:", "Value:", " Hits:"};
    platform::set_color(5);
    for (int i = 0; i < 5; ++i) {
        platform::move_to(184, int16_t(40 + 20 * i));
        platform::draw_text(labels[i]);
    }
    const int16_t word_ys[] = {40, 60, 80};
    const std::string words[] = {ship.name, ship.ship_class, formats::speed_word(ship.speed)};
    draw_values(265, word_ys, words, 3);
    const int16_t number_ys[] = {100, 120};
    // The file keeps the hits less one; the player is told the hits a ship takes.
    const std::string numbers[] = {status_number(ship.value), status_number(int32_t(ship.hits_minus_one) + 1)};
    draw_values(261, number_ys, numbers, 2);

    platform::set_color(7);
    for (int i = 0; i < 4; ++i) {
        platform::move_to(161, int16_t(140 + 15 * i));
        platform::draw_text(ship.description[size_t(i)]);
    }
}

void enemy_previews() {
    read_ship_list();  // read again, as the previews did
    for (int k = 0; k < ship_total; ++k) {
        // The player's ship gets no preview, but its definition must still be there and whole.
        formats::ShipDefinition ship;
        formats::FileStatus status =
            formats::read_ship_definition(formats::ship_definition_name(state.ship_list[size_t(k)]), ship);
        if (!status.ok()) platform::fail(status.reason);
        if (k == 0) continue;
        draw_preview(k, ship);
        show_frame();
        wait_for_key();
    }
}

// Each line is 22 characters and so is its letter followed by 21 blanks: centred alike, the letter
// drawn alone lands on the letter of the full line.
struct BonusLine {
    const char* text;
    char letter;
};
constexpr BonusLine bonus_lines[] = {
    {"R - Enables Rapid Fire", 'R'}, {"S - Extra Shield Power", 'S'}, {"D - Doubles Your Score", 'D'},
    {"L - Extra Life (Ship) ", 'L'}, {"M - Mystery Points    ", 'M'},
};

std::string letter_alone(char letter) { return std::string(1, letter) + std::string(21, ' '); }

void bonus_information() {
    int16_t colour = 0;
    int16_t pulse = 7;
    bool growing = true;
    for (;;) {
        state.frame_start = platform::get_time_ms();
        platform::clear_page(0, 1);
        draw_edged_text(11, 0, 15, "\\\\\\ BONUS INFORMATION ///", 0);
        for (int i = 0; i < 5; ++i) draw_edged_text(int16_t(40 + 20 * i), 0, 7, bonus_lines[i].text, 0);
        colour = int16_t(colour >= 15 ? 1 : colour + 1);
        for (int i = 0; i < 5; ++i)
            draw_edged_text(int16_t(40 + 20 * i), 0, colour, letter_alone(bonus_lines[i].letter), 0);
        // The rings take the colour the letters left set.
        for (int i = 0; i < 5; ++i) platform::draw_ellipse(76, int16_t(39 + 20 * i), pulse, 7, 1);
        if (growing) {
            if (++pulse > 7) {
                pulse = 7;
                growing = false;
            }
        } else if (--pulse < 0) {
            pulse = 1;
            growing = true;
        }
        pace_frame();
        show_frame();
        if (!platform::read_key().empty()) return;
    }
}

}  // namespace

void information_sequence() {
    show_text_file("story.txt");
    enemy_previews();
    bonus_information();
}

}  // namespace runner
