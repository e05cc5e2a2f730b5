// The SDL window: opening and closing it, and the lazy presentation of the shown page or the text
// screen, 4:3, letterboxed, with the mouse cursor and the blinking text cursor composited on top.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_mapping.h"
#include "platform/sdl/sdl_pointer.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

SdlState sdl;

namespace {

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

void draw_graphics() {
    const auto& page = machine.pages[std::clamp<int>(machine.shown_page, 0, 7)];
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) sdl.pixels[y * 640 + x] = ega_palette[page[y * 320 + x] & 0x0F];
    }
    if (!mouse_cursor_shown()) return;
    const uint32_t colour = ega_palette[machine.mouse_cursor_colour & 0x0F];
    const PointerImage& image = pointer_image(machine.mouse_cursor_shape);
    for (int row = 0; row < pointer_size; ++row) {
        const int y = sdl.pointer_y - image.hot_y + row;
        if (y < 0 || y >= 200) continue;
        for (int column = 0; column < pointer_size; ++column) {
            const int x = sdl.pointer_x - image.hot_x + column;
            if (x < 0 || x >= 320) continue;
            const uint16_t bit = static_cast<uint16_t>(0x8000 >> column);
            if ((image.outline[row] & bit) != 0) sdl.pixels[y * 640 + x] = ega_palette[0];
            if ((image.body[row] & bit) != 0) sdl.pixels[y * 640 + x] = colour;
        }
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

void draw_text(uint64_t now_us) {
    const bool blink_on = phase_on(now_us, blink_phase_us);
    const int cursor = cursor_cell(now_us);
    for (int cell = 0; cell < text_columns * text_rows; ++cell) {
        draw_cell(cell / text_columns, cell % text_columns, blink_on, cell == cursor);
    }
}

// The rows of cells redrawn when only the blinking changed: the rest of the texture stands.
struct RowSpan {
    int first = text_rows;
    int last = -1;
    void add(int cell) {
        first = std::min(first, cell / text_columns);
        last = std::max(last, cell / text_columns);
    }
};

RowSpan redraw_blinking(uint64_t now_us) {
    RowSpan span;
    const bool blink_on = phase_on(now_us, blink_phase_us);
    const int cursor = cursor_cell(now_us);
    auto redraw = [&](int cell) {
        if (cell < 0) return;
        draw_cell(cell / text_columns, cell % text_columns, blink_on, cell == cursor);
        span.add(cell);
    };
    redraw(sdl.shown_cursor_cell);
    redraw(cursor);
    if (blink_on != sdl.shown_blink_on) {
        for (int cell = 0; cell < text_columns * text_rows; ++cell) {
            if ((machine.text_attrs[cell] & 0x80) != 0) redraw(cell);
        }
    }
    return span;
}

// Scales source rows [first, end) into the view one row at a time, so that a row always lands on
// the same window rows whether it is drawn alone or with all the others.
void copy_rows(const SDL_Rect& source, const ViewRect& view, int first, int end) {
    for (int row = first; row < end; ++row) {
        const int top = view.y + row * view.h / source.h;
        const int bottom = view.y + (row + 1) * view.h / source.h;
        if (bottom == top) continue;  // a window shorter than the screen leaves rows out
        const SDL_Rect from{source.x, row, source.w, 1};
        const SDL_Rect to{view.x, top, view.w, bottom - top};
        SDL_RenderCopy(sdl.renderer, sdl.texture, &from, &to);
    }
}

// With the software renderer a graphics frame that only changed some rows (moving stars, a
// cycling highlight) is presented by scaling just those rows again; the rest of the window stands.
// The mouse cursor spans rows of its own, so while it is shown the whole frame is drawn.
bool present_changed_graphics_rows(const SDL_Rect& source, const ViewRect& view) {
    const auto& page = machine.pages[std::clamp<int>(machine.shown_page, 0, 7)];
    if (!sdl.keeps_frame || sdl.redraw_needed || !machine.graphics_mode || !sdl.shown_graphics ||
        mouse_cursor_shown() || sdl.shown_mouse || sdl.shown_page.size() != page.size()) {
        return false;
    }
    draw_graphics();
    int row = 0;
    while (row < 200) {
        auto differs = [&](int y) {
            return std::memcmp(&page[size_t(y) * 320], &sdl.shown_page[size_t(y) * 320], 320) != 0;
        };
        if (!differs(row)) {
            ++row;
            continue;
        }
        int end = row + 1;
        while (end < 200 && differs(end)) ++end;
        const SDL_Rect rows{0, row, 320, end - row};
        SDL_UpdateTexture(sdl.texture, &rows, &sdl.pixels[size_t(row) * 640], 640 * sizeof(uint32_t));
        copy_rows(source, view, row, end);
        row = end;
    }
    return true;
}

void remember_shown_page() {
    if (machine.graphics_mode && !mouse_cursor_shown()) {
        const auto& page = machine.pages[std::clamp<int>(machine.shown_page, 0, 7)];
        sdl.shown_page.assign(page.begin(), page.end());
    } else {
        sdl.shown_page.clear();
    }
}

void render(uint64_t now_us) {
    const int source_w = machine.graphics_mode ? 320 : 640;
    const int source_h = machine.graphics_mode ? 200 : 400;
    const SDL_Rect source{0, 0, source_w, source_h};
    int output_w = 0;
    int output_h = 0;
    SDL_GetRendererOutputSize(sdl.renderer, &output_w, &output_h);
    const ViewRect view = letterbox(output_w, output_h);
    const bool only_blinking = !machine.dirty && !sdl.redraw_needed && !machine.graphics_mode && !sdl.shown_graphics;
    if (present_changed_graphics_rows(source, view)) {
        remember_shown_page();
        SDL_RenderPresent(sdl.renderer);
        sdl.last_present_us = now_us;
        machine.dirty = false;
        return;
    }
    RowSpan span;
    if (only_blinking) {
        span = redraw_blinking(now_us);
        if (span.last >= span.first) {
            const SDL_Rect rows{0, span.first * 16, 640, (span.last - span.first + 1) * 16};
            SDL_UpdateTexture(sdl.texture, &rows, &sdl.pixels[size_t(rows.y) * 640], 640 * sizeof(uint32_t));
        }
    } else {
        if (machine.graphics_mode) {
            draw_graphics();
        } else {
            draw_text(now_us);
        }
        const SDL_Rect whole{0, 0, source_w, source_h};
        SDL_UpdateTexture(sdl.texture, &whole, sdl.pixels.data(), 640 * sizeof(uint32_t));
    }
    const SDL_Rect target{view.x, view.y, view.w, view.h};
    if (only_blinking && sdl.keeps_frame && span.last >= span.first) {
        // The software renderer keeps its frame: scaling the changed rows again is enough.
        copy_rows(source, view, span.first * 16, (span.last + 1) * 16);
    } else {
        if (view.w != output_w || view.h != output_h) {
            SDL_SetRenderDrawColor(sdl.renderer, 0, 0, 0, 255);
            SDL_RenderClear(sdl.renderer);  // the bars
        }
        if (sdl.keeps_frame) {
            copy_rows(source, view, 0, source_h);  // as the changed rows are redrawn later
        } else {
            SDL_RenderCopy(sdl.renderer, sdl.texture, &source, &target);
        }
    }
    remember_shown_page();
    SDL_RenderPresent(sdl.renderer);

    sdl.last_present_us = now_us;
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

// Ends the program with the report of what failed: SDL's reason, after the step when it is not
// the opening itself.
[[noreturn]] void display_failure(const char* step) {
    const std::string reason = step == nullptr ? std::string(SDL_GetError()) : std::string(step) + ": " + SDL_GetError();
    sdl_stop();
    fail("cannot open the display: " + reason);
}

}  // namespace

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

    int scale = 3;
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) == 0) scale = start_scale(desktop.w, desktop.h);
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) {
        sdl.refresh_interval_us = 1000000 / static_cast<uint64_t>(mode.refresh_rate);
    }

    const std::string title = machine.program_name.empty() ? std::string("zeb") : machine.program_name;
    sdl.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  320 * scale, 240 * scale, SDL_WINDOW_RESIZABLE);
    if (sdl.window == nullptr) display_failure("window");
    SDL_SetWindowMinimumSize(sdl.window, 320, 240);
    // No vsync: presenting never holds the program up; the interval check paces it instead.
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
    if (sdl.renderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && gl_drawn_by_processor()) {
        SDL_DestroyRenderer(sdl.renderer);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdl.renderer = nullptr;
        // The kit's programs start one another in their place: the next one goes straight to the
        // software renderer instead of making and dropping a GL context first (some 100 ms).
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    }
    if (sdl.renderer == nullptr) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
    if (sdl.renderer == nullptr) display_failure("renderer");
    SDL_RendererInfo info;
    sdl.keeps_frame = SDL_GetRendererInfo(sdl.renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 640, 400);
    if (sdl.texture == nullptr) display_failure("texture");
    SDL_StartTextInput();

    sdl.redraw_needed = true;
    sdl.last_present_us = 0;
    sdl_read_stick();
    render(sdl_now_us());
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
