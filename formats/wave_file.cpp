// The wave file's slot records: reading, the runner's limits, and the written form.
#include "formats/wave_file.h"

namespace formats {

// Reads waves slot by slot, checks each slot against the runner's limits and writes waves back as
// text. Reader and writer both go through the numbered item access here, so the two switches must
// keep the same numbering, which is also the file order. An item number outside 0..6 falls to the
// last field.
int16_t wave_item(const WaveSlot& slot, int item) {
    switch (item) {
    case 0: return slot.x;
    case 1: return slot.y;
    case 2: return slot.pattern;
    case 3: return slot.type;
    case 4: return slot.bonus_kind;
    case 5: return slot.bonus_x;
    default: return slot.bonus_y;
    }
}

void set_wave_item(WaveSlot& slot, int item, int16_t value) {
    switch (item) {
    case 0: slot.x = value; break;
    case 1: slot.y = value; break;
    case 2: slot.pattern = value; break;
    case 3: slot.type = value; break;
    case 4: slot.bonus_kind = value; break;
    case 5: slot.bonus_x = value; break;
    default: slot.bonus_y = value; break;
    }
}

std::string wave_slot_fault(const WaveSlot& slot) {
    // The bonus is taken even without a ship; type and pattern only matter when a ship flies.
    if (slot.bonus_kind < 0 || slot.bonus_kind > 5)
        return "bonus kind " + std::to_string(slot.bonus_kind) + " is outside 0..5";
    // With x = 999, a type of 9 passes, but a bonus kind of 6 has already been refused above.
    if (slot.x == no_ship_x) return "";
    if (slot.type < 0 || slot.type > 5) return "enemy type " + std::to_string(slot.type) + " is outside 0..5";
    if (slot.pattern < 0 || slot.pattern > 255)
        return "pattern " + std::to_string(slot.pattern) + " is outside 0..255";
    return "";
}

WaveSlot read_wave_slot(ItemFile& file) {
    WaveSlot slot;
    for (int item = 0; item < wave_item_count; ++item) set_wave_item(slot, item, read_int16(file));
    return slot;
}

std::vector<Wave> read_waves(const std::string& text, std::string& fault) {
    std::vector<Wave> waves;
    fault.clear();
    ItemFile file;
    open_item_text(file, wave_report_name, text);
    // The end is looked for only between waves, so text that stops inside a wave makes a read
    // throw and is reported as a fault.
    while (!at_end(file)) {
        Wave wave;
        for (int i = 0; i < wave_slot_count; ++i) {
            // Waves count from 1 and slots from 0: the third slot of the second wave is "wave 2,
            // slot 2: ".
            const std::string where = "wave " + std::to_string(waves.size() + 1) + ", slot " + std::to_string(i) + ": ";
            try {
                wave.slots[size_t(i)] = read_wave_slot(file);
            } catch (const FileError& e) {
                std::string what = e.what();
                const std::string prefix = file.name + ": ";
                // Drops the file name only when the message starts with it, as the wave and slot
                // are put there instead.
                if (what.rfind(prefix, 0) == 0) what = what.substr(prefix.size());
                fault = where + what;
                return waves;
            }
            const std::string refused = wave_slot_fault(wave.slots[size_t(i)]);
            if (!refused.empty()) {
                fault = where + refused;
                return waves;
            }
        }
        waves.push_back(wave);
    }
    return waves;
}

// Checks no limits, so callers wanting a playable file test the slots with wave_slot_fault first.
// Two waves give twelve lines, with nothing marking where the second begins.
std::string wave_file_text(const std::vector<Wave>& waves) {
    std::string text;
    for (const Wave& wave : waves)
        for (const WaveSlot& slot : wave.slots) {
            std::vector<std::string> items;
            for (int item = 0; item < wave_item_count; ++item) items.push_back(std::to_string(wave_item(slot, item)));
            text += record(items);
        }
    return text;
}

}  // namespace formats
