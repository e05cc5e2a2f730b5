// The SDL window: opening and closing it, its size as the window system has it, full screen and
// the system pointer. What it shows is drawn by sdl_picture.cpp and presented by sdl_present.cpp.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>

#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_compose.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_mapping.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/sdl_x11_frame.h"

namespace platform {

SdlState sdl;

namespace {

// The size of the window on an X server, asked of the server itself; false elsewhere. The call
// is taken from the X library SDL has loaded, so nothing more is linked.
bool x11_window_size(int& w, int& h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdl.window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    static void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return false;
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    static const auto get_attributes = reinterpret_cast<GetAttributes>(dlsym(x11, "XGetWindowAttributes"));
    if (get_attributes == nullptr) return false;
    XWindowAttributes attributes{};
    if (get_attributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return false;
    w = attributes.width;
    h = attributes.height;
    return true;
}

// Whether the renderer is OpenGL rasterised in software (no graphics card, a virtual X server):
// there one scaled copy a frame costs several times what SDL's own software renderer takes.
bool gl_drawn_by_processor() {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl.renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr) return false;
    constexpr unsigned int gl_renderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(get_string(gl_renderer));
    if (name == nullptr) return false;
    const std::string renderer = name;
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (renderer.find(software) != std::string::npos) return true;
    }
    return false;
}

// The window's first title: the name of the directory the program works in (the game's), or the
// program's own name at the root.
std::string directory_title() {
    std::error_code error;
    const std::string directory = std::filesystem::current_path(error).filename().string();
    if (!error && !directory.empty()) return directory;
    return machine.program_name.empty() ? std::string("zeb") : machine.program_name;
}

// Ends the program with the report of what failed: SDL's reason, after the step when it is not
// the opening itself.
[[noreturn]] void display_failure(const char* step) {
    const std::string reason = step == nullptr ? std::string(SDL_GetError()) : std::string(step) + ": " + SDL_GetError();
    sdl_stop();
    fail("cannot open the display: " + reason);
}

}  // namespace

bool render_node_present(const char* directory) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    }
    return false;
}

void sdl_set_title(const std::string& title) {
    if (sdl.window != nullptr && !title.empty()) SDL_SetWindowTitle(sdl.window, title.c_str());
}

void sdl_output_size(int& w, int& h) {
    if (sdl.keeps_frame) {
        w = sdl.surface != nullptr ? sdl.surface->w : 0;
        h = sdl.surface != nullptr ? sdl.surface->h : 0;
    } else {
        SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
    }
    if (sdl.size_unsure) {
        sdl.size_unsure = false;
        sdl.real_w = 0;
        sdl.real_h = 0;
        int real_w = 0;
        int real_h = 0;
        int window_w = 0;
        int window_h = 0;
        SDL_GetWindowSize(sdl.window, &window_w, &window_h);
        // Only a window smaller than SDL believes is taken in (window and drawable sizes agree on
        // X, where this is asked).
        if (x11_window_size(real_w, real_h) && (real_w < window_w || real_h < window_h)) {
            sdl.real_w = real_w;
            sdl.real_h = real_h;
        }
    }
    if (sdl.real_w > 0) {
        w = std::min(w, sdl.real_w);
        h = std::min(h, sdl.real_h);
    }
}

uint64_t sdl_now_us() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void sdl_toggle_fullscreen() {
    sdl.fullscreen = !sdl.fullscreen;
    SDL_SetWindowFullscreen(sdl.window, sdl.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    sdl.redraw_needed = true;
    sdl.size_unsure = true;
}

void sdl_update_system_cursor() {
    // The program's own cursor stands in for the system's while it owns the mouse in graphics.
    const bool hide = machine.mouse_started && machine.graphics_mode;
    if (hide == sdl.system_cursor_hidden) return;
    SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
    sdl.system_cursor_hidden = hide;
}

void sdl_start() {
    if (!sdl_library_load()) fail("cannot open the display: " + sdl_library_failure());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The sticks are read at every pump; left to SDL, an open stick would turn each wait for
    // events into polling every millisecond.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // What the drivers SDL tries say on the way is passed on only when a window system is found;
    // otherwise our report alone says why there is none.
    HeldErrors held = hold_standard_error();
    // SDL asks the session's message bus for its screen-saver and input-method services. Without
    // a session bus the bus library would start one for the X display (or fork to try, some 6 ms
    // before the window opens); the kit needs none of its own, so there it is told none is there.
    const bool no_session_bus = std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr;
    if (no_session_bus) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    bool video_started = false;
    {
        const TrimmedCompose compose;  // read by the keyboard's input method as the video starts
        video_started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (no_session_bus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    // With no window system SDL falls back to drawing into memory, where nobody could see the
    // program or answer it: only a driver asked for by name may do that.
    // (Asked only of a started subsystem: asking a failed one would overwrite SDL's reason.)
    const char* const current = video_started ? SDL_GetCurrentVideoDriver() : nullptr;
    const std::string driver = current != nullptr ? current : "";
    const bool memory_only = (driver == "offscreen" || driver == "dummy") && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr;
    release_standard_error(held, video_started && !memory_only);
    if (!video_started) display_failure(nullptr);
    if (memory_only) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Set but unanswered (a server that is gone) says so, rather than that nothing is set.
        const char* x_display = std::getenv("DISPLAY");
        const char* wayland_display = std::getenv("WAYLAND_DISPLAY");
        const auto shown = [](const char* value) { return value != nullptr ? std::string(value) : std::string(); };
        if (shown(x_display).empty() && shown(wayland_display).empty()) {
            SDL_SetError("no window system (DISPLAY and WAYLAND_DISPLAY are not set)");
        } else {
            SDL_SetError("no window system answers (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\")",
                         shown(x_display).c_str(), shown(wayland_display).c_str());
        }
        display_failure(nullptr);
    }
    // The sticks' subsystems open once the first picture is shown (sdl_input.cpp).
    sdl.started = true;
    sdl.started_us = sdl_now_us();
    machine.window_open = true;

    int scale = 3;
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) == 0) scale = start_scale(desktop.w, desktop.h);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
        sdl.refresh_interval_us = 1000000 / static_cast<uint64_t>(mode.refresh_rate);
    }

    sdl.window = SDL_CreateWindow(directory_title().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  320 * scale, 240 * scale, SDL_WINDOW_RESIZABLE);
    if (sdl.window == nullptr) display_failure("window");
    SDL_SetWindowMinimumSize(sdl.window, 320, 240);
    // No vsync: presenting never holds the program up; the interval check paces it instead.
    const char* named_driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool processor_named = named_driver != nullptr && std::strcmp(named_driver, "software") == 0;
    if (processor_named || (named_driver == nullptr && !render_node_present("/dev/dri"))) {
        // No graphics card: the window's own surface, without creating an OpenGL renderer first
        // (its start-up, threads and memory are the costly part of drawing OpenGL by processor).
        sdl.keeps_frame = true;
    } else {
        sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
        // A card that the window system does not let OpenGL use (a virtual X server, a remote one).
        if (sdl.renderer != nullptr && named_driver == nullptr && gl_drawn_by_processor()) {
            SDL_DestroyRenderer(sdl.renderer);
            sdl.renderer = nullptr;
            sdl.keeps_frame = true;
            // The kit's programs start one another in their place: the next one goes straight to
            // drawing by processor instead of making and dropping a GL context first (some 100 ms).
            setenv("SDL_RENDER_DRIVER", "software", 0);
        }
        if (sdl.renderer == nullptr && !sdl.keeps_frame) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
        if (sdl.renderer == nullptr && !sdl.keeps_frame) display_failure("renderer");
    }
    if (sdl.keeps_frame) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl.surface = x11_frame_start() ? x11_frame_surface() : SDL_GetWindowSurface(sdl.window);
        if (sdl.surface == nullptr) display_failure("window surface");
    } else {
        sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 400);
        if (sdl.texture == nullptr) display_failure("texture");
    }
    SDL_StartTextInput();

    sdl.redraw_needed = true;
    sdl.last_present_us = 0;
    // An empty window is shown at once; on an X server its background already shows it black.
    if (sdl.x11_frame == nullptr) sdl_render(sdl_now_us());
    // The empty window shown at once does not hold back the program's first picture, nor does
    // it count as that picture.
    sdl.last_present_us = 0;
    sdl.presents = 0;
    machine.first_frame_shown = false;
}

void sdl_stop() {
    if (!sdl.started && sdl.window == nullptr) return;
    sdl_close_stick();
    x11_frame_stop();
    if (sdl.texture != nullptr) SDL_DestroyTexture(sdl.texture);
    if (sdl.renderer != nullptr) SDL_DestroyRenderer(sdl.renderer);
    if (sdl.window != nullptr) SDL_DestroyWindow(sdl.window);
    if (sdl.frames_log != nullptr) std::fclose(sdl.frames_log);
    const bool sticks = sdl.sticks_open;
    sdl = SdlState{};  // a later start begins afresh
    machine.window_open = false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | (sticks ? SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER : 0));
}

}  // namespace platform
