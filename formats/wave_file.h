// The wave file: "wave." and three bytes 0xFF, an item file of waves, each six slot records of
// seven integers. The values the runner accepts, for the runner and the kit's wave editor.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/item_file.h"

namespace formats {

inline const std::string wave_file_name = "wave.\xFF\xFF\xFF";
inline const std::string wave_report_name = "wave.\\xFF\\xFF\\xFF";  // the bytes shown as \xFF

constexpr int wave_slot_count = 6;
constexpr int wave_item_count = 7;
constexpr int16_t no_ship_x = 999;

// One slot record, in file order.
struct WaveSlot {
    int16_t x = no_ship_x;  // 999: no ship in this slot (its bonus item still falls)
    int16_t y = 0;
    int16_t pattern = 1;
    int16_t type = 0;
    int16_t bonus_kind = 0;
    int16_t bonus_x = 0;
    int16_t bonus_y = 0;
    friend bool operator==(const WaveSlot&, const WaveSlot&) = default;
};

struct Wave {
    std::array<WaveSlot, wave_slot_count> slots{};
    friend bool operator==(const Wave&, const Wave&) = default;
};

// The item of a slot record by its place 0..6, and the same to set.
int16_t wave_item(const WaveSlot& slot, int item);
void set_wave_item(WaveSlot& slot, int item, int16_t value);

// "" when the runner plays the slot, else what it refuses: the bonus kind outside 0..5, and for a
// slot with a ship the enemy type outside 0..5 or the pattern outside 0..255.
std::string wave_slot_fault(const WaveSlot& slot);

// Reads one slot record; throws FileError when the file ends early or an item is not a 16-bit
// number.
WaveSlot read_wave_slot(ItemFile& file);
// Every complete wave of the text. A cut-short last wave, an item that is no number or a slot the
// runner refuses ends the reading: fault then says where and what, and the waves before it are kept.
std::vector<Wave> read_waves(const std::string& text, std::string& fault);
// One record a line, the items separated by commas, each line ended by CR LF.
std::string wave_file_text(const std::vector<Wave>& waves);

}  // namespace formats
