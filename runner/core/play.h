// Helpers that the routines of play share among their files (and that the tests reach): integer
// rules of the 16-bit fields, the pattern step, ship and ring drawing, bonus effects and texts.
#pragma once
#include <cstdint>
#include <string>

#include "formats/wave_file.h"
#include "platform/graphics.h"
#include "runner/core/state.h"

namespace runner {

// The wave file's name: "wave." and three bytes 0xFF. Reports show the bytes as \xFF.
using formats::wave_file_name;
using formats::wave_report_name;

// The integer nearest to v, a half going to the even neighbour.
int nearest_even(double v);
// A value for a 16-bit field, held at the ends of the range instead of wrapping.
int16_t held_int16(int64_t v);
// A score, held at the ends of the 32-bit range instead of wrapping.
int32_t held_int32(int64_t v);

// One frame of a ship's movement pattern (1..31; 0 and 32..255 move like 1). Works in full-width
// integers, so a ship far outside the play area cannot wrap round into it.
struct PatternStep {
    int x = 0;
    int y = 0;
};
PatternStep pattern_step(int16_t pattern, int16_t speed, int x, int y, int16_t player_x);
// The line (a y) below which patterns 12 to 29 turn sideways; -1 for the other patterns.
int pattern_turn_line(int16_t pattern);

// A ship on page 1: its mask ANDed, then its picture XORed.
void draw_ship(const platform::ImageBuffer& mask, const platform::ImageBuffer& picture, int16_t x, int16_t y);

// Explosion rings about (cx, cy), outlines: for r from first_r to last_r in steps of 3, the inner
// colour at radius r, the middle colour at r + 6 and the outer colour at r + outer_gap.
struct RingColours {
    int16_t inner = 0;
    int16_t middle = 0;
    int16_t outer = 0;
};
void draw_rings(int16_t cx, int16_t cy, int16_t first_r, int16_t last_r, RingColours colours, int16_t outer_gap);

// Bonus items: the letter of a kind (1..5), the effect of taking one (returns the message value,
// 1..4 for the named bonuses, 25..1000 for mystery points) and the message text.
const char* bonus_letter(int16_t kind);
int16_t apply_bonus(int16_t kind);
std::string bonus_message_text(int16_t message);

// A number as the status line writes it: a leading blank when not negative, "-" when negative.
std::string status_number(int32_t value);

// Adds points to the score without wrapping (kills and rammings have no upper limit).
void add_score(int32_t points);

// Empties all six slots: no ship, no shot, no bonus item.
void empty_slots();
// The player's next ship: full shields, normal fire, at its start place and standing still, with
// every slot emptied (a new game and a lost ship both start so).
void fresh_ship();

// A ship of the wave still in play: the game cycle plays frames until there is none.
bool any_ship_active();
// A shot or a bonus item of the wave still flying: next_wave plays frames until there is none.
bool wave_items_in_flight();

// Reads one wave (six slot records) from the open wave file into the slots; ends the program with
// a report naming the file and the wave when the wave is short or holds an impossible value.
void read_wave();
// What makes a slot as read from the wave file unusable ("" when nothing): a bonus kind outside
// 0..5, or for a slot with a ship, an enemy type outside 0..5 or a pattern outside 0..255.
std::string wave_slot_fault(const EnemySlot& slot);

}  // namespace runner
