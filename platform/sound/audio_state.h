// The sound output of the machine: the mixer, where its stream goes (SDL device, WAV file or
// nowhere) and the one lock that the game thread and the audio callback share.
#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/machine.h"
#include "platform/sound/mixer.h"
#include "platform/sound/wav_file.h"

namespace platform::sound {

struct AudioState {
    std::mutex lock;              // guards everything below
    bool started = false;
    AudioKind output = AudioKind::none;
    Mixer mixer;
    WavFile wav;
    uint32_t device = 0;          // the SDL audio device, 0 when none is open
    bool device_due = false;      // to be opened once the window shows its first picture
    int device_frames = 0;        // samples per callback the device settled on
    std::vector<int16_t> block;
    // Set before the program starts (by a test): the chip is run through its silences too, for
    // the sound to be compared with the one that passes them.
    bool render_silence = false;
    // The latency check: a note-on arms it, the callback that first renders sound after it stamps
    // the time.
    bool listening = false;
    std::chrono::steady_clock::time_point heard_at{};
    // Resting: while the mixer is silent the device is paused, so that no callback runs for nothing.
    int silent_blocks = 0;        // callbacks in a row that found the mixer silent
    uint64_t callbacks = 0;       // callbacks run since the device opened
    // The game thread's own (never touched by the callback, read without the lock): whether the
    // device rests, and whether the game thread then holds SDL's device lock, which keeps SDL's
    // audio thread asleep instead of waking it for every buffer of silence.
    bool resting = false;
    bool holds_device = false;
};

extern AudioState audio;

// WAV output: renders the stream up to the sample of now_ms, so a change made next lands exactly
// there. The caller holds the lock; with other outputs it does nothing.
void audio_catch_up(uint32_t now_ms);

// The SDL device (its own subsystem; failing to open it leaves the program silent). Called without
// the lock held, since the device's callback takes it.
bool device_audio_open();
void device_audio_close();
// The game thread, without the lock: at a sync point a device that has been silent for a few
// buffers starts resting; after a change that may sound it wakes, and the callback that renders the
// change comes at once, so the first note is as quick as ever.
void device_audio_rest_if_silent();
void device_audio_wake();

}  // namespace platform::sound
