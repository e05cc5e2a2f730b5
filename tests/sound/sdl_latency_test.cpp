// The SDL stream's latency, measured: from fm_note_on to the device callback that first renders
// the note, plus the one buffer that then still has to play. Runs on SDL's dummy driver, which
// paces its callbacks like a sound card.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/fm.h"
#include "platform/machine.h"
#include "platform/sound/audio_state.h"

using namespace platform;
using std::chrono::steady_clock;

namespace {

TEST(SdlAudio, ANoteIsHeardWithin40Milliseconds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("BLASTER", "A220 I5 D1 T3", 1);
    machine = Machine{};
    machine.settings.video = Backend::sdl;
    machine.settings.audio = AudioKind::sdl;
    machine.settings.clock = ClockKind::real;
    machine.real_start = steady_clock::now();
    audio_start();
    {
        std::lock_guard<std::mutex> hold(sound::audio.lock);
        if (sound::audio.output != AudioKind::sdl) {
            audio_stop();
            GTEST_SKIP() << "no SDL audio device, not even the dummy one";
        }
    }
    ASSERT_EQ(sb_read_settings(), 0);
    fm_init();
    fm_control(0, 103, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    double buffer_ms = 0, worst_ms = 0;
    std::vector<double> latencies_ms;
    for (int trial = 0; trial < 8; ++trial) {
        // Note-ons fall at different points of the device's cycle.
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + 3 * trial));
        auto before = steady_clock::now();
        fm_program(1, 16);
        fm_note_on(1, 69, 64);
        steady_clock::time_point heard{};
        while (steady_clock::now() - before < std::chrono::milliseconds(500)) {
            {
                std::lock_guard<std::mutex> hold(sound::audio.lock);
                heard = sound::audio.heard_at;
                buffer_ms = 1000.0 * sound::audio.device_frames / sound::output_rate_hz;
            }
            if (heard != steady_clock::time_point{}) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_NE(heard, steady_clock::time_point{}) << "the note never reached the stream";
        double to_callback_ms = std::chrono::duration<double, std::milli>(heard - before).count();
        worst_ms = std::max(worst_ms, to_callback_ms + buffer_ms);
        latencies_ms.push_back(to_callback_ms + buffer_ms);
        fm_silence();
    }
    audio_stop();
    unsetenv("SDL_AUDIODRIVER");
    RecordProperty("worst_latency_ms", std::to_string(worst_ms));
    std::sort(latencies_ms.begin(), latencies_ms.end());
    const double median_ms = latencies_ms[latencies_ms.size() / 2];
    std::printf("buffer %.1f ms, note-on to sound: median %.1f ms, worst %.1f ms\n", buffer_ms, median_ms, worst_ms);
    EXPECT_LE(buffer_ms, 12.0);
    // The median: a test machine busy with other tests may hold the audio thread back now and then.
    EXPECT_LT(median_ms, 40.0);
}

}  // namespace

namespace {

TEST(SdlAudio, WithoutASoundDeviceTheProgramRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    setenv("BLASTER", "A220", 1);
    machine = Machine{};
    machine.settings.video = Backend::sdl;
    machine.settings.audio = AudioKind::sdl;
    machine.settings.clock = ClockKind::real;
    machine.real_start = steady_clock::now();
    audio_start();
    {
        std::lock_guard<std::mutex> hold(sound::audio.lock);
        EXPECT_EQ(sound::audio.output, AudioKind::none);
        EXPECT_EQ(sound::audio.device, 0u);
    }
    // The card is still there and takes every message; the speaker still answers its ports.
    EXPECT_EQ(sb_read_settings(), 0);
    EXPECT_EQ(sb_detect(), 2);
    EXPECT_EQ(fm_init(), 0);
    EXPECT_EQ(fm_control(0, 103, 1), 0);
    EXPECT_EQ(fm_program(2, 0), 0);
    EXPECT_EQ(fm_note_on(2, 62, 64), 0);
    EXPECT_EQ(fm_silence(), 0);
    EXPECT_EQ(fm_close(), 0);
    speaker_beep();
    audio_stop();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
