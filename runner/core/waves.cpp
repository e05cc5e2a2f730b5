// The waves of enemy ships: the wave file, read wave by wave, and the drain that lets the shots and
// bonus items of a wave run out before the next one is read.
#include <string>

#include "formats/item_file.h"
#include "formats/wave_file.h"
#include "platform/dos.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"

namespace runner {

namespace {

// The reader's reports start with the file's name; ours put the wave in between.
std::string without_name(const formats::FileError& e) {
    std::string what = e.what();
    const std::string prefix = state.wave_file.name + ": ";
    return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
}

[[noreturn]] void wave_fault(int slot, const std::string& what) {
    platform::fail(wave_report_name + ": wave " + std::to_string(state.wave_number) + ", slot " +
                   std::to_string(slot) + ": " + what);
}

int16_t read_wave_item(int slot) {
    try {
        return formats::read_int16(state.wave_file);
    } catch (const formats::FileError& e) {
        wave_fault(slot, without_name(e));
    }
}

}  // namespace

bool wave_items_in_flight() {
    for (int i = 0; i <= state.last_slot; ++i) {
        const EnemySlot& slot = state.slots[size_t(i)];
        if (slot.shot_active == 1 || slot.bonus_kind != 0) return true;
    }
    return false;
}

std::string wave_slot_fault(const EnemySlot& slot) {
    // The kit's wave editor holds its values to the same check.
    formats::WaveSlot record;
    record.x = slot.x;
    record.y = slot.y;
    record.pattern = slot.pattern;
    record.type = slot.type;
    record.bonus_kind = slot.bonus_kind;
    record.bonus_x = slot.bonus_x;
    record.bonus_y = slot.bonus_y;
    return formats::wave_slot_fault(record);
}

void empty_slots() {
    for (EnemySlot& slot : state.slots) {
        slot.active = 0;
        slot.shot_active = 0;
        slot.shot_x = 0;
        slot.shot_y = 0;
        slot.bonus_kind = 0;
    }
}

void open_wave_file() {
    formats::close_item_file(state.wave_file);
    try {
        formats::open_item_file(state.wave_file, wave_file_name);
    } catch (const formats::FileError& e) {
        platform::fail(wave_report_name + ": " + without_name(e));
    }
    state.wave_file.name = wave_report_name;  // the name the reports show
    state.wave_number = 0;
}

void read_wave() {
    state.wave_number += 1;
    for (int i = 0; i < slot_count; ++i) {
        EnemySlot& slot = state.slots[size_t(i)];
        slot.x = read_wave_item(i);
        slot.y = read_wave_item(i);
        slot.pattern = read_wave_item(i);
        slot.type = read_wave_item(i);
        slot.bonus_kind = read_wave_item(i);
        slot.bonus_x = read_wave_item(i);
        slot.bonus_y = read_wave_item(i);
        const std::string fault = wave_slot_fault(slot);
        if (!fault.empty()) wave_fault(i, fault);
        if (slot.x == 999) continue;  // no ship in this slot
        const size_t t = size_t(slot.type);
        slot.active = 1;
        slot.shot_active = 0;
        slot.speed = state.type_speed[t];
        slot.gun_dx = 13;
        slot.gun_dy = 25;
        slot.fire_rate = state.type_fire_rate[t];
        slot.value = state.type_value[t];
        slot.hits = state.type_hits[t];
        slot.hits_taken = 0;
    }
}

void next_wave() {
    // At least one frame is played, until every shot and bonus item of the wave has run out.
    do {
        if (state.ships < 0) return;
        play_frame();
        if (state.ship_lost == 1) return;
    } while (wave_items_in_flight());
    empty_slots();
    if (formats::at_end(state.wave_file)) {
        formats::close_item_file(state.wave_file);
        state.game_won = state.ships >= 0 ? 1 : 0;
        return;
    }
    read_wave();
    state.last_slot = 5;
}

}  // namespace runner
