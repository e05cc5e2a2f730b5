// The fixture of the sound tests: a headless machine on the virtual clock recording its sound into
// a WAV file and its outside effects into a trace, driven through the platform operations. With the
// card, each test's run is made twice: a copy of the test process renders the chip through its
// silences, and its recording must equal the test's own, sample for sample.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fm.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/sound/audio_state.h"
#include "platform/speaker.h"
#include "support/run_program.h"
#include "wav_analysis.h"

namespace sound_test {

namespace fs = std::filesystem;

inline const char* const harness_variables[] = {"ZEB_VIDEO", "ZEB_CLOCK", "ZEB_SEED", "ZEB_INPUT",
                                                "ZEB_SNAPSHOTS", "ZEB_TRACE", "ZEB_AUDIO", "ZEB_SIMULATE",
                                                "ZEB_TIME_LIMIT", "BLASTER"};

class SoundTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path wav_path;
    fs::path trace_path;
    fs::path rendered_path;   // the copy's recording
    pid_t copy = 0;           // the copy of this process that renders through the silences
    bool is_copy = false;

    // The copy ends with its recording, whatever the test does after it or wherever it stops.
    void TearDown() override {
        if (is_copy) _exit(0);
        if (copy > 0) waitpid(copy, nullptr, 0);
    }

    // Starts a program whose sound goes to NAME.wav; with a BLASTER setting unless blaster is empty.
    void start(const std::string& name, const std::string& blaster = "A220 I5 D1 T3") {
        dir = fs::path(ZEB_BUILD_DIR) / "test-runs" / "sound";
        fs::create_directories(dir);
        rendered_path = dir / (name + "-rendered.wav");
        fs::remove(rendered_path);
        if (copy > 0) waitpid(copy, nullptr, 0);
        copy = 0;
        if (!blaster.empty()) {
            std::fflush(nullptr);
            copy = fork();
            if (copy == 0) {
                is_copy = true;
                // What the copy reports, the test itself reports too.
                std::freopen("/dev/null", "w", stdout);
                std::freopen("/dev/null", "w", stderr);
            }
        }
        const std::string run = is_copy ? name + "-rendered" : name;
        wav_path = dir / (run + ".wav");
        trace_path = dir / (run + ".trace");
        fs::remove(wav_path);
        fs::remove(trace_path);
        for (const char* v : harness_variables) unsetenv(v);
        setenv("ZEB_VIDEO", "headless", 1);
        setenv("ZEB_AUDIO", ("wav:" + wav_path.string()).c_str(), 1);
        setenv("ZEB_TRACE", trace_path.string().c_str(), 1);
        if (!blaster.empty()) setenv("BLASTER", blaster.c_str(), 1);
        platform::sound::audio.render_silence = is_copy;
        platform::start_platform("test_sound");
    }

    // The card found and prepared as the runner does it.
    void open_card() {
        ASSERT_EQ(platform::sb_read_settings(), 0);
        ASSERT_EQ(platform::sb_detect() & 2, 2);
        platform::fm_init();
        platform::fm_control(0, 103, 1);
    }

    // Moves the program's clock on to ms (the stream is rendered up to it on the way).
    void at(uint32_t ms) {
        uint32_t now = platform::clock_now_ms();
        ASSERT_GE(ms, now);
        platform::wait_ms(ms - now, false);
    }

    void note(int channel, int key, int program, int velocity = 64) {
        platform::fm_program(int16_t(channel), int16_t(program));
        platform::fm_note_on(int16_t(channel), int16_t(key), int16_t(velocity));
    }

    // The speaker sounding 1193182 / divisor Hz, written to the ports as the runner writes them.
    void speaker_on(uint16_t divisor) {
        platform::port_out(0x61, platform::port_in(0x61) & 0xFC);
        platform::port_out(0x43, 0xB6);
        platform::port_out(0x42, uint8_t(divisor & 0xFF));
        platform::port_out(0x42, uint8_t(divisor >> 8));
        platform::port_out(0x61, platform::port_in(0x61) | 3);
    }
    void speaker_off() { platform::port_out(0x61, platform::port_in(0x61) & 0xFC); }

    // Ends the program and reads back what it recorded.
    Recording finish() {
        platform::finish_platform();
        if (is_copy) _exit(0);
        Recording r = read_wav(wav_path.string());
        if (copy > 0) {
            int status = 0;
            waitpid(copy, &status, 0);
            copy = 0;
            const Recording rendered = read_wav(rendered_path.string());
            EXPECT_TRUE(rendered.ok) << "the copy rendering through the silences left no recording";
            EXPECT_EQ(rendered.samples.size(), r.samples.size());
            size_t differing = 0, first = 0;
            for (size_t i = 0; i < std::min(r.samples.size(), rendered.samples.size()); ++i) {
                if (r.samples[i] != rendered.samples[i] && differing++ == 0) first = i;
            }
            EXPECT_EQ(differing, 0u) << "passing the chip's silences changed the sound, first at sample " << first;
        }
        EXPECT_TRUE(r.ok) << wav_path;
        EXPECT_EQ(r.rate_hz, 44100u);
        EXPECT_EQ(r.channels, 1);
        EXPECT_EQ(r.bits, 16);
        return r;
    }

    std::vector<std::string> trace() const { return test_support::trace_events(trace_path); }
};

}  // namespace sound_test
