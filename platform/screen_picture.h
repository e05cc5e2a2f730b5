// The screen as a backend shows it: the shown page or the text screen turned into pixels, with the
// mouse cursor and the blinking text cursor composited on top, converting only what changed since
// the picture was last taken. The window and the web page both present from it.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace platform {

constexpr std::array<uint32_t, 16> ega_palette_rgb{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct ScreenPicture {
    // 640 x 400 0xRRGGBB pixels: the text screen, or the graphics page in its top-left 320 x 200;
    // black, and made only at the first picture taken (a headless run takes none).
    std::vector<uint32_t> pixels;
    std::array<bool, 400> row_changed{};  // the rows converted by the last picture_take
    std::array<int16_t, 400> row_first{};  // and in each, the first and last column changed
    std::array<int16_t, 400> row_last{};
    // What the picture shows now, so that only a change converts anything.
    bool shown_graphics = false;
    bool shown_mouse = false;
    int16_t pointer_x = 160;  // where the mouse cursor is drawn
    int16_t pointer_y = 100;
    int16_t shown_mouse_x = -1;
    int16_t shown_mouse_y = -1;
    int16_t shown_mouse_shape = -1;
    int16_t shown_mouse_colour = -1;
    int shown_cursor_cell = -1;    // where the text cursor is drawn; -1 hidden or dark
    bool shown_blink_on = false;   // the blinking characters' phase drawn
    std::vector<uint8_t> shown_page = std::vector<uint8_t>(320 * 200, 0);
    std::array<uint8_t, 80 * 25> shown_chars{};
    std::array<uint8_t, 80 * 25> shown_attrs{};
};

// The screen's size in the picture's pixels: 320 x 200 in graphics mode, 640 x 400 in text mode.
int picture_width();
int picture_height();
// Whether the mouse cursor is drawn (graphics mode, driver started, shown).
bool picture_mouse_shown();
// The kit's handler moves the drawn cursor with the mouse only while tracking is on.
void picture_follow_pointer(ScreenPicture& picture);
// Whether the screen would look different if taken now (the window's own reasons aside).
bool picture_change_pending(const ScreenPicture& picture, uint64_t now_us);
// Microseconds until a blink phase turns, for a backend that sleeps meanwhile; UINT64_MAX when
// nothing on the screen blinks.
uint64_t picture_us_until_blink(uint64_t now_us);
// Converts what changed (everything when whole) into pixels, marks the rows in row_changed and
// records what is shown; machine.dirty is cleared.
void picture_take(ScreenPicture& picture, uint64_t now_us, bool whole);

}  // namespace platform
