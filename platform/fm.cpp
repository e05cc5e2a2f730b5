// The FM music operations: MIDI-like messages turned into register writes on the emulated OPL2.
// Each change is made at the sample of the clock's moment (the stream is first rendered up to it).
#include "platform/fm.h"

#include <algorithm>
#include <string>

#include "platform/machine.h"
#include "platform/sound/audio_state.h"

namespace platform {

namespace {

constexpr int16_t percussion_controller = 103;
constexpr int16_t all_notes_off_controller = 123;

// The operation and its arguments on the trace; nothing is built while no trace is open.
void trace_call(const char* operation, std::initializer_list<int> values = {}) {
    if (!tracing()) return;
    std::string event = operation;
    for (int v : values) event += " " + std::to_string(v);
    trace_event(event);
}

// The chip with the stream brought up to now; the caller holds the lock.
sound::FmChip& chip_now() {
    sound::audio_catch_up(clock_now_ms());
    return sound::audio.mixer.fm;
}

bool valid_channel(int16_t channel) {
    return channel >= 0 && channel <= 15;
}

}  // namespace

int16_t fm_init() {
    trace_call("fm_init");
    std::lock_guard<std::mutex> hold(sound::audio.lock);
    sound::fm_chip_reset(chip_now());
    return 0;
}

int16_t fm_control(int16_t channel, int16_t controller, int16_t value) {
    trace_call("fm_control", {channel, controller, value});
    std::lock_guard<std::mutex> hold(sound::audio.lock);
    sound::FmChip& chip = chip_now();
    if (!chip.open || !valid_channel(channel) || value < 0 || value > 127) return -1;
    switch (controller) {
    case percussion_controller:
        if (value > 1) return -1;
        sound::fm_chip_set_percussion(chip, value == 1);
        return 0;
    case all_notes_off_controller:
        sound::fm_chip_channel_off(chip, channel);
        return 0;
    default:
        return 0;  // other controllers change nothing on this chip
    }
}

int16_t fm_program(int16_t channel, int16_t program) {
    trace_call("fm_program", {channel, program});
    std::lock_guard<std::mutex> hold(sound::audio.lock);
    sound::FmChip& chip = chip_now();
    if (!chip.open || !valid_channel(channel) || program < 0 || program > 127) return -1;
    chip.channel_program[size_t(channel)] = program;
    return 0;
}

int16_t fm_note_on(int16_t channel, int16_t key, int16_t velocity) {
    trace_call("fm_note_on", {channel, key, velocity});
    {
        std::lock_guard<std::mutex> hold(sound::audio.lock);
        sound::FmChip& chip = chip_now();
        // Keys past the chip's range are clamped to its ends by the pitch conversion.
        if (!chip.open || !valid_channel(channel) || velocity < 0) return -1;
        if (!sound::fm_chip_note_on(chip, channel, key, std::min<int>(velocity, 127))) return -1;
        if (velocity > 0 && sound::audio.output == AudioKind::sdl) {
            sound::audio.listening = true;
            sound::audio.heard_at = {};
        }
    }
    sound::device_audio_wake();  // the note is in the chip: the first callback renders it
    return 0;
}

int16_t fm_silence() {
    trace_call("fm_silence");
    std::lock_guard<std::mutex> hold(sound::audio.lock);
    sound::FmChip& chip = chip_now();
    if (!chip.open) return -1;
    sound::fm_chip_all_off(chip);
    return 0;
}

int16_t fm_close() {
    trace_call("fm_close");
    std::lock_guard<std::mutex> hold(sound::audio.lock);
    sound::FmChip& chip = chip_now();
    if (!chip.open) return -1;
    // The notes fade out over their fast release; the chip then stays quiet.
    sound::fm_chip_all_off(chip);
    chip.open = false;
    return 0;
}

}  // namespace platform
