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

TEST(SdlAudio, ANoteIsHeardWithin25Milliseconds) {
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
    EXPECT_LT(median_ms, 25.0);
}

// In silence the device rests: no callback runs until a note comes, and that note is heard as
// quickly as one on a running device.
TEST(SdlAudio, ASilentDeviceRestsAndTheNextNoteWakesItAtOnce) {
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
    auto callbacks = [] {
        std::lock_guard<std::mutex> hold(sound::audio.lock);
        return sound::audio.callbacks;
    };
    // Sync points come as the program polls and waits.
    auto run_for = [](int ms) {
        for (int i = 0; i < ms; ++i) {
            audio_advance(clock_now_ms());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    std::vector<double> latencies_ms;
    for (int trial = 0; trial < 5; ++trial) {
        run_for(400);  // the chip falls quiet, then the device rests
        ASSERT_TRUE(sound::audio.resting) << "trial " << trial;
        const uint64_t resting_callbacks = callbacks();
        run_for(50 + 7 * trial);
        EXPECT_EQ(callbacks(), resting_callbacks) << "no callback while resting";
        const auto before = steady_clock::now();
        fm_program(1, 16);
        fm_note_on(1, 69, 64);
        EXPECT_FALSE(sound::audio.resting);
        steady_clock::time_point heard{};
        double buffer_ms = 0;
        while (steady_clock::now() - before < std::chrono::milliseconds(500) && heard == steady_clock::time_point{}) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            std::lock_guard<std::mutex> hold(sound::audio.lock);
            heard = sound::audio.heard_at;
            buffer_ms = 1000.0 * sound::audio.device_frames / sound::output_rate_hz;
        }
        ASSERT_NE(heard, steady_clock::time_point{}) << "the note never reached the stream";
        latencies_ms.push_back(std::chrono::duration<double, std::milli>(heard - before).count() + buffer_ms);
        run_for(100);
        fm_silence();
    }
    audio_stop();  // a resting device closes too
    unsetenv("SDL_AUDIODRIVER");
    std::sort(latencies_ms.begin(), latencies_ms.end());
    std::printf("after a rest, note-on to sound: median %.1f ms, worst %.1f ms\n", latencies_ms[2], latencies_ms[4]);
    EXPECT_LT(latencies_ms[2], 25.0);
}

}  // namespace

namespace {

TEST(SdlAudio, WithoutASoundDeviceTheProgramRunsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    setenv("BLASTER", "A220", 1);
    machine = Machine{};
    machine.program_name = "zebtest";
    machine.settings.video = Backend::sdl;
    machine.settings.audio = AudioKind::sdl;
    machine.settings.clock = ClockKind::real;
    machine.real_start = steady_clock::now();
    testing::internal::CaptureStderr();
    audio_start();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.rfind("zebtest: no sound device (", 0), 0u) << said;
    EXPECT_NE(said.find("): sound is off\n"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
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

namespace {

// ALSA on a machine without a sound card: its own reports stay unsaid, one line tells the player.
TEST(SdlAudio, AlsaWithoutACardSaysOneLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:7", 1);  // a card that a test machine does not have
    machine = Machine{};
    machine.program_name = "zebtest";
    machine.settings.video = Backend::sdl;
    machine.settings.audio = AudioKind::sdl;
    machine.settings.clock = ClockKind::real;
    machine.real_start = steady_clock::now();
    testing::internal::CaptureStderr();
    audio_start();
    const std::string said = testing::internal::GetCapturedStderr();
    bool opened = false;
    {
        std::lock_guard<std::mutex> hold(sound::audio.lock);
        opened = sound::audio.output == AudioKind::sdl;
    }
    audio_stop();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    if (opened) GTEST_SKIP() << "this machine has that card";
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("sound is off"), std::string::npos) << said;
}

}  // namespace
