// The PC speaker behind ports 0x42, 0x43 and 0x61: timer channel 2's divisor, the gate bits and a
// band-limited square wave with short ramps; the console bell's beep beside it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform::sound {

constexpr double timer_clock_hz = 1193182.0;

struct SpeakerTimer {
    uint8_t port_61 = 0;
    uint8_t access = 3;           // channel 2's byte order: 1 low only, 2 high only, 3 low then high
    bool high_next = false;       // the next byte of a low-then-high pair is the high one
    uint8_t low_byte = 0;
    uint32_t divisor = 65536;     // a loaded 0 counts 65536
    bool read_high_next = false;
};

enum class SpeakerChange { none, started, stopped, retuned };

// A port write; says whether the speaker started, stopped or changed its tone while sounding.
SpeakerChange speaker_port_out(SpeakerTimer& timer, uint16_t port, uint8_t value);
// Port 0x61 reads back what was written; 0x42 gives back the divisor in the channel's byte order
// (nothing here times with channel 2, so no running count is kept).
uint8_t speaker_port_in(SpeakerTimer& timer, uint16_t port);
bool speaker_sounding(const SpeakerTimer& timer);
double speaker_hz(const SpeakerTimer& timer);

// A square wave oscillator whose edges are smoothed (polyBLEP) and whose level ramps in and out.
struct SquareVoice {
    double phase = 0;    // 0..1, high in the first half
    double gain = 0;     // 0..1, follows the gate over a couple of milliseconds
};

struct SpeakerSynth {
    SquareVoice tone;
    SquareVoice bell;
    uint32_t bell_left = 0;   // samples the bell still sounds
};

// Adds frames of both sources to out (full scale 1.0).
void speaker_render(const SpeakerTimer& timer, SpeakerSynth& synth, float* out, size_t frames, int rate_hz);
// Starts the console bell: 800 Hz for 150 ms.
void speaker_start_bell(SpeakerSynth& synth, int rate_hz);
bool speaker_quiet(const SpeakerTimer& timer, const SpeakerSynth& synth);

}  // namespace platform::sound
