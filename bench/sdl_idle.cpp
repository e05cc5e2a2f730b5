// The cost of waiting for a key in the SDL window: a program shows a screen and waits in wait_key
// for 10 seconds (a key is pushed from another thread at the end); prints the CPU it used.
// Usage: bench_sdl_idle [seconds] [text|graphics|mouse|stick|frames] (stick: a virtual joystick
// plugged in; frames: no key wait but a changed page shown every 100 ms, as the play does). SDL_VIDEODRIVER=dummy unless a DISPLAY is set.
#include <SDL2/SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/program.h"

namespace {

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    const std::string screen = argc > 2 ? argv[2] : "text";
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    if (std::getenv("ZEB_AUDIO") == nullptr) setenv("ZEB_AUDIO", "none", 1);
    platform::start_platform("bench_sdl_idle");

    if (screen == "text") {
        // The text screen with a visible cursor: the window redraws at every blink.
        platform::text_color(15, 1);
        platform::text_clear();
        platform::text_print_line("Waiting for a key.");
        platform::text_cursor(true);
    } else {
        platform::select_display(2);
        platform::set_display_mode(1);
        platform::set_color(14);
        platform::draw_box(10, 10, 309, 189, 1);
        if (screen == "mouse" && platform::mouse_start() >= 0) platform::mouse_show(1);
        if (screen == "stick") SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    }

    if (screen == "frames") {
        const auto wall_start = std::chrono::steady_clock::now();
        const double cpu_start = cpu_seconds();
        int frames = 0;
        while (std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count() < seconds) {
            platform::clear_page(int16_t(frames % 2 == 0 ? 1 : 4), 0);
            platform::draw_box(int16_t(frames % 300), 10, int16_t(frames % 300 + 19), 29, 2);
            platform::delay_ms(100);
            ++frames;
        }
        const double cpu = cpu_seconds() - cpu_start;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
        std::printf("frames, driver %s: %d frames in %.2f s, CPU %.3f s = %.2f%% of one core, %.2f ms a frame\n",
                    SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none", frames, wall, cpu,
                    100.0 * cpu / wall, 1000.0 * cpu / frames);
        platform::finish_platform();
        return 0;
    }

    std::thread presser([seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        SDL_PushEvent(&event);
    });
    const auto wall_start = std::chrono::steady_clock::now();
    const double cpu_start = cpu_seconds();
    const std::string key = platform::wait_key();
    const double cpu = cpu_seconds() - cpu_start;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    presser.join();

    std::printf("screen %s%s, driver %s: waited %.2f s for key %d, CPU %.3f s = %.2f%% of one core\n",
                screen.c_str(), platform::machine.stick_connected ? " (stick connected)" : "",
                SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none", wall,
                key.empty() ? -1 : int(uint8_t(key[0])), cpu, 100.0 * cpu / wall);
    platform::finish_platform();
    return 0;
}
