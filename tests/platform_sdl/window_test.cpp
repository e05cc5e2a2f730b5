// The SDL window on SDL's dummy video driver: what it shows of the pages and the text screen, that
// it redraws only on a change, the composited mouse cursor, and events taken into the machine.
#include <gtest/gtest.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/gameport.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_mapping.h"
#include "platform/sdl/sdl_state.h"
#include "support/private_x_server.h"

// The X headers' names that the test framework's own use.
#undef None
#undef Bool
#undef Status

namespace platform {
namespace {

using namespace std::string_literals;

constexpr uint32_t palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// What the window shows, read back from the renderer.
struct Shot {
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFF; }
};

// What the window shows: the renderer's output, or without one the window's surface.
// On an X server the window's own frame is sent to the server: what it shows is asked of it.
bool read_x11_window(Shot& shot) {
    if (sdl.x11_frame == nullptr) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdl.window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return false;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (x11 == nullptr) return false;
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    using Sync = int (*)(Display*, int);
    const auto get_attributes = reinterpret_cast<GetAttributes>(dlsym(x11, "XGetWindowAttributes"));
    const auto get_image = reinterpret_cast<GetImage>(dlsym(x11, "XGetImage"));
    const auto sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
    if (get_attributes == nullptr || get_image == nullptr || sync == nullptr) return false;
    Display* display = info.info.x11.display;
    sync(display, False);
    XWindowAttributes attributes{};
    if (get_attributes(display, info.info.x11.window, &attributes) == 0) return false;
    XImage* image = get_image(display, info.info.x11.window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              ~0UL, ZPixmap);
    if (image == nullptr) return false;
    shot.w = attributes.width;
    shot.h = attributes.height;
    shot.pixels.resize(size_t(shot.w) * size_t(shot.h));
    for (int y = 0; y < shot.h; ++y) {
        std::memcpy(&shot.pixels[size_t(y) * size_t(shot.w)], image->data + size_t(y) * size_t(image->bytes_per_line),
                    size_t(shot.w) * 4);
    }
    image->f.destroy_image(image);
    return true;
}

Shot read_window() {
    Shot shot;
    if (read_x11_window(shot)) return shot;
    if (sdl.renderer == nullptr) {
        SDL_Surface* surface = SDL_GetWindowSurface(sdl.window);
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        if (surface == nullptr) return shot;
        shot.w = surface->w;
        shot.h = surface->h;
        shot.pixels.resize(size_t(shot.w) * size_t(shot.h));
        EXPECT_EQ(SDL_ConvertPixels(shot.w, shot.h, surface->format->format, surface->pixels, surface->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, shot.pixels.data(), shot.w * 4),
                  0)
            << SDL_GetError();
        return shot;
    }
    SDL_GetRendererOutputSize(sdl.renderer, &shot.w, &shot.h);
    shot.pixels.resize(size_t(shot.w) * size_t(shot.h));
    EXPECT_EQ(SDL_RenderReadPixels(sdl.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot.pixels.data(),
                                   shot.w * 4),
              0)
        << SDL_GetError();
    return shot;
}

// The window pixel at the middle of screen pixel (x, y) of a screen of width by height pixels.
uint32_t screen_pixel(const Shot& shot, int x, int y, int width = 320, int height = 200) {
    const ViewRect view = letterbox(shot.w, shot.h);
    return shot.at(view.x + (2 * x + 1) * view.w / (2 * width), view.y + (2 * y + 1) * view.h / (2 * height));
}

// Lets the refresh interval pass so that the next presentation may draw.
void next_refresh() { std::this_thread::sleep_for(std::chrono::milliseconds(40)); }

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        machine = Machine{};
        machine.program_name = "zebtest";
        machine.settings.video = Backend::sdl;
        machine.settings.clock = ClockKind::virtual_clock;
    }
    void TearDown() override { sdl_stop(); }

    void start_graphics(int page, uint8_t (*colour)(int x, int y)) {
        machine.graphics_mode = true;
        machine.shown_page = int16_t(page);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) machine.pages[page][y * 320 + x] = colour(x, y);
        }
        machine.dirty = true;
        sdl_start();
        ASSERT_NE(sdl.window, nullptr);
    }

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    static SDL_Event key_down(SDL_Keycode sym, SDL_Scancode scancode, uint16_t modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        event.key.keysym.scancode = scancode;
        event.key.keysym.mod = modifiers;
        return event;
    }

    static SDL_Event text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
        return event;
    }

    static SDL_Event mouse_button(Uint32 type, uint8_t button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
};

uint8_t stripes(int x, int y) { return uint8_t((x / 7 + y / 5) % 16); }
uint8_t blue(int, int) { return 1; }

TEST(WindowDeathTest, ADisplayThatCannotOpenIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            machine = Machine{};
            machine.program_name = "zebtest";
            sdl_start();
        },
        ::testing::ExitedWithCode(1), "^zebtest: cannot open the display: .*no-such-driver");
}

TEST(WindowDeathTest, NoWindowSystemIsReportedNotHiddenInMemory) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only where SDL, left to itself without a window system, would draw into memory.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    const std::string fallback = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (fallback != "offscreen" && fallback != "dummy") GTEST_SKIP() << "a real display: " << fallback;
    EXPECT_EXIT(
        {
            machine = Machine{};
            machine.program_name = "zebtest";
            sdl_start();
        },
        ::testing::ExitedWithCode(1), "zebtest: cannot open the display: no window system");
}

TEST_F(Window, OpensTitledAt960By720OrSmaller) {
    start_graphics(0, blue);
    // Named after the directory it works in (the game's) until the program names it.
    EXPECT_EQ(SDL_GetWindowTitle(sdl.window), std::filesystem::current_path().filename().string());
    sdl_set_title("VESPER");
    EXPECT_STREQ(SDL_GetWindowTitle(sdl.window), "VESPER");
    sdl_set_title("");
    EXPECT_STREQ(SDL_GetWindowTitle(sdl.window), "VESPER");
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl.window, &w, &h);
    SDL_Rect desktop;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &desktop), 0);
    const int scale = start_scale(desktop.w, desktop.h);
    EXPECT_EQ(w, 320 * scale);
    EXPECT_EQ(h, 240 * scale);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_RESIZABLE);
}

TEST_F(Window, ShowsTheShownPageScaledTo4By3) {
    start_graphics(3, stripes);
    machine.pages[0].fill(9);  // another page never shows
    Shot shot = read_window();
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(screen_pixel(shot, x, y), palette[stripes(x, y)]) << x << "," << y;
        }
    }
    // Only the low four bits of a page byte are colour.
    machine.pages[3][0] = 0xF4;
    machine.dirty = true;
    next_refresh();
    sdl_present();
    EXPECT_EQ(screen_pixel(read_window(), 0, 0), palette[4]);
}

TEST_F(Window, LetterboxesAWideWindowWithBlackBars) {
    start_graphics(0, blue);
    SDL_SetWindowSize(sdl.window, 1200, 720);
    sdl_pump();
    next_refresh();
    sdl_present();  // the resize alone redraws
    Shot shot = read_window();
    ASSERT_EQ(shot.w, 1200);
    ASSERT_EQ(shot.h, 720);
    EXPECT_EQ(shot.at(0, 360), 0u);
    EXPECT_EQ(shot.at(119, 0), 0u);
    EXPECT_EQ(shot.at(120, 0), palette[1]);
    EXPECT_EQ(shot.at(1079, 719), palette[1]);
    EXPECT_EQ(shot.at(1080, 719), 0u);
    EXPECT_EQ(shot.at(1199, 100), 0u);
}

TEST_F(Window, RedrawsOnlyWhenSomethingChanged) {
    start_graphics(0, blue);
    // A page written without marking the screen changed is not redrawn...
    machine.pages[0][100 * 320 + 160] = 14;
    next_refresh();
    sdl_present();
    EXPECT_EQ(screen_pixel(read_window(), 160, 100), palette[1]);
    // ...until something marks it.
    machine.dirty = true;
    sdl_present();
    EXPECT_EQ(screen_pixel(read_window(), 160, 100), palette[14]);
    EXPECT_FALSE(machine.dirty);
    // Switching the shown page is a change the backend sees.
    machine.pages[5].fill(2);
    machine.shown_page = 5;
    machine.dirty = true;
    next_refresh();
    sdl_present();
    EXPECT_EQ(screen_pixel(read_window(), 10, 10), palette[2]);
}

TEST_F(Window, CompositesTheMouseCursorWithoutTouchingThePage) {
    start_graphics(0, blue);
    machine.mouse_started = true;
    machine.mouse_show_level = 0;
    machine.mouse_tracking = true;
    machine.mouse_x = 100;
    machine.mouse_y = 50;
    machine.mouse_cursor_shape = 0;
    machine.mouse_cursor_colour = 12;
    const auto page_before = machine.pages[0];
    next_refresh();
    sdl_present();
    // The arrow's hot spot is its tip; its body runs down and to the right of it.
    Shot shot = read_window();
    EXPECT_EQ(screen_pixel(shot, 101, 53), palette[12]);
    EXPECT_EQ(screen_pixel(shot, 99, 53), palette[1]);
    EXPECT_EQ(machine.pages[0], page_before);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    // Moving it redraws without the page being marked changed.
    machine.mouse_x = 200;
    next_refresh();
    sdl_present();
    shot = read_window();
    EXPECT_EQ(screen_pixel(shot, 101, 53), palette[1]);
    EXPECT_EQ(screen_pixel(shot, 201, 53), palette[12]);

    // Without tracking the drawn cursor stays put while the mouse moves on.
    machine.mouse_tracking = false;
    machine.mouse_x = 250;
    next_refresh();
    sdl_present();
    shot = read_window();
    EXPECT_EQ(screen_pixel(shot, 201, 53), palette[12]);
    EXPECT_EQ(screen_pixel(shot, 251, 53), palette[1]);

    // Hidden (one hide more than shows), it is gone; the system pointer stays hidden meanwhile.
    machine.mouse_show_level = -1;
    next_refresh();
    sdl_present();
    EXPECT_EQ(screen_pixel(read_window(), 201, 53), palette[1]);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    // Shown again, it appears where the mouse now is.
    machine.mouse_show_level = 0;
    next_refresh();
    sdl_present();
    EXPECT_EQ(screen_pixel(read_window(), 251, 53), palette[12]);
    machine.mouse_show_level = -1;

    // Without the program's mouse the system pointer is back.
    machine.mouse_started = false;
    sdl_present();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(Window, ShowsTheTextScreenWithTheFontAndAttributes) {
    machine.graphics_mode = false;
    machine.text_chars.fill(' ');
    machine.text_attrs.fill(0x07);
    const char* hello = "Hello";
    for (int i = 0; i < 5; ++i) {
        machine.text_chars[2 * 80 + 10 + i] = uint8_t(hello[i]);
        machine.text_attrs[2 * 80 + 10 + i] = 0x1E;  // yellow on blue
    }
    machine.text_chars[24 * 80 + 79] = 0xDB;  // a full block in the last cell
    machine.text_attrs[24 * 80 + 79] = 0x4A;
    machine.text_chars[3 * 80] = 0xDD;  // the left half block: the glyph's first bit is its left
    machine.text_attrs[3 * 80] = 0x6E;
    machine.cursor_visible = false;
    machine.dirty = true;
    sdl_start();
    Shot shot = read_window();
    for (int i = 0; i < 5; ++i) {
        const uint8_t* glyph = font_glyph(16, uint8_t(hello[i]));
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool ink = (glyph[y] & (0x80 >> x)) != 0;
                ASSERT_EQ(screen_pixel(shot, (10 + i) * 8 + x, 2 * 16 + y, 640, 400), ink ? palette[14] : palette[1])
                    << hello[i] << " " << x << "," << y;
            }
        }
    }
    EXPECT_EQ(screen_pixel(shot, 639, 399, 640, 400), palette[10]);
    EXPECT_EQ(screen_pixel(shot, 0, 3 * 16 + 8, 640, 400), palette[14]);
    EXPECT_EQ(screen_pixel(shot, 7, 3 * 16 + 8, 640, 400), palette[6]);
    EXPECT_EQ(screen_pixel(shot, 0, 0, 640, 400), palette[0]);
}

TEST_F(Window, BlinksTheTextCursorAtItsPlace) {
    machine.graphics_mode = false;
    machine.text_chars.fill(' ');
    machine.text_attrs.fill(0x1F);
    machine.cursor_row = 5;
    machine.cursor_column = 20;
    machine.cursor_visible = true;
    // A blinking character (bit 7) on red: the background takes three bits only.
    machine.text_chars[10 * 80 + 40] = 0xDB;
    machine.text_attrs[10 * 80 + 40] = 0xCA;
    sdl_start();
    // Over about a second the cursor's two scan lines and the blinking character show and vanish,
    // with nothing marked changed.
    bool cursor_on = false, cursor_off = false, character_on = false, character_off = false;
    for (int i = 0; i < 60 && !(cursor_on && cursor_off && character_on && character_off); ++i) {
        sdl_sleep(20, false);
        const Shot shot = read_window();
        const uint32_t underline = screen_pixel(shot, 19 * 8 + 3, 4 * 16 + 13, 640, 400);
        EXPECT_EQ(screen_pixel(shot, 19 * 8 + 3, 4 * 16 + 15, 640, 400), palette[1]);
        EXPECT_EQ(screen_pixel(shot, 18 * 8 + 3, 4 * 16 + 13, 640, 400), palette[1]);
        if (underline == palette[15]) cursor_on = true;
        if (underline == palette[1]) cursor_off = true;
        const uint32_t block = screen_pixel(shot, 40 * 8 + 4, 10 * 16 + 8, 640, 400);
        if (block == palette[10]) character_on = true;
        if (block == palette[4]) character_off = true;
    }
    EXPECT_TRUE(cursor_on);
    EXPECT_TRUE(cursor_off);
    EXPECT_TRUE(character_on);
    EXPECT_TRUE(character_off);
}

TEST_F(Window, ABlinkRedrawMatchesAWholeRedraw) {
    machine.graphics_mode = false;
    for (size_t i = 0; i < machine.text_chars.size(); ++i) {
        machine.text_chars[i] = uint8_t('A' + i % 26);
        machine.text_attrs[i] = uint8_t(i % 7 == 0 ? 0x9E : 0x17);  // some cells blink
    }
    machine.cursor_row = 12;
    machine.cursor_column = 33;
    machine.cursor_visible = true;
    sdl_start();
    for (const auto& [w, h] : {std::pair{960, 720}, {1001, 703}, {700, 911}, {333, 241}}) {
        SDL_SetWindowSize(sdl.window, w, h);
        sdl_pump();
        bool compared = false;
        for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
            // Wait for a blink to be drawn on its own, then draw everything at the same phase.
            const int cell = sdl.picture.shown_cursor_cell;
            for (int i = 0; i < 100 && sdl.picture.shown_cursor_cell == cell; ++i) sdl_sleep(2, false);
            const Shot blink = read_window();
            const int blink_cell = sdl.picture.shown_cursor_cell;
            const bool blink_on = sdl.picture.shown_blink_on;
            machine.dirty = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            sdl_present();
            if (sdl.picture.shown_cursor_cell != blink_cell || sdl.picture.shown_blink_on != blink_on) continue;
            const Shot whole = read_window();
            ASSERT_EQ(blink.w, whole.w);
            ASSERT_EQ(blink.h, whole.h);
            size_t differing = 0;
            for (size_t i = 0; i < whole.pixels.size(); ++i) differing += blink.pixels[i] != whole.pixels[i];
            EXPECT_EQ(differing, 0u) << w << "x" << h;
            compared = true;
        }
        EXPECT_TRUE(compared) << w << "x" << h;
    }
}

// A frame that changed a few scattered pixels is presented by redrawing only the spans of the rows
// that changed; the window must then look exactly as a whole redraw of the same page would, at any
// window size.
TEST_F(Window, AChangedRowsRedrawMatchesAWholeRedraw) {
    start_graphics(0, [](int x, int y) { return uint8_t((x / 7 + y / 5) % 16); });
    for (const auto& [w, h] : {std::pair{960, 720}, {1001, 703}, {700, 911}, {333, 241}}) {
        SDL_SetWindowSize(sdl.window, w, h);
        sdl_pump();
        machine.dirty = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sdl_present();
        // Stars moved and a highlight cycled: rows 0, 57, 58, 120 and 199 change.
        auto& page = machine.pages[0];
        for (int y : {0, 57, 58, 120, 199}) page[size_t(y) * 320 + size_t(y % 320)] ^= 0x0F;
        page[size_t(120) * 320 + 319] = 14;
        machine.dirty = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sdl_present();
        if (sdl.keeps_frame) {
            // Only the changed spans of those rows went to the window system, not the rows whole.
            long area = 0;
            for (size_t i = 0; i < sdl.band_count; ++i) area += long(sdl.bands[i].w) * sdl.bands[i].h;
            EXPECT_GT(area, 0);
            EXPECT_LT(area, long(w) * h / 50) << w << "x" << h;
        }
        const Shot rows = read_window();
        sdl.redraw_needed = true;  // the next present draws everything
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sdl_present();
        const Shot whole = read_window();
        ASSERT_EQ(rows.w, whole.w);
        ASSERT_EQ(rows.h, whole.h);
        size_t differing = 0;
        for (size_t i = 0; i < whole.pixels.size(); ++i) differing += rows.pixels[i] != whole.pixels[i];
        EXPECT_EQ(differing, 0u) << w << "x" << h;
        if (w >= 640) {
            EXPECT_EQ(screen_pixel(whole, 319, 120), palette[14]) << w << "x" << h;
        }
    }
}

TEST_F(Window, TakesKeysIntoTheBuffer) {
    start_graphics(0, blue);
    push(key_down(SDLK_UP, SDL_SCANCODE_UP));
    push(key_down(SDLK_a, SDL_SCANCODE_A));  // its character comes as text
    push(text("a"));
    push(key_down(SDLK_e, SDL_SCANCODE_E));
    push(text("\xC3\xA9"));
    push(key_down(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM));
    push(text("8"));  // the keypad's own text: already given
    push(key_down(SDLK_KP_5, SDL_SCANCODE_KP_5));
    push(key_down(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT));  // full screen, no key
    push(key_down(SDLK_RETURN, SDL_SCANCODE_RETURN));
    push(key_down(SDLK_F10, SDL_SCANCODE_F10));
    sdl_pump();
    const std::deque<std::string> expected{"\0H"s, "a", "\x82", "8", "\0L"s, "\r", "\0D"s};
    EXPECT_EQ(machine.keys, expected);
    EXPECT_TRUE(sdl.fullscreen);
    EXPECT_TRUE(SDL_GetWindowFlags(sdl.window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    push(key_down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT));
    sdl_pump();
    EXPECT_FALSE(sdl.fullscreen);
    EXPECT_EQ(machine.keys.size(), expected.size());
}

// Ctrl with a letter reaches the program as its control character (no text input comes for it),
// Ctrl with the grey PgUp as the BIOS's code.
TEST_F(Window, CtrlWithALetterGivesItsControlCharacter) {
    start_graphics(0, blue);
    push(key_down(SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL));
    push(key_down(SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL | KMOD_LSHIFT));
    push(key_down(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL));
    sdl_pump();
    const std::deque<std::string> expected{"\x1a", "\x03", "\0\x84"s};
    EXPECT_EQ(machine.keys, expected);
}

// Keys repeat as the BIOS repeated them, whatever the desktop's rate: the window system's repeats
// are dropped, the key pressed last repeats 10.9 times a second after half a second, the buffer
// keeps 16 keys, and letting go stops it.
TEST_F(Window, KeysRepeatAtTheBiosRateIntoSixteenPlaces) {
    start_graphics(0, blue);
    using namespace std::chrono;
    auto hold_for = [](milliseconds held, auto start) {
        while (steady_clock::now() - start < held) {
            std::this_thread::sleep_for(milliseconds(5));
            sdl_pump();
        }
    };
    auto key_up = [](SDL_Keycode sym, SDL_Scancode scancode) {
        SDL_Event event = key_down(sym, scancode);
        event.type = SDL_KEYUP;
        return event;
    };

    // Down held for one second, with a burst of the window system's own repeats at once.
    auto pressed = steady_clock::now();
    push(key_down(SDLK_DOWN, SDL_SCANCODE_DOWN));
    for (int i = 0; i < 20; ++i) {
        SDL_Event repeat = key_down(SDLK_DOWN, SDL_SCANCODE_DOWN);
        repeat.key.repeat = 1;
        push(repeat);
    }
    sdl_pump();
    EXPECT_EQ(machine.keys.size(), 1u) << "the window system's repeats are not ours";
    hold_for(milliseconds(1000), pressed);
    // The press, then repeats at 0.5 s + k * 91.7 ms: six of them within the second.
    EXPECT_GE(machine.keys.size(), 6u);
    EXPECT_LE(machine.keys.size(), 8u);
    for (const auto& k : machine.keys) EXPECT_EQ(k, "\0P"s);

    // Held on, the buffer fills to 16 and no further.
    hold_for(milliseconds(2600), pressed);
    EXPECT_EQ(machine.keys.size(), 16u);

    // Let go: nothing more comes.
    machine.keys.clear();
    push(key_up(SDLK_DOWN, SDL_SCANCODE_DOWN));
    sdl_pump();
    hold_for(milliseconds(300), steady_clock::now());
    EXPECT_TRUE(machine.keys.empty());

    // A letter repeats its text; the text input of a window-system repeat is dropped.
    pressed = steady_clock::now();
    push(key_down(SDLK_a, SDL_SCANCODE_A));
    push(text("a"));
    SDL_Event repeat = key_down(SDLK_a, SDL_SCANCODE_A);
    repeat.key.repeat = 1;
    push(repeat);
    push(text("a"));
    sdl_pump();
    EXPECT_EQ(machine.keys, std::deque<std::string>{"a"});
    hold_for(milliseconds(700), pressed);
    EXPECT_GE(machine.keys.size(), 2u);
    EXPECT_LE(machine.keys.size(), 4u);
    for (const auto& k : machine.keys) EXPECT_EQ(k, "a");

    // Another key pressed takes the repeat over, as a PC keyboard's did.
    machine.keys.clear();
    pressed = steady_clock::now();
    push(key_down(SDLK_UP, SDL_SCANCODE_UP));
    sdl_pump();
    hold_for(milliseconds(700), pressed);
    ASSERT_FALSE(machine.keys.empty());
    for (const auto& k : machine.keys) EXPECT_EQ(k, "\0H"s);
}

TEST_F(Window, MapsTheMouseThroughTheLetterbox) {
    start_graphics(0, blue);
    SDL_SetWindowSize(sdl.window, 1200, 720);
    sdl_pump();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 600;
    motion.motion.y = 360;
    push(motion);
    sdl_pump();
    EXPECT_EQ(machine.mouse_x, 160);
    EXPECT_EQ(machine.mouse_y, 100);

    push(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1100, 0));
    push(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1100, 0));
    sdl_pump();
    EXPECT_EQ(machine.mouse_button_bits, 3);
    EXPECT_EQ(machine.mouse_x, 319);  // beyond the picture's right edge
    EXPECT_EQ(machine.mouse_y, 0);
    push(mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 120, 719));
    push(mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 120, 719));
    sdl_pump();
    EXPECT_EQ(machine.mouse_button_bits, 6);
    EXPECT_EQ(machine.mouse_x, 0);
    EXPECT_EQ(machine.mouse_y, 199);
    // Leaving the window for another lets the buttons go: their release would go elsewhere.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    focus.window.windowID = SDL_GetWindowID(sdl.window);
    push(focus);
    sdl_pump();
    EXPECT_EQ(machine.mouse_button_bits, 0);
}

TEST_F(Window, ClosingTheWindowIsAskedOfTheProgram) {
    start_graphics(0, blue);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(machine.close_requested);
    sdl_pump();
    EXPECT_TRUE(machine.close_requested);
}

TEST_F(Window, SleepsOnEventsAndWakesForInputWhenAsked) {
    start_graphics(0, blue);
    using clock = std::chrono::steady_clock;
    auto timed = [](uint32_t ms, bool wake) {
        const auto start = clock::now();
        sdl_sleep(ms, wake);
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count();
    };
    const auto idle = timed(60, true);
    EXPECT_GE(idle, 60);
    EXPECT_LT(idle, 200);

    // A key arriving while asleep ends the wait when asked to...
    std::thread typist([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        SDL_Event event = key_down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        SDL_PushEvent(&event);
    });
    const auto woken = timed(2000, true);
    typist.join();
    EXPECT_LT(woken, 1000);
    EXPECT_EQ(machine.keys, std::deque<std::string>{"\x1b"});

    // ...and is only taken in otherwise.
    push(key_down(SDLK_TAB, SDL_SCANCODE_TAB));
    const auto through = timed(60, false);
    EXPECT_GE(through, 60);
    EXPECT_EQ(machine.keys.back(), "\t");
}

// The program's first picture, presented: the sticks' subsystems open after it.
void show_first_picture() {
    machine.pages[size_t(machine.shown_page)][0] ^= 0x0F;
    machine.dirty = true;
    next_refresh();
    sdl_present();
    ASSERT_TRUE(machine.first_frame_shown);
    sdl_pump();
}

TEST_F(Window, TheFirstStickPluggedInFeedsTheGamePort) {
    start_graphics(0, blue);
    show_first_picture();
    ASSERT_FALSE(machine.stick_connected);
    const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(pad, 0) << SDL_GetError();
    const SDL_JoystickID pad_id = SDL_JoystickGetDeviceInstanceID(pad);
    sdl_pump();
    ASSERT_TRUE(machine.stick_connected);
    EXPECT_NE(sdl.controller, nullptr);  // read through its controller mapping
    EXPECT_EQ(machine.stick_axis, (std::array<int16_t, 4>{256, 256, 256, 256}));  // at rest: centred

    // A game controller: the left stick is x and y, the right stick the second pair, A B X Y the buttons.
    SDL_Joystick* pad_joystick = SDL_JoystickFromInstanceID(pad_id);
    ASSERT_NE(pad_joystick, nullptr);
    SDL_JoystickSetVirtualAxis(pad_joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad_joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualAxis(pad_joystick, SDL_CONTROLLER_AXIS_RIGHTY, 16384);
    SDL_JoystickSetVirtualButton(pad_joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(pad_joystick, SDL_CONTROLLER_BUTTON_Y, 1);
    sdl_pump();
    EXPECT_EQ(machine.stick_axis, (std::array<int16_t, 4>{511, 1, 256, 383}));
    EXPECT_EQ(machine.stick_button, (std::array<bool, 4>{true, false, false, true}));
    EXPECT_EQ(joystick_axis(0), 511);
    EXPECT_EQ(joystick_button(3), 1);

    // A plain joystick plugged in later waits its turn...
    const int stick = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(stick, 0) << SDL_GetError();
    const SDL_JoystickID stick_id = SDL_JoystickGetDeviceInstanceID(stick);
    sdl_pump();
    EXPECT_EQ(machine.stick_axis[0], 511);
    // ...and takes the port over when the first one is pulled out.
    ASSERT_EQ(SDL_JoystickDetachVirtual(pad), 0);
    sdl_pump();
    ASSERT_TRUE(machine.stick_connected);
    SDL_Joystick* stick_joystick = SDL_JoystickFromInstanceID(stick_id);
    ASSERT_NE(stick_joystick, nullptr);
    EXPECT_EQ(sdl.controller, nullptr);
    SDL_JoystickSetVirtualAxis(stick_joystick, 0, -32768);
    SDL_JoystickSetVirtualButton(stick_joystick, 2, 1);
    sdl_pump();
    // Its axes 2 and 3 are not there: they read as no stick.
    EXPECT_EQ(machine.stick_axis, (std::array<int16_t, 4>{1, 256, 0, 0}));
    EXPECT_EQ(machine.stick_button, (std::array<bool, 4>{false, false, true, false}));

    // With none left the port has no stick.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == stick_id) {
            ASSERT_EQ(SDL_JoystickDetachVirtual(i), 0);
        }
    }
    sdl_pump();
    EXPECT_FALSE(machine.stick_connected);
    EXPECT_EQ(joystick_axis(0), 0);
    EXPECT_EQ(joystick_button(2), 0);
}

// A stick plugged in before the program starts: the window shows its first picture without
// waiting for the sticks to be looked through, and the stick feeds the port from the next poll.
TEST_F(Window, AStickPluggedInAtStartIsReadFromTheFirstFrame) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const int pad = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(pad, 0) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(SDL_JoystickOpen(pad), SDL_CONTROLLER_AXIS_LEFTX, 32767);
    start_graphics(0, blue);
    EXPECT_FALSE(sdl.sticks_open) << "looked for before the first picture";
    show_first_picture();
    EXPECT_TRUE(sdl.sticks_open);
    EXPECT_TRUE(machine.stick_connected);
    EXPECT_EQ(joystick_axis(0), 511);
    sdl_stop();
    SDL_JoystickDetachVirtual(pad);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

TEST_F(Window, GamePortReadsTheMachinesStick) {
    start_graphics(0, blue);
    // No device here: the stick is the machine's (as the script's joy lines set it).
    EXPECT_EQ(joystick_axis(0), 0);
    EXPECT_EQ(joystick_button(0), 0);
    machine.stick_connected = true;
    machine.stick_axis = {12, 300, 0, 511};
    machine.stick_button = {false, true, false, true};
    const uint32_t before = clock_now_ms();
    const int16_t axes[] = {joystick_axis(0), joystick_axis(1), joystick_axis(2), joystick_axis(3)};
    const int16_t buttons[] = {joystick_button(0), joystick_button(1), joystick_button(2), joystick_button(3)};
    EXPECT_EQ(clock_now_ms(), before + 8);  // each reading is a poll
    EXPECT_EQ(axes[0], 12);
    EXPECT_EQ(axes[1], 300);
    EXPECT_EQ(axes[2], 0);
    EXPECT_EQ(axes[3], 511);
    EXPECT_EQ(buttons[0], 0);
    EXPECT_EQ(buttons[1], 1);
    EXPECT_EQ(buttons[2], 0);
    EXPECT_EQ(buttons[3], 1);
    for (int16_t n : {-1, 4, 100}) {
        EXPECT_EQ(joystick_axis(n), -1) << n;
        EXPECT_EQ(joystick_button(n), -1) << n;
    }
    EXPECT_EQ(clock_now_ms(), before + 8);  // no port was read for those
    machine.stick_connected = false;
    EXPECT_EQ(joystick_axis(1), 0);
    EXPECT_EQ(joystick_button(1), 0);
}

// A fullscreen switch on an X server without a window manager: nobody resizes the window, though
// SDL then believes it has the desktop's size. The picture keeps to the window's real size.
TEST(BareXServer, AFullscreenSwitchNobodyCarriesOutKeepsThePictureInTheWindow) {
    const test_support::PrivateXServer server(300);
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to try it on";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    machine = Machine{};
    machine.settings.video = Backend::sdl;
    machine.settings.clock = ClockKind::virtual_clock;
    machine.graphics_mode = true;
    machine.shown_page = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) machine.pages[0][size_t(y) * 320 + size_t(x)] = uint8_t(y < 20 ? 9 : 1);
    }
    machine.dirty = true;
    sdl_start();
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl.window, &w, &h);
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 720);
    sdl_toggle_fullscreen();
    for (int i = 0; i < 10; ++i) sdl_sleep(20, false);
    machine.dirty = true;
    next_refresh();
    sdl_present();
    EXPECT_EQ(sdl.view.w, 960);
    EXPECT_EQ(sdl.view.h, 720);
    const Shot shot = read_window();
    ASSERT_GE(shot.w, 960);
    ASSERT_GE(shot.h, 720);
    EXPECT_EQ(shot.at(480, 4), palette[9]) << "the status line at the window's top";
    EXPECT_EQ(shot.at(480, 719), palette[1]) << "the page's last row at the window's bottom";
    sdl_stop();
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace platform
