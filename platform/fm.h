// The FM music operations of the sound card: settings, probe and MIDI-like messages to an emulated
// OPL2 chip with our own instrument patches. Called by the runner's sound effects.
#pragma once
#include <cstdint>

namespace platform {

int16_t sb_read_settings();   // 0 when BLASTER holds a valid setting
int16_t sb_detect();          // bit value 2 set when the FM chip answers
int16_t fm_init();
int16_t fm_control(int16_t channel, int16_t controller, int16_t value);  // 103 value 1: percussion mode
int16_t fm_program(int16_t channel, int16_t program);
int16_t fm_note_on(int16_t channel, int16_t key, int16_t velocity);
int16_t fm_silence();
int16_t fm_close();

}  // namespace platform
