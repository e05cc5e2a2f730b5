// The SDL window: opening and closing it, and the lazy presentation of the shown page or the text
// screen, 4:3, letterboxed, with the mouse cursor and the blinking text cursor composited on top.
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
#include "platform/sdl/sdl_mapping.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

SdlState sdl;

namespace {

using PageBuffer = std::array<uint8_t, 320 * 200>;

constexpr std::array<uint32_t, 16> ega_palette{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The text cursor flips every 8 frames of the 70 Hz text mode, blinking characters every 16.
constexpr uint64_t cursor_phase_us = 8 * 1000000 / 70;
constexpr uint64_t blink_phase_us = 16 * 1000000 / 70;

bool phase_on(uint64_t now_us, uint64_t phase_us) {
    return (now_us / phase_us) % 2 == 0;
}

uint64_t us_until_flip(uint64_t now_us, uint64_t phase_us) {
    return phase_us - now_us % phase_us;
}

bool mouse_cursor_shown() {
    return machine.graphics_mode && machine.mouse_started && machine.mouse_show_level >= 0;
}

bool text_cursor_blinks() {
    return !machine.graphics_mode && machine.cursor_visible;
}

bool text_has_blinking_cells() {
    if (machine.graphics_mode) return false;
    return std::any_of(machine.text_attrs.begin(), machine.text_attrs.end(),
                       [](uint8_t attr) { return (attr & 0x80) != 0; });
}

// The cell the text cursor stands on, or -1 while it is hidden or in its dark phase.
int cursor_cell(uint64_t now_us) {
    if (!text_cursor_blinks() || !phase_on(now_us, cursor_phase_us)) return -1;
    const int row = std::clamp<int>(machine.cursor_row, 1, text_rows) - 1;
    const int column = std::clamp<int>(machine.cursor_column, 1, text_columns) - 1;
    return row * text_columns + column;
}

// The kit's handler moves the drawn cursor with the mouse only while tracking is on; otherwise it
// stays where it was when it came into view.
void follow_pointer() {
    if (!mouse_cursor_shown()) return;
    if (machine.mouse_tracking || !sdl.shown_mouse) {
        sdl.pointer_x = machine.mouse_x;
        sdl.pointer_y = machine.mouse_y;
    }
}

// Whether the window would look different if presented now.
bool change_pending(uint64_t now_us) {
    if (machine.dirty || sdl.redraw_needed) return true;
    if (machine.graphics_mode != sdl.shown_graphics) return true;
    const bool mouse = mouse_cursor_shown();
    if (mouse != sdl.shown_mouse) return true;
    if (mouse && (sdl.pointer_x != sdl.shown_mouse_x || sdl.pointer_y != sdl.shown_mouse_y ||
                  machine.mouse_cursor_shape != sdl.shown_mouse_shape ||
                  machine.mouse_cursor_colour != sdl.shown_mouse_colour)) {
        return true;
    }
    if (!machine.graphics_mode && cursor_cell(now_us) != sdl.shown_cursor_cell) return true;
    if (text_has_blinking_cells() && phase_on(now_us, blink_phase_us) != sdl.shown_blink_on) return true;
    return false;
}

const PageBuffer& shown_page_pixels() {
    return machine.pages[size_t(std::clamp<int>(machine.shown_page, 0, 7))];
}

// The screen rows [top, top + 16) that a cursor drawn at y with the given hot spot covers.
bool pointer_covers(int row, int pointer_y, int hot_y) {
    const int top = pointer_y - hot_y;
    return row >= top && row < top + pointer_size;
}

// One graphics row in the palette, with the mouse cursor's part of it on top.
void convert_graphics_row(const PageBuffer& page, int y) {
    uint32_t* out = &sdl.pixels[size_t(y) * 640];
    const uint8_t* in = &page[size_t(y) * 320];
    for (int x = 0; x < 320; ++x) out[x] = ega_palette[in[x] & 0x0F];
    if (!mouse_cursor_shown()) return;
    const PointerImage& image = pointer_image(machine.mouse_cursor_shape);
    if (!pointer_covers(y, sdl.pointer_y, image.hot_y)) return;
    const int row = y - (sdl.pointer_y - image.hot_y);
    const uint32_t colour = ega_palette[machine.mouse_cursor_colour & 0x0F];
    for (int column = 0; column < pointer_size; ++column) {
        const int x = sdl.pointer_x - image.hot_x + column;
        if (x < 0 || x >= 320) continue;
        const uint16_t bit = static_cast<uint16_t>(0x8000 >> column);
        if ((image.outline[size_t(row)] & bit) != 0) out[x] = ega_palette[0];
        if ((image.body[size_t(row)] & bit) != 0) out[x] = colour;
    }
}

// Converts the graphics rows that differ from what the window shows: rows of the page that
// changed, and the rows the mouse cursor left or now covers.
void convert_changed_graphics(bool whole) {
    const auto& page = shown_page_pixels();
    const bool mouse = mouse_cursor_shown();
    const int new_hot_y = mouse ? pointer_image(machine.mouse_cursor_shape).hot_y : 0;
    const int old_hot_y = sdl.shown_mouse ? pointer_image(sdl.shown_mouse_shape).hot_y : 0;
    const bool pointer_changed = mouse != sdl.shown_mouse || sdl.pointer_x != sdl.shown_mouse_x ||
                                 sdl.pointer_y != sdl.shown_mouse_y ||
                                 machine.mouse_cursor_shape != sdl.shown_mouse_shape ||
                                 machine.mouse_cursor_colour != sdl.shown_mouse_colour;
    for (int y = 0; y < 200; ++y) {
        const size_t offset = size_t(y) * 320;
        bool changed = whole || std::memcmp(&page[offset], &sdl.shown_page[offset], 320) != 0;
        if (!changed && pointer_changed) {
            changed = (mouse && pointer_covers(y, sdl.pointer_y, new_hot_y)) ||
                      (sdl.shown_mouse && pointer_covers(y, sdl.shown_mouse_y, old_hot_y));
        }
        if (!changed) continue;
        convert_graphics_row(page, y);
        std::memcpy(&sdl.shown_page[offset], &page[offset], 320);
        sdl.row_changed[size_t(y)] = true;
    }
}

void draw_cell(int row, int column, bool blink_on, bool cursor_on) {
    const int cell = row * text_columns + column;
    const uint8_t attr = machine.text_attrs[cell];
    const uint32_t background = ega_palette[(attr >> 4) & 0x07];
    // Bit 7 blinks the character: it vanishes into its background half of the time.
    const bool hidden = (attr & 0x80) != 0 && !blink_on;
    const uint32_t foreground = hidden ? background : ega_palette[attr & 0x0F];
    const uint8_t* glyph = font_glyph(16, machine.text_chars[cell]);
    for (int y = 0; y < 16; ++y) {
        uint32_t* out = &sdl.pixels[(row * 16 + y) * 640 + column * 8];
        // The underline cursor of the 16-line cell: its two scan lines above the bottom one, in
        // the cell's own colour whether or not the character blinks.
        if (cursor_on && (y == 13 || y == 14)) {
            std::fill_n(out, 8, ega_palette[attr & 0x0F]);
            continue;
        }
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) != 0 ? foreground : background;
    }
}

// Draws the cells that differ from what the window shows: changed characters or colours, the
// blinking ones when their phase turned, and the cells the text cursor left and reached.
void convert_changed_text(uint64_t now_us, bool whole) {
    const bool blink_on = phase_on(now_us, blink_phase_us);
    const int cursor = cursor_cell(now_us);
    const bool blink_turned = blink_on != sdl.shown_blink_on;
    for (int cell = 0; cell < text_columns * text_rows; ++cell) {
        const uint8_t ch = machine.text_chars[size_t(cell)];
        const uint8_t attr = machine.text_attrs[size_t(cell)];
        bool redraw = whole || ch != sdl.shown_chars[size_t(cell)] || attr != sdl.shown_attrs[size_t(cell)] ||
                      (blink_turned && (attr & 0x80) != 0);
        if (cursor != sdl.shown_cursor_cell && (cell == cursor || cell == sdl.shown_cursor_cell)) redraw = true;
        if (!redraw) continue;
        const int row = cell / text_columns;
        draw_cell(row, cell % text_columns, blink_on, cell == cursor);
        sdl.shown_chars[size_t(cell)] = ch;
        sdl.shown_attrs[size_t(cell)] = attr;
        std::fill_n(&sdl.row_changed[size_t(row) * 16], 16, true);
    }
}

// The window rows a screen row lands on: always the same ones, whether it is drawn alone or with
// all the others, so a partial redraw matches a whole one.
int view_row(int row, int screen_h) {
    return row * sdl.view.h / screen_h;
}

// Whether the window surface takes the screen's 0xRRGGBB pixels as they are.
bool surface_takes_rgb(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    return f->BytesPerPixel == 4 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 && f->Bmask == 0x0000FF;
}

// Lays the view out for the window's size and the screen's width: the column map, and for a
// window surface of another pixel format room for the scaled rows before their conversion. Only a resize or a mode switch comes here.
bool lay_out(int output_w, int output_h, int screen_w) {
    sdl.output_w = output_w;
    sdl.output_h = output_h;
    sdl.view = letterbox(output_w, output_h);
    if (sdl.view.w <= 0 || sdl.view.h <= 0) return false;
    sdl.column_source.resize(size_t(sdl.view.w));
    for (int column = 0; column < screen_w; ++column) {
        const int left = column * sdl.view.w / screen_w;
        const int right = (column + 1) * sdl.view.w / screen_w;
        for (int x = left; x < right; ++x) sdl.column_source[size_t(x)] = column;
    }
    sdl.column_repeat = sdl.view.w % screen_w == 0 ? sdl.view.w / screen_w : 0;
    if (sdl.keeps_frame && !surface_takes_rgb(sdl.surface)) sdl.scaled.resize(size_t(sdl.view.w) * size_t(sdl.view.h));
    return true;
}

// Screen rows [first, end) onto the window. Without a graphics card they are scaled here, once,
// straight into the window's surface, and only their band is sent to the window system; with a
// card the screen texture takes them and the card scales.
void put_rows(int first, int end, int screen_h) {
    if (!sdl.keeps_frame) {
        const SDL_Rect rows{0, first, 640, end - first};
        SDL_UpdateTexture(sdl.texture, &rows, &sdl.pixels[size_t(first) * 640], 640 * sizeof(uint32_t));
        return;
    }
    const int top = view_row(first, screen_h);
    const int bottom = view_row(end, screen_h);
    if (bottom == top) return;  // a window shorter than the screen leaves rows out
    SDL_Surface* surface = sdl.surface;
    const bool direct = surface_takes_rgb(surface);
    // Either the surface's own rows at the view's place, or the band's rows to be converted.
    uint8_t* base = direct ? static_cast<uint8_t*>(surface->pixels) + size_t(sdl.view.y) * size_t(surface->pitch) +
                                 size_t(sdl.view.x) * 4
                           : reinterpret_cast<uint8_t*>(sdl.scaled.data());
    const size_t pitch = direct ? size_t(surface->pitch) : size_t(sdl.view.w) * 4;
    const size_t width = size_t(sdl.view.w);
    for (int row = first; row < end; ++row) {
        const int from = view_row(row, screen_h);
        const int to = view_row(row + 1, screen_h);
        if (to == from) continue;
        const uint32_t* in = &sdl.pixels[size_t(row) * 640];
        auto* out = reinterpret_cast<uint32_t*>(base + size_t(from) * pitch);
        if (sdl.column_repeat > 0) {
            // A whole number of window pixels to each screen pixel (the usual 3 or 4 times).
            const int repeat = sdl.column_repeat;
            uint32_t* o = out;
            for (size_t x = 0; x < width / size_t(repeat); ++x, o += repeat) std::fill_n(o, repeat, in[x]);
        } else {
            for (size_t x = 0; x < width; ++x) out[x] = in[sdl.column_source[x]];
        }
        for (int y = from + 1; y < to; ++y) std::memcpy(base + size_t(y) * pitch, out, width * 4);
    }
    if (!direct) {
        uint8_t* target = static_cast<uint8_t*>(surface->pixels) + size_t(sdl.view.y + top) * size_t(surface->pitch) +
                          size_t(sdl.view.x) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(sdl.view.w, bottom - top, SDL_PIXELFORMAT_RGB888, base + size_t(top) * pitch, int(pitch),
                          surface->format->format, target, surface->pitch);
    }
    if (sdl.band_count < sdl.bands.size()) {
        sdl.bands[sdl.band_count++] = SDL_Rect{sdl.view.x, sdl.view.y + top, sdl.view.w, bottom - top};
    }
}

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

void render(uint64_t now_us) {
    const int screen_w = machine.graphics_mode ? 320 : 640;
    const int screen_h = machine.graphics_mode ? 200 : 400;
    if (sdl.keeps_frame) {
        // The surface is made again after a resize: asked for at every present, it is the one there.
        sdl.surface = SDL_GetWindowSurface(sdl.window);
        if (sdl.surface == nullptr) return;
    }
    int output_w = 0;
    int output_h = 0;
    sdl_output_size(output_w, output_h);
    const bool whole = sdl.redraw_needed || machine.graphics_mode != sdl.shown_graphics ||
                       output_w != sdl.output_w || output_h != sdl.output_h;
    if (whole && !lay_out(output_w, output_h, screen_w)) return;  // nothing to draw into yet

    sdl.row_changed.fill(false);
    if (machine.graphics_mode) {
        convert_changed_graphics(whole);
    } else {
        convert_changed_text(now_us, whole);
    }
    const bool locked = sdl.keeps_frame && SDL_MUSTLOCK(sdl.surface) && SDL_LockSurface(sdl.surface) == 0;
    if (whole && sdl.keeps_frame) SDL_FillRect(sdl.surface, nullptr, 0);  // the bars
    sdl.band_count = 0;
    bool any = whole;
    for (int row = 0; row < screen_h;) {
        if (!sdl.row_changed[size_t(row)]) {
            ++row;
            continue;
        }
        int end = row + 1;
        while (end < screen_h && sdl.row_changed[size_t(end)]) ++end;
        put_rows(row, end, screen_h);
        any = true;
        row = end;
    }
    if (locked) SDL_UnlockSurface(sdl.surface);
    if (any) {
        if (sdl.keeps_frame) {
            // Only the changed bands go to the window system, unless everything was drawn.
            if (whole || sdl.band_count == sdl.bands.size()) {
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
        sdl.last_present_us = now_us;
    }
    sdl.redraw_needed = false;
    machine.dirty = false;
    sdl.shown_graphics = machine.graphics_mode;
    sdl.shown_mouse = mouse_cursor_shown();
    sdl.shown_mouse_x = sdl.pointer_x;
    sdl.shown_mouse_y = sdl.pointer_y;
    sdl.shown_mouse_shape = machine.mouse_cursor_shape;
    sdl.shown_mouse_colour = machine.mouse_cursor_colour;
    sdl.shown_cursor_cell = machine.graphics_mode ? -1 : cursor_cell(now_us);
    sdl.shown_blink_on = phase_on(now_us, blink_phase_us);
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

uint64_t sdl_us_until_present() {
    if (!sdl.started) return std::numeric_limits<uint64_t>::max();
    const uint64_t now = sdl_now_us();
    if (change_pending(now)) {
        const uint64_t since = now - sdl.last_present_us;
        return since >= sdl.refresh_interval_us ? 0 : sdl.refresh_interval_us - since;
    }
    uint64_t wait = std::numeric_limits<uint64_t>::max();
    if (text_cursor_blinks()) wait = std::min(wait, us_until_flip(now, cursor_phase_us));
    if (text_has_blinking_cells()) wait = std::min(wait, us_until_flip(now, blink_phase_us));
    return wait;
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // The sticks are read at every pump; left to SDL, an open stick would turn each wait for
    // events into polling every millisecond.
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) display_failure(nullptr);
    // With no window system SDL falls back to drawing into memory, where nobody could see the
    // program or answer it: only a driver asked for by name may do that.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetError("no window system (DISPLAY and WAYLAND_DISPLAY are not set)");
        display_failure(nullptr);
    }
    // Sticks are optional: without the subsystems the game port simply has none.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    sdl.started = true;
    sdl.pixels.assign(640 * 400, 0);
    sdl.shown_page.assign(320 * 200, 0);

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
        sdl.surface = SDL_GetWindowSurface(sdl.window);
        if (sdl.surface == nullptr) display_failure("window surface");
    } else {
        sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 400);
        if (sdl.texture == nullptr) display_failure("texture");
    }
    SDL_StartTextInput();

    sdl.redraw_needed = true;
    sdl.last_present_us = 0;
    sdl_read_stick();
    render(sdl_now_us());
    // The empty window shown at once does not hold back the program's first picture.
    sdl.last_present_us = 0;
}

void sdl_present() {
    if (!sdl.started) return;
    follow_pointer();
    sdl_update_system_cursor();
    if (sdl_us_until_present() != 0) return;
    render(sdl_now_us());
}

void sdl_stop() {
    if (!sdl.started && sdl.window == nullptr) return;
    sdl_close_stick();
    if (sdl.texture != nullptr) SDL_DestroyTexture(sdl.texture);
    if (sdl.renderer != nullptr) SDL_DestroyRenderer(sdl.renderer);
    if (sdl.window != nullptr) SDL_DestroyWindow(sdl.window);
    sdl = SdlState{};  // a later start begins afresh
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

}  // namespace platform
