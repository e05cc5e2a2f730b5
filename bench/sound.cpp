// The cost of synthesis: seconds of sound rendered per second of processor time while the runner's
// jingle plays (the "Win" run of zaps), and with every voice, the drums and the speaker busy.
// audio_s_per_s is the real-time factor; core_percent is the share of one core the stream takes.
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "platform/sound/mixer.h"

using namespace platform::sound;

namespace {

constexpr size_t frames_per_note = output_rate_hz * 150 / 1000;  // the jingle's 150 ms a key

// The processor time of the measured loop, taken from its first pass to the report.
double processor_seconds_since(std::clock_t start) { return double(std::clock() - start) / CLOCKS_PER_SEC; }

void report(benchmark::State& state, double seconds_per_iteration, std::clock_t start) {
    const double processor_seconds = processor_seconds_since(start);
    const double seconds = double(state.iterations()) * seconds_per_iteration;
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    // A plain number: the percentage of one core that one second of sound costs.
    state.counters["core_percent"] = seconds > 0 ? 100.0 * processor_seconds / seconds : 0.0;
}

void BM_WinJingle(benchmark::State& state) {
    Mixer mixer;
    fm_chip_attach(mixer.fm, output_rate_hz);
    fm_chip_reset(mixer.fm);
    fm_chip_set_percussion(mixer.fm, true);
    std::vector<int16_t> out(frames_per_note);
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        // The eleven keys, 150 ms apart, then the silence: 1.65 s of sound.
        for (int key = 50; key <= 150; key += 10) {
            mixer.fm.channel_program[2] = 0;
            fm_chip_note_on(mixer.fm, 2, key, 64);
            mixer_render(mixer, out.data(), out.size());
        }
        fm_chip_all_off(mixer.fm);
        benchmark::DoNotOptimize(out.data());
    }
    report(state, 11 * 0.150, start);
}
BENCHMARK(BM_WinJingle)->Unit(benchmark::kMillisecond);

void BM_EverythingAtOnce(benchmark::State& state) {
    Mixer mixer;
    fm_chip_attach(mixer.fm, output_rate_hz);
    fm_chip_reset(mixer.fm);
    fm_chip_set_percussion(mixer.fm, true);
    speaker_port_out(mixer.timer, 0x43, 0xB6);
    speaker_port_out(mixer.timer, 0x42, 597 & 0xFF);
    speaker_port_out(mixer.timer, 0x42, 597 >> 8);
    speaker_port_out(mixer.timer, 0x61, 3);
    std::vector<int16_t> out(frames_per_note);
    const int programs[6] = {0, 16, 40, 8, 10, 15};
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        for (int channel = 0; channel < 6; ++channel) {
            mixer.fm.channel_program[channel] = programs[channel];
            fm_chip_note_on(mixer.fm, channel, 40 + 7 * channel, 64);
        }
        fm_chip_note_on(mixer.fm, 9, 36, 100);
        fm_chip_note_on(mixer.fm, 9, 42, 100);
        mixer_render(mixer, out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    report(state, 0.150, start);
}
BENCHMARK(BM_EverythingAtOnce)->Unit(benchmark::kMillisecond);

void BM_QuietStream(benchmark::State& state) {
    // Nothing sounding: the emulator idles and the stream costs next to nothing.
    Mixer mixer;
    fm_chip_attach(mixer.fm, output_rate_hz);
    fm_chip_reset(mixer.fm);
    std::vector<int16_t> out(frames_per_note);
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        mixer_render(mixer, out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    report(state, 0.150, start);
}
BENCHMARK(BM_QuietStream)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
