// The falling bonus items: their pulsing rings, what taking one does to the counters, and the
// message with its jingle shown after the frame in which one was taken.
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"

namespace runner {

namespace {

constexpr int32_t score_limit = 999999;

// A counter raised by a bonus, held at its cap: a gain that would pass the cap pays 100 points.
void raise_to_cap(int16_t& counter, int16_t gain, int16_t cap) {
    counter = held_int16(counter + gain);
    if (counter > cap) {
        counter = cap;
        add_score(100);
    }
}

}  // namespace

const char* bonus_letter(int16_t kind) {
    switch (kind) {
    case 1: return "R";
    case 2: return "S";
    case 3: return "D";
    case 4: return "E";
    case 5: return "M";
    default: return "";
    }
}

int16_t apply_bonus(int16_t kind) {
    int16_t message = kind;
    switch (kind) {
    case 1:  // rapid fire, or 100 points when it is already on
        if (state.fire_delay == 2) add_score(100);
        else state.fire_delay = 2;
        break;
    case 2:
        raise_to_cap(state.shields, 50, 900);
        break;
    case 3:
        state.score = held_int32(int64_t(state.score) * 2);
        break;
    case 4:
        raise_to_cap(state.ships, 1, 9);
        break;
    case 5:  // mystery points, 25 to 1000
        message = int16_t(platform::random_below(975) + 25);
        add_score(message);
        break;
    default:
        return 0;
    }
    // Kills may take the score past the limit; the next bonus brings it back.
    if (state.score > score_limit) state.score = score_limit;
    return message;
}

std::string bonus_message_text(int16_t message) {
    switch (message) {
    case 1: return "RAPID FIRE BONUS";
    case 2: return "SHIELD BONUS";
    case 3: return "DOUBLE SCRORE BONUS";
    case 4: return "EXTRA SHIP BONUS";
    default: return status_number(message) + " BONUS POINTS ";
    }
}

void update_bonuses() {
    state.bonus_colour = int16_t(state.bonus_colour >= 15 ? 1 : state.bonus_colour + 1);
    // The ring turns like a coin: its width pulses 7, 6, ... 0, 1, ... 7 while its height stays.
    if (state.ring_growing) {
        state.ring_width = int16_t(state.ring_width + 1);
        if (state.ring_width > 7) {
            state.ring_width = 7;
            state.ring_growing = false;
        }
    } else {
        state.ring_width = int16_t(state.ring_width - 1);
        if (state.ring_width < 0) {
            state.ring_width = 1;
            state.ring_growing = true;
        }
    }
    for (EnemySlot& slot : state.slots) {
        if (slot.bonus_kind == 0) continue;
        int bonus_y = slot.bonus_y + 4;
        slot.bonus_y = held_int16(bonus_y);
        if (bonus_y > 195) slot.bonus_kind = 0;  // fallen out
        // Only an item whose centre is between 25 and 195 is drawn and can be taken.
        if (bonus_y > 24 && bonus_y < 196) {
            platform::set_color(state.bonus_colour);
            platform::move_to(slot.bonus_x, slot.bonus_y);
            platform::draw_text(bonus_letter(slot.bonus_kind));
            platform::draw_ellipse(held_int16(slot.bonus_x - 1), int16_t(slot.bonus_y - 1), state.ring_width,
                                   state.ring_height, 1);
            platform::set_color(15);
            if (point_in_ship(slot.bonus_x, slot.bonus_y, state.player_x, state.player_y)) {
                state.bonus_message = apply_bonus(slot.bonus_kind);
                slot.bonus_kind = 0;
                return;  // the items of higher slots wait for the next frame
            }
        }
    }
}

void show_bonus_message() {
    platform::set_color(15);
    platform::move_to(161, 100);
    platform::draw_text(bonus_message_text(state.bonus_message));
    show_frame();
    platform::delay_ms(100);
    // The jingle's last note sounds on until the next frame's sound dispatch silences it.
    const int16_t fm_keys[5] = {50, 55, 65, 75, 85};
    const int16_t tones_hz[5] = {800, 900, 1000, 1100, 1200};
    const uint32_t waits_ms[5] = {100, 100, 100, 100, 400};
    for (int i = 0; i < 5; ++i) {
        if (state.sound_device == "SoundBlaster") fm_note(3, fm_keys[i], 15);
        else if (state.sound_device == "PC Speaker") speaker_tone(tones_hz[i], 0);
        platform::delay_ms(waits_ms[i]);
    }
    state.bonus_message = 0;
}

}  // namespace runner
