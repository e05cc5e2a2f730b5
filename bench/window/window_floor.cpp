// The floor under the window's figures, for sdl_window.sh: a bare SDL window of 960 x 720 on its
// window surface, without the GL framebuffer, that does nothing but change and send 30 small
// rectangles 10 times a second (as the title's stars do), sleeping in SDL_WaitEventTimeout between.
// It prints its share of a core over SECONDS (default 10), counted by the kernel for the process,
// after a second of settling. With "sleep" in place of the rectangles it only wakes 10 times a
// second. Usage: window_floor [rects|sleep] [SECONDS]
#include <SDL2/SDL.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double process_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const bool rects = argc < 2 || std::strcmp(argv[1], "sleep") != 0;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 960, 720, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr) {
        std::fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_UpdateWindowSurface(window);
    SDL_Event event;
    for (int frame = 0;; ++frame) {
        static double start_cpu = 0;
        static Uint32 start_ms = 0;
        if (frame == 10) {
            start_cpu = process_cpu_ms();
            start_ms = SDL_GetTicks();
        }
        if (frame == 10 + seconds * 10) {
            const double share = 100.0 * (process_cpu_ms() - start_cpu) / double(SDL_GetTicks() - start_ms);
            std::printf("%.3f\n", share);
            break;
        }
        const Uint32 due = SDL_GetTicks() + 100;
        if (rects) {
            SDL_Rect changed[30];
            for (int k = 0; k < 30; ++k) {
                changed[k] = SDL_Rect{(k * 97 + frame * 13) % 900, (k * 23) % 700, 6, 4};
                SDL_FillRect(surface, &changed[k], (frame & 1) != 0 ? 0xFFFFFF : 0);
            }
            SDL_UpdateWindowSurfaceRects(window, changed, 30);
        }
        for (Uint32 now = SDL_GetTicks(); now < due; now = SDL_GetTicks()) SDL_WaitEventTimeout(&event, int(due - now));
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
