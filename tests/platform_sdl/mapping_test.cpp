// The window's pure rules: key-downs and typed text to DOS key texts, the 4:3 letterbox and the
// mouse through it, the first window size, and stick readings on the game port scale.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_mapping.h"
#include "platform/sdl/sdl_state.h"

namespace platform {
namespace {

std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

struct KeyCase {
    const char* what;
    SDL_Keycode sym;
    SDL_Scancode scancode;
    uint16_t modifiers;
    std::string text;
};

TEST(KeyDown, GivesTheDosKeyTexts) {
    const KeyCase cases[] = {
        {"up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, ext(72)},
        {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, ext(80)},
        {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, ext(75)},
        {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, ext(77)},
        {"home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, ext(71)},
        {"end", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, ext(79)},
        {"page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, ext(73)},
        {"page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, ext(81)},
        {"insert", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, ext(82)},
        {"delete", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, ext(83)},
        {"up with num lock is still up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NUM, ext(72)},
        {"shifted arrow", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LSHIFT, ext(75)},
        {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, ext(59)},
        {"F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_NONE, ext(63)},
        {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, ext(68)},
        {"F11 has no key text", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, ""},
        {"enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, "\r"},
        {"keypad enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, "\r"},
        {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, "\x1b"},
        {"backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\b"},
        {"tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, "\t"},
        {"shift tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_RSHIFT, ext(15)},
        // Printable keys come by text input, where the layout and Shift are applied.
        {"letter", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, ""},
        {"shifted digit", SDLK_1, SDL_SCANCODE_1, KMOD_LSHIFT, ""},
        {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, ""},
        {"a layout's enter on another scancode", SDLK_RETURN, SDL_SCANCODE_RETURN2, KMOD_NONE, "\r"},
        // Ctrl with a letter: its control character, by the letter of the layout (AZERTY's A key).
        {"ctrl a", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, "\x01"},
        {"ctrl z", SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL, "\x1a"},
        {"ctrl shift y", SDLK_y, SDL_SCANCODE_Y, KMOD_LCTRL | KMOD_LSHIFT, "\x19"},
        {"azerty ctrl a", SDLK_a, SDL_SCANCODE_Q, KMOD_LCTRL, "\x01"},
        {"altgr is text input", SDLK_e, SDL_SCANCODE_E, KMOD_LCTRL | KMOD_RALT, ""},
        {"ctrl digit", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, ""},
        {"ctrl page up", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_LCTRL, ext(132)},
        {"ctrl page down", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_RCTRL, ext(118)},
        {"ctrl keypad 9 stays page up", SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_LCTRL, ext(73)},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(key_text_for_key_down(c.sym, c.scancode, c.modifiers), c.text) << c.what;
    }
}

TEST(KeyDown, KeypadFollowsNumLock) {
    struct Pad {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        int scan;        // without Num Lock
        const char* digit;  // with it
    };
    const Pad pads[] = {
        {SDLK_KP_7, SDL_SCANCODE_KP_7, 71, "7"}, {SDLK_KP_8, SDL_SCANCODE_KP_8, 72, "8"},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 73, "9"}, {SDLK_KP_4, SDL_SCANCODE_KP_4, 75, "4"},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 76, "5"}, {SDLK_KP_6, SDL_SCANCODE_KP_6, 77, "6"},
        {SDLK_KP_1, SDL_SCANCODE_KP_1, 79, "1"}, {SDLK_KP_2, SDL_SCANCODE_KP_2, 80, "2"},
        {SDLK_KP_3, SDL_SCANCODE_KP_3, 81, "3"}, {SDLK_KP_0, SDL_SCANCODE_KP_0, 82, "0"},
    };
    for (const Pad& pad : pads) {
        EXPECT_EQ(key_text_for_key_down(pad.sym, pad.scancode, KMOD_NONE), ext(pad.scan)) << pad.digit;
        EXPECT_EQ(key_text_for_key_down(pad.sym, pad.scancode, KMOD_NUM), pad.digit) << pad.digit;
        EXPECT_EQ(key_text_for_key_down(pad.sym, pad.scancode, KMOD_NUM | KMOD_LCTRL), pad.digit) << pad.digit;
    }
    // The keypad's point is Del without Num Lock; with it the layout's character comes as text.
    EXPECT_EQ(key_text_for_key_down(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE), ext(83));
    EXPECT_EQ(key_text_for_key_down(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM), "");
}

TEST(TypedText, BecomesCodePage437) {
    const struct {
        const char* utf8;
        std::string cp437;
    } cases[] = {
        {"a", "a"},
        {"Z", "Z"},
        {" ", " "},
        {"~", "~"},
        {"\xC3\xA9", "\x82"},                      // é
        {"\xC3\xBC", "\x81"},                      // ü
        {"\xC3\x87", "\x80"},                      // Ç
        {"\xC2\xA3", "\x9C"},                      // £
        {"\xC3\x9F", "\xE1"},                      // ß
        {"\xC2\xBD", "\xAB"},                      // ½
        {"\xC2\xB0", "\xF8"},                      // °
        {"\xC2\xA0", "\xFF"},                      // no-break space
        {"\xE2\x82\xAC", ""},                      // € is not in the code page
        {"\xF0\x9F\x98\x80", ""},                  // nor is an emoji
        {"a\xC3\xA9\xE2\x82\xAC" "b", "a\x82" "b"},  // several characters, one left out
        {"\x7F", ""},                              // delete is no typed character
        {"\xE2\x98\xBA", ""},                      // the smiling face's byte is a control key
        {"\xE2\x8C\x82", ""},                      // and so is the house's
        {"\x80x", "x"},                            // a stray continuation byte
        {"\xC3", ""},                              // a cut-off sequence
        {"\xC3x", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(cp437_for_utf8(c.utf8), c.cp437) << c.utf8;
}

TEST(TypedText, EveryUpperCharacterHasItsOwnCodePoint) {
    // Each code page character above 127 is reached by exactly one code point, so the mapping back
    // from the table finds every one of them.
    int found = 0;
    for (uint32_t code_point = 0x80; code_point < 0x2600; ++code_point) {
        const int ch = cp437_for_code_point(code_point);
        if (ch < 0) continue;
        EXPECT_GE(ch, 128) << code_point;
        ++found;
    }
    EXPECT_EQ(found, 128);
    EXPECT_EQ(cp437_for_code_point(0x2591), 0xB0);  // light shade
    EXPECT_EQ(cp437_for_code_point(0x2550), 0xCD);  // double horizontal
    EXPECT_EQ(cp437_for_code_point(0x03C0), 0xE3);  // pi
    EXPECT_EQ(cp437_for_code_point(0x1F), -1);
}

TEST(Letterbox, FitsTheScreenAt4To3) {
    const struct {
        int w, h;
        ViewRect rect;
    } cases[] = {
        {960, 720, {0, 0, 960, 720}},
        {640, 480, {0, 0, 640, 480}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {800, 800, {0, 100, 800, 600}},
        {1000, 720, {20, 0, 960, 720}},
        {961, 720, {0, 0, 960, 720}},
        {960, 721, {0, 0, 960, 720}},
        {321, 1000, {0, 380, 321, 240}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const ViewRect r = letterbox(c.w, c.h);
        EXPECT_EQ(r.x, c.rect.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.rect.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.rect.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.rect.h) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, MapsTheMouseToScreenPixels) {
    const struct {
        int window_w, window_h, x, y;
        int16_t screen_x, screen_y;
    } cases[] = {
        {960, 720, 0, 0, 0, 0},
        {960, 720, 959, 719, 319, 199},
        {960, 720, 480, 360, 160, 100},
        {960, 720, 2, 3, 0, 0},          // a screen pixel is 3 wide and 3.6 tall here
        {960, 720, 3, 4, 1, 1},
        {1920, 1080, 240, 0, 0, 0},      // the left edge of the picture, right of the bar
        {1920, 1080, 100, 500, 0, 92},   // over the left bar: held at the edge
        {1920, 1080, 1700, 1079, 319, 199},
        {1920, 1080, 1679, 540, 319, 100},
        {800, 800, 400, 50, 160, 0},     // over the top bar
        {800, 800, 400, 699, 160, 199},
        {-5, 10, 3, 3, 0, 0},            // a window of no size
    };
    for (const auto& c : cases) {
        const ScreenPoint p = window_to_screen(c.x, c.y, c.window_w, c.window_h);
        EXPECT_EQ(p.x, c.screen_x) << c.window_w << "x" << c.window_h << " at " << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.screen_y) << c.window_w << "x" << c.window_h << " at " << c.x << "," << c.y;
    }
}

TEST(Letterbox, EveryScreenPixelIsReachedAtAnySize) {
    for (const auto& [w, h] : {std::pair{640, 480}, {1000, 700}, {333, 250}, {1920, 1200}}) {
        std::vector<bool> columns(320), rows(200);
        for (int x = 0; x < w; ++x) columns[window_to_screen(x, h / 2, w, h).x] = true;
        for (int y = 0; y < h; ++y) rows[window_to_screen(w / 2, y, w, h).y] = true;
        EXPECT_EQ(std::count(columns.begin(), columns.end(), true), 320) << w << "x" << h;
        EXPECT_EQ(std::count(rows.begin(), rows.end(), true), 200) << w << "x" << h;
    }
}

TEST(StartSize, IsTheLargestWholeScaleUpTo960By720) {
    const struct {
        int w, h, scale;
    } cases[] = {
        {3840, 2160, 3}, {1920, 1080, 3}, {1024, 768, 3}, {960, 720, 3}, {959, 720, 2},
        {1366, 700, 2},  {800, 600, 2},   {640, 480, 2},  {639, 480, 1}, {320, 240, 1}, {200, 100, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(start_scale(c.w, c.h), c.scale) << c.w << "x" << c.h;
}

TEST(StickReading, SpansTheGamePortScale) {
    EXPECT_EQ(stick_reading(-32768), 1);
    EXPECT_EQ(stick_reading(32767), 511);
    EXPECT_EQ(stick_reading(0), 256);
    EXPECT_EQ(stick_reading(-1), 255);
    EXPECT_EQ(stick_reading(16384), 383);
    EXPECT_EQ(stick_reading(-16384), 128);
    // Never 0 (that reads as no stick) and never backwards.
    int16_t previous = 0;
    for (int32_t v = -32768; v <= 32767; ++v) {
        const int16_t r = stick_reading(static_cast<int16_t>(v));
        ASSERT_GE(r, previous) << v;
        ASSERT_GE(r, 1) << v;
        ASSERT_LE(r, 511) << v;
        previous = r;
    }
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// The renderer is chosen from /dev/dri: a render node means a graphics card worth OpenGL.
TEST(RendererChoice, ARenderNodeIsTheSignOfAGraphicsCard) {
    namespace fs = std::filesystem;
    const fs::path dri = fs::temp_directory_path() / ("zeb_dri_" + std::to_string(::getpid()));
    fs::remove_all(dri);
    EXPECT_FALSE(render_node_present(dri.string().c_str())) << "no directory at all";
    fs::create_directories(dri / "by-path");
    std::ofstream(dri / "card0").put('\n');  // a display controller alone renders nothing
    EXPECT_FALSE(render_node_present(dri.string().c_str()));
    std::ofstream(dri / "renderD128").put('\n');
    EXPECT_TRUE(render_node_present(dri.string().c_str()));
    fs::remove_all(dri);
}

}  // namespace
}  // namespace platform
