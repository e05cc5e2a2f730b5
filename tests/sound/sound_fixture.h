// The fixture of the sound tests: a headless machine on the virtual clock recording its sound into
// a WAV file and its outside effects into a trace, driven through the platform operations.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/fm.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/program.h"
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

    // Starts a program whose sound goes to NAME.wav; with a BLASTER setting unless blaster is empty.
    void start(const std::string& name, const std::string& blaster = "A220 I5 D1 T3") {
        dir = fs::path(ZEB_BUILD_DIR) / "test-runs" / "sound";
        fs::create_directories(dir);
        wav_path = dir / (name + ".wav");
        trace_path = dir / (name + ".trace");
        fs::remove(wav_path);
        fs::remove(trace_path);
        for (const char* v : harness_variables) unsetenv(v);
        setenv("ZEB_VIDEO", "headless", 1);
        setenv("ZEB_AUDIO", ("wav:" + wav_path.string()).c_str(), 1);
        setenv("ZEB_TRACE", trace_path.string().c_str(), 1);
        if (!blaster.empty()) setenv("BLASTER", blaster.c_str(), 1);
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
        Recording r = read_wav(wav_path.string());
        EXPECT_TRUE(r.ok) << wav_path;
        EXPECT_EQ(r.rate_hz, 44100u);
        EXPECT_EQ(r.channels, 1);
        EXPECT_EQ(r.bits, 16);
        return r;
    }

    std::vector<std::string> trace() const { return test_support::trace_events(trace_path); }
};

}  // namespace sound_test
