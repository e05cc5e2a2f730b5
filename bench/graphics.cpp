// Benchmarks of the graphics kit: whole-page copies and clears, a ship's masked put, and the drawing
// of a busy frame of play as the runner composes it on page 1 and shows it on page 0.
#include <benchmark/benchmark.h>

#include <array>

#include "platform/graphics.h"
#include "platform/machine.h"

using namespace platform;

namespace {

// Each benchmark calls this first, because the machine and the drawing state are shared by all of
// them.
void start_kit() {
    reset_graphics_state();
    machine.settings.video = Backend::headless;
    machine.graphics_mode = true;
    machine.shown_page = 0;
    set_draw_page(1);
}

void BM_CopyWholePage(benchmark::State& state) {
    start_kit();
    for (auto _ : state) {
        copy_page_rect(0, 0, 319, 199, 1, 0, 0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyWholePage);

void BM_ClearPage(benchmark::State& state) {
    start_kit();
    int16_t colour = 0;
    for (auto _ : state) {
        clear_page(colour, 1);
        // Cycles through 0 to 15 (15 + 1 = 16, and 16 & 15 = 0), so successive clears write
        // different values.
        colour = int16_t((colour + 1) & 15);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearPage);

// A ship picture and its mask, drawn as the runner draws them: 26 x 26, AND then XOR.
struct Ship {
    ImageBuffer picture, mask;
};

// Uses page 2 as scratch, leaving page 1's pixels alone. On return the draw page is 1, but colour
// and fill stay 0, so callers set their own before drawing.
Ship make_ship(int16_t colour) {
    Ship ship;
    create_buffer(0, ship.picture, 2, 26, 26);
    create_buffer(0, ship.mask, 2, 26, 26);
    clear_page(0, 2);
    set_draw_page(2);
    set_color(colour);
    set_fill_style(0, colour, 0);
    draw_ellipse(12, 12, 12, 9, 3);
    get_image(ship.picture, 0, 0, 25, 25, 2);
    // The same ellipse, now 0 on 15. Over a background of 7, a ship of colour 12 gives 7 & 0 = 0,
    // then 0 ^ 12 = 12; outside it, 7 & 15 = 7, then 7 ^ 0 = 7.
    clear_page(15, 2);
    set_color(0);
    set_fill_style(0, 0, 0);
    draw_ellipse(12, 12, 12, 9, 3);
    get_image(ship.mask, 0, 0, 25, 25, 2);
    set_draw_page(1);
    return ship;
}

void BM_PutShipAndThenXor(benchmark::State& state) {
    start_kit();
    Ship ship = make_ship(12);
    for (auto _ : state) {
        // The mask must go first: it clears the hole, so repeated puts at one spot give the same
        // pixels instead of XOR undoing itself.
        put_image(ship.mask, 1, 147, 150, 1);
        put_image(ship.picture, 3, 147, 150, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PutShipAndThenXor);

void BM_BusyPlayFrame(benchmark::State& state) {
    start_kit();
    std::array<Ship, 7> ships;
    for (size_t i = 0; i < ships.size(); ++i) ships[i] = make_ship(int16_t(9 + i));
    ImageBuffer status;
    create_buffer(1, status, 2, 320, 20);
    set_fill_style(0, 1, 0);
    set_color(9);
    draw_box(0, 0, 319, 19, 3);
    // Captured from page 1, which make_ship left as the draw page; the first frame's clear wipes
    // the drawing.
    get_image(status, 0, 0, 319, 19, 1);
    set_text_justify(2, 1);
    int frame = 0;
    for (auto _ : state) {
        clear_page(0, 1);
        for (int i = 0; i < 21; ++i) put_pixel(int16_t((i * 53 + frame) % 320), int16_t(20 + (i * 37 + frame * 3) % 180), 15);
        for (size_t i = 0; i < ships.size(); ++i) {
            // x stays within 0 to 289 and y within 30 to 168, so a 26 x 26 ship fits the page
            // whole.
            int16_t x = int16_t((i * 45 + size_t(frame)) % 290), y = int16_t(30 + (i * 23) % 140);
            put_image(ships[i].mask, 1, x, y, 1);
            put_image(ships[i].picture, 3, x, y, 1);
        }
        set_clipping(1);
        for (int i = 0; i < 6; ++i) {
            // Gives 1 to 15, never the background's 0.
            set_color(int16_t(1 + (frame + i) % 15));
            int16_t x = int16_t(20 + i * 50), y = int16_t(40 + (frame * 4 + i * 20) % 150);
            draw_box(x, y, int16_t(x + 1), int16_t(y + 5), 1);
        }
        set_clipping(0);
        put_image(status, 0, 0, 0, 1);
        set_color(15);
        move_to(160, 100);
        draw_text("WAVE 3 - GET READY");
        // Copied only once the frame is complete, so page 0 never holds a half-drawn one.
        copy_page_rect(0, 0, 319, 199, 1, 0, 0, 0);
        ++frame;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BusyPlayFrame);

}  // namespace

BENCHMARK_MAIN();
