// Sound effects by name on the FM chip or the PC speaker, as sound_device says, and the Sound
// Blaster half of the device detection. A note or tone keeps sounding until the next play_sound.
#include <algorithm>

#include "platform/clock.h"
#include "platform/fm.h"
#include "platform/speaker.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

namespace {

enum class SoundDevice { sound_blaster, pc_speaker, none };

SoundDevice current_device() {
    if (state.sound_device == "SoundBlaster") return SoundDevice::sound_blaster;
    if (state.sound_device == "PC Speaker") return SoundDevice::pc_speaker;
    return SoundDevice::none;
}

// The timer's input clock as the runner counts it: a little above the true 1193182 Hz.
constexpr double speaker_clock_hz = 1193280.0;

constexpr uint16_t port_timer_2 = 0x42;
constexpr uint16_t port_timer_control = 0x43;
constexpr uint16_t port_speaker_gate = 0x61;

void speaker_off() { platform::port_out(port_speaker_gate, uint8_t(platform::port_in(port_speaker_gate) & 0xFC)); }

void play_fm(const std::string& name) {
    if (name == "MissleAway") {
        fm_note(0, 52, 0);
    } else if (name == "Explosion") {
        fm_note(4, 27, 8);
        fm_note(5, 28, 10);
    } else if (name == "LaserWeapon") {
        fm_note(2, 62, 0);
    } else if (name == "Win") {
        for (int16_t key = 50; key <= 150; key += 10) {
            fm_note(2, key, 0);
            platform::delay_ms(150);
        }
        platform::fm_silence();
        state.sound_on = 0;  // silenced: the next effect need not silence the chip again
    }
}

void play_speaker(const std::string& name) {
    if (name == "MissleAway") {
        speaker_tone(1400, 0);
    } else if (name == "Explosion") {
        // Too short a sweep to hear: what is left sounding is the 100 Hz tone.
        for (int16_t f = 800; f >= 100; f -= 100) speaker_tone(f, 0);
    } else if (name == "LaserWeapon") {
        speaker_tone(2000, 0);
    } else if (name == "Win") {
        for (int16_t f = 100; f <= 800; f += 50) speaker_tone(f, 100);
        speaker_off();
        state.sound_on = 0;
    }
}

}  // namespace

void detect_sound_blaster() {
    state.fm_found = 0;
    if (platform::sb_read_settings() == 0 && (platform::sb_detect() & 2) != 0) {
        platform::fm_init();
        platform::fm_control(0, 103, 1);  // percussion mode: six melodic voices
        state.fm_found = 1;
    }
}

void play_sound(const std::string& name) {
    SoundDevice device = current_device();
    if (state.sound_on == 1) {
        switch (device) {
        case SoundDevice::pc_speaker: speaker_off(); break;
        case SoundDevice::sound_blaster: platform::fm_silence(); break;
        case SoundDevice::none: break;
        }
        state.sound_on = 0;
    }
    if (name == "OFF") return;
    switch (device) {
    case SoundDevice::sound_blaster: play_fm(name); break;
    case SoundDevice::pc_speaker: play_speaker(name); break;
    case SoundDevice::none: break;
    }
}

void speaker_tone(int16_t frequency, int16_t wait_ms) {
    speaker_off();
    // The divisor must fit the timer's 16 bits: tones below 19 Hz (and nonsense frequencies) get
    // the lowest tone the timer makes.
    int divisor = frequency > 0 ? nearest_even(speaker_clock_hz / frequency) : 65535;
    divisor = std::clamp(divisor, 1, 65535);
    platform::port_out(port_timer_control, 0xB6);  // channel 2, low then high byte, square wave
    platform::port_out(port_timer_2, uint8_t(divisor & 0xFF));
    platform::port_out(port_timer_2, uint8_t(divisor / 256));
    platform::port_out(port_speaker_gate, uint8_t(platform::port_in(port_speaker_gate) | 3));
    if (wait_ms > 0) platform::delay_ms(uint32_t(wait_ms));
    state.sound_on = 1;
}

void fm_note(int16_t channel, int16_t key, int16_t program) {
    platform::fm_program(channel, program);
    platform::fm_note_on(channel, key, 64);
    state.sound_on = 1;
}

}  // namespace runner
