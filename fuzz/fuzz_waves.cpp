// Fuzzes the wave file's slot records and their range checks: slots are read seven numbers at a
// time; a slot the checks accept is flown along its pattern for a while at a speed from the input,
// which must stay clear of undefined behaviour whatever the numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/item_file.h"
#include "runner/core/play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes are the ships' speed (a .def value, never checked by the runner).
    const auto speed = static_cast<int16_t>(data[0] | (data[1] << 8));
    formats::ItemFile file;
    formats::open_item_text(file, "wave", std::string(reinterpret_cast<const char*>(data) + 2, size - 2));
    for (int slots = 0; slots < 600 && !formats::at_end(file); ++slots) {
        runner::EnemySlot slot;
        try {
            for (int16_t* field : {&slot.x, &slot.y, &slot.pattern, &slot.type, &slot.bonus_kind, &slot.bonus_x,
                                   &slot.bonus_y})
                *field = formats::read_int16(file);
        } catch (const formats::FileError&) {
            return 0;
        }
        const std::string fault = runner::wave_slot_fault(slot);
        if (!fault.empty()) {
            if (fault.find("outside") == std::string::npos) std::abort();
            return 0;
        }
        if (slot.bonus_kind < 0 || slot.bonus_kind > 5) std::abort();
        if (slot.x == 999) continue;
        if (slot.type < 0 || slot.type > 5 || slot.pattern < 0 || slot.pattern > 255) std::abort();
        int x = slot.x, y = slot.y;
        for (int frame = 0; frame < 64; ++frame) {
            const runner::PatternStep step = runner::pattern_step(slot.pattern, speed, x, y, int16_t(147));
            x = runner::held_int16(step.x);
            y = runner::held_int16(step.y);
        }
    }
    return 0;
}
