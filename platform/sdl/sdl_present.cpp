// The window's presentation: whether and when the picture must be shown again, and showing only
// what changed, at most once per display refresh in the long run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/machine.h"
#include "platform/screen_picture.h"
#include "platform/sdl/sdl_picture.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_x11_frame.h"

namespace platform {

namespace {

// One line of the frame log, when there is one; the shown page's changes start again from none.
void note_present() {
    if (!sdl.frames_log_looked) {
        sdl.frames_log_looked = true;
        const char* path = std::getenv("ZEB_BENCH_FRAMES");
        if (path != nullptr && *path != '\0') sdl.frames_log = std::fopen(path, "a");
    }
    if (sdl.frames_log != nullptr) {
        std::fprintf(sdl.frames_log, "%u %u %d\n", unsigned(clock_now_ms()), unsigned(machine.shown_copies),
                     machine.shown_drawn ? 1 : 0);
        std::fflush(sdl.frames_log);
    }
    machine.shown_copies = 0;
    machine.shown_drawn = false;
}

// The presents due by now, in display refreshes' time: one refresh's worth comes back with each
// refresh that passes, and up to three are kept, so that pictures are shown at most once a
// refresh in the long run, yet a few that follow one another at once after a pause (a program's
// loading screen, the cleared screen and its first picture) are not held back.
uint64_t present_credit_us(uint64_t now_us) {
    const uint64_t most = 3 * sdl.refresh_interval_us;
    const uint64_t since = now_us - std::min(now_us, sdl.last_present_us);
    return std::min(most, sdl.credit_after_present_us + std::min(most, since));
}

// Whether the window would look different if presented now.
bool change_pending(uint64_t now_us) { return sdl.redraw_needed || picture_change_pending(sdl.picture, now_us); }

}  // namespace

void sdl_render(uint64_t now_us) {
    const int screen_w = machine.graphics_mode ? 320 : 640;
    const int screen_h = machine.graphics_mode ? 200 : 400;
    if (sdl.keeps_frame) {
        // The surface is made again after a resize: asked for at every present, it is the one there.
        sdl.surface = sdl.x11_frame != nullptr ? x11_frame_surface() : SDL_GetWindowSurface(sdl.window);
        if (sdl.surface == nullptr) return;
    }
    int output_w = 0;
    int output_h = 0;
    sdl_output_size(output_w, output_h);
    const bool whole = sdl.redraw_needed || machine.graphics_mode != sdl.picture.shown_graphics ||
                       output_w != sdl.output_w || output_h != sdl.output_h;
    if (whole && !lay_out(output_w, output_h, screen_w)) return;  // nothing to draw into yet

    picture_take(sdl.picture, now_us, whole);
    const bool locked = sdl.keeps_frame && SDL_MUSTLOCK(sdl.surface) && SDL_LockSurface(sdl.surface) == 0;
    if (whole && sdl.keeps_frame) SDL_FillRect(sdl.surface, nullptr, 0);  // the bars
    sdl.band_count = 0;
    bool any = whole;
    // Rectangles of changed rows: a row joins the one above while their changed columns lie
    // within a glyph's width of each other.
    constexpr int join_gap = 8;
    for (int row = 0; row < screen_h;) {
        if (!sdl.picture.row_changed[size_t(row)]) {
            ++row;
            continue;
        }
        int left = sdl.picture.row_first[size_t(row)], right = sdl.picture.row_last[size_t(row)];
        int end = row + 1;
        while (end < screen_h && sdl.picture.row_changed[size_t(end)] && sdl.picture.row_first[size_t(end)] <= right + join_gap &&
               sdl.picture.row_last[size_t(end)] >= left - join_gap) {
            left = std::min<int>(left, sdl.picture.row_first[size_t(end)]);
            right = std::max<int>(right, sdl.picture.row_last[size_t(end)]);
            ++end;
        }
        put_rows(row, end, left, right, screen_w, screen_h);
        any = true;
        row = end;
    }
    if (locked) SDL_UnlockSurface(sdl.surface);
    if (any) {
        if (sdl.keeps_frame) {
            // Only the changed bands go to the window system, unless everything was drawn.
            const bool every = whole || sdl.band_count == sdl.bands.size();
            if (sdl.x11_frame != nullptr) {
                const SDL_Rect all{0, 0, sdl.surface->w, sdl.surface->h};
                x11_frame_show(every ? &all : sdl.bands.data(), every ? 1 : int(sdl.band_count));
            } else if (every) {
                SDL_UpdateWindowSurface(sdl.window);
            } else {
                SDL_UpdateWindowSurfaceRects(sdl.window, sdl.bands.data(), int(sdl.band_count));
            }
        } else {
            // A card's frame is not kept between presents: clear the bars, scale the screen once.
            SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
            SDL_RenderClear(sdl.renderer);
            const SDL_Rect source{0, 0, screen_w, screen_h};
            const SDL_Rect target{sdl.view.x, sdl.view.y, sdl.view.w, sdl.view.h};
            SDL_RenderCopy(sdl.renderer, sdl.texture, &source, &target);
            SDL_RenderPresent(sdl.renderer);
        }
        const uint64_t credit = present_credit_us(now_us);
        sdl.credit_after_present_us = credit - std::min(credit, sdl.refresh_interval_us);
        sdl.last_present_us = now_us;
        ++sdl.presents;
        note_present();
        machine.first_frame_shown = true;
    }
    sdl.redraw_needed = false;
}

uint64_t sdl_us_until_present() {
    if (!sdl.started) return std::numeric_limits<uint64_t>::max();
    const uint64_t now = sdl_now_us();
    if (change_pending(now)) {
        const uint64_t credit = present_credit_us(now);
        return credit >= sdl.refresh_interval_us ? 0 : sdl.refresh_interval_us - credit;
    }
    return picture_us_until_blink(now);
}

void sdl_present() {
    if (!sdl.started) return;
    picture_follow_pointer(sdl.picture);
    sdl_update_system_cursor();
    if (sdl_us_until_present() != 0) return;
    sdl_render(sdl_now_us());
}

}  // namespace platform
