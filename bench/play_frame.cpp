// The work of one frame of play with six enemies, their shots and bonus items in flight, a star
// field and the lasers firing: headless on the virtual clock, so the frame's wait costs nothing and
// what is measured is the frame's own work (the goal is a median under 0.2 ms). Then the same
// frames on the real clock, paced: 300 of them should last 100 ms, median within 1 ms, the 99th
// percentile under 105 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "runner/core/startup.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace {

using runner::state;

void square(platform::ImageBuffer& picture, platform::ImageBuffer& mask, uint8_t colour) {
    platform::create_buffer(0, picture, 2, 26, 26);
    platform::create_buffer(0, mask, 2, 26, 26);
    std::vector<uint8_t> pixels(26 * 26, 0), holes(26 * 26, 15);
    for (int y = 2; y < 24; ++y)
        for (int x = 2; x < 24; ++x) {
            pixels[size_t(y * 26 + x)] = colour;
            holes[size_t(y * 26 + x)] = 0;
        }
    platform::set_buffer_pixels(picture, pixels);
    platform::set_buffer_pixels(mask, holes);
}

void set_up_play() {
    setenv("ZEB_VIDEO", "headless", 1);
    setenv("ZEB_TIME_LIMIT", "4294967295", 1);  // the virtual clock runs 100 ms a frame
    unsetenv("ZEB_INPUT");
    unsetenv("ZEB_TRACE");
    unsetenv("ZEB_SNAPSHOTS");
    platform::start_platform("bench_play_frame");
    platform::set_display_mode(1);
    platform::show_page(0);
    platform::set_draw_page(1);
    platform::set_text_justify(2, 2);
    platform::create_buffer(1, state.status_image, 2, 320, 20);
    platform::set_buffer_pixels(state.status_image, std::vector<uint8_t>(320 * 20, 1));
    square(state.player_picture, state.player_mask, 10);
    for (int t = 0; t < runner::type_count; ++t) {
        square(state.enemy_picture[size_t(t)], state.enemy_mask[size_t(t)], uint8_t(2 + t));
        state.type_speed[size_t(t)] = int16_t(1 + t);
        state.type_fire_rate[size_t(t)] = 1;  // every ship fires whenever it may
        state.type_value[size_t(t)] = 10;
        state.type_hits[size_t(t)] = 32000;
    }
    state.sound_device = "PC Speaker";
    state.star_count = 20;
    for (int i = 0; i < runner::star_total; ++i) {
        state.star_x[size_t(i)] = int16_t(15 * i + 3);
        state.star_y[size_t(i)] = int16_t(20 + 8 * i);
        state.star_speed[size_t(i)] = int16_t(2 + i % 4);
    }
    runner::start_new_game();
    state.last_slot = 5;
    state.fire_delay = 2;
    state.player_y = 173;
    for (int i = 0; i < runner::slot_count; ++i) {
        runner::EnemySlot& slot = state.slots[size_t(i)];
        slot.active = 1;
        slot.x = int16_t(30 + 45 * i);
        slot.y = int16_t(30 + 10 * i);
        slot.pattern = int16_t(1 + 5 * i);
        slot.type = int16_t(i);
        slot.speed = state.type_speed[size_t(i)];
        slot.fire_rate = 1;
        slot.value = 10;
        slot.hits = 32000;
        slot.shot_active = 1;
        slot.shot_x = int16_t(40 + 45 * i);
        slot.shot_y = int16_t(60 + 5 * i);
        // Items falling beside the player, so none is taken and the frame shows no message.
        slot.bonus_kind = int16_t(1 + i % 5);
        slot.bonus_x = int16_t(200 + 15 * i);
        slot.bonus_y = int16_t(40 + 10 * i);
    }
    state.player_x = 20;
}

// Once per run, whichever benchmark comes first.
void ready_to_play() {
    static bool ready = (set_up_play(), true);
    (void)ready;
}

void BM_PlayFrame(benchmark::State& bench) {
    ready_to_play();
    const auto slots = state.slots;
    const auto star_y = state.star_y;
    for (auto _ : bench) {
        // The same flight every time: the enemies, shots, items and stars put back, the fire key down.
        state.slots = slots;
        state.star_y = star_y;
        state.player_x = 20;
        state.shields = 100;
        platform::push_key(" ");
        runner::play_frame();
        benchmark::DoNotOptimize(state.score);
    }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_PacedPlayFrames(benchmark::State& bench) {
    ready_to_play();
    // From here on the platform runs on the real clock, as it does for a person at the window.
    platform::machine.settings.clock = platform::ClockKind::real;
    platform::machine.real_start = std::chrono::steady_clock::now();
    platform::init_timer(0);
    const auto slots = state.slots;
    const auto star_y = state.star_y;
    std::vector<double> frames_ms;
    for (auto _ : bench) {
        frames_ms.clear();
        for (int frame = 0; frame < 300; ++frame) {
            state.slots = slots;
            state.star_y = star_y;
            state.player_x = 20;
            state.shields = 100;
            platform::push_key(" ");
            auto start = std::chrono::steady_clock::now();
            runner::play_frame();
            frames_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(frames_ms.begin(), frames_ms.end());
    bench.counters["median_ms"] = frames_ms[frames_ms.size() / 2];
    bench.counters["p99_ms"] = frames_ms[frames_ms.size() * 99 / 100];
    bench.counters["max_ms"] = frames_ms.back();
}
BENCHMARK(BM_PacedPlayFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
