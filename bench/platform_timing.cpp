// The platform's timing, measured: delay_ms precision and the CPU of a key wait on the real clock,
// the cost of polls and of paced frames on the virtual clock (Google Benchmark).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/program.h"

namespace {

using namespace platform;
using steady = std::chrono::steady_clock;

void start(const char* clock) {
    for (const char* name : {"ZEB_INPUT", "ZEB_SNAPSHOTS", "ZEB_TRACE", "ZEB_SIMULATE", "ZEB_SEED", "ZEB_AUDIO"})
        unsetenv(name);
    setenv("ZEB_VIDEO", "headless", 1);
    setenv("ZEB_CLOCK", clock, 1);
    setenv("ZEB_TIME_LIMIT", "4294967295", 1);
    start_platform("bench_platform_timing");
}

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// delay_ms(100) on the real clock, 50 times: the error of each against the steady clock.
bool measure_delay_precision() {
    start("real");
    std::vector<double> errors;
    double cpu_before = cpu_seconds();
    for (int i = 0; i < 50; ++i) {
        auto before = steady::now();
        delay_ms(100);
        errors.push_back(std::chrono::duration<double, std::milli>(steady::now() - before).count() - 100.0);
    }
    double cpu = cpu_seconds() - cpu_before;
    std::sort(errors.begin(), errors.end());
    double median = (errors[24] + errors[25]) / 2;
    std::printf("delay_ms(100), real clock, 50 calls: median error %.3f ms, min %.3f ms, max %.3f ms, %.3f%% of a core\n",
                median, errors.front(), errors.back(), 100 * cpu / 5.0);
    return std::abs(median) < 1.0;
}

// A key wait on the real clock for 10 s (the key comes from the script): the process CPU it costs.
bool measure_key_wait_cpu() {
    start("real");
    harness.script = parse_script("at 10000 key Enter\n");
    harness.next_event = 0;
    double cpu_before = cpu_seconds();
    auto before = steady::now();
    wait_key();
    double wall = std::chrono::duration<double>(steady::now() - before).count();
    double cpu = cpu_seconds() - cpu_before;
    std::printf("wait_key, real clock: %.2f s waited, %.4f s CPU: %.3f%% of a core\n", wall, cpu, 100 * cpu / wall);
    return cpu / wall < 0.02;
}

// 10,000 paced frames of 100 ms on the virtual clock, each polling the keyboard once.
bool measure_paced_frames() {
    start("virtual");
    auto before = steady::now();
    for (int frame = 0; frame < 10000; ++frame) {
        uint32_t frame_start = get_time_ms();
        read_key();
        uint32_t spent = elapsed_ms(frame_start);
        if (spent < 100) delay_ms(100 - spent);
    }
    double wall = std::chrono::duration<double>(steady::now() - before).count();
    std::printf("10,000 paced 100 ms frames, virtual clock: %.3f s real time (%u ms on the clock)\n", wall,
                unsigned(get_time_ms()));
    return wall < 1.0;
}

void BM_Poll(benchmark::State& state) {
    start("virtual");
    for (auto _ : state) benchmark::DoNotOptimize(read_key());
}
BENCHMARK(BM_Poll);

void BM_PacedFrame(benchmark::State& state) {
    start("virtual");
    for (auto _ : state) {
        uint32_t frame_start = get_time_ms();
        read_key();
        delay_ms(100 - elapsed_ms(frame_start));
    }
}
BENCHMARK(BM_PacedFrame);

void BM_TextPrintLine(benchmark::State& state) {
    start("virtual");
    for (auto _ : state) text_print_line("Paking game...please be patient...");
}
BENCHMARK(BM_TextPrintLine);

}  // namespace

int main(int argc, char** argv) {
    bool ok = measure_paced_frames();
    ok = measure_delay_precision() && ok;
    ok = measure_key_wait_cpu() && ok;
    std::printf(ok ? "all timing limits met\n" : "a timing limit was missed\n");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return ok ? 0 : 1;
}
