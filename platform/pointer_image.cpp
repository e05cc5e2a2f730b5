// The three mouse cursors drawn from text art: '#' is the body, '.' the black outline.
#include "platform/pointer_image.h"

#include <string_view>

namespace platform {

namespace {

// Turns sixteen strings into two bit masks, one 16-bit word a row. A character other than '#' or
// '.' sets neither bit, so the page shows through there.
PointerImage from_art(const std::array<std::string_view, pointer_size>& art, int hot_x, int hot_y) {
    PointerImage image;
    for (int row = 0; row < pointer_size; ++row) {
        // A row shorter than 16 characters leaves its remaining columns transparent; characters
        // past the sixteenth are ignored.
        for (int column = 0; column < pointer_size && column < static_cast<int>(art[row].size()); ++column) {
            // Column 0 is 0x8000 and column 15 is 0x0001, so the arrow's third row ".#." gives
            // outline 0xA000 and body 0x4000.
            const uint16_t bit = static_cast<uint16_t>(0x8000 >> column);
            if (art[row][column] == '#') image.body[row] |= bit;
            if (art[row][column] == '.') image.outline[row] |= bit;
        }
    }
    image.hot_x = hot_x;
    image.hot_y = hot_y;
    return image;
}

const PointerImage arrow = from_art({
    ".               ",
    "..              ",
    ".#.             ",
    ".##.            ",
    ".###.           ",
    ".####.          ",
    ".#####.         ",
    ".######.        ",
    ".#######.       ",
    ".####....       ",
    ".#..##.         ",
    "..  .##.        ",
    "     .##.       ",
    "      .#.       ",
    "       .        ",
    "                ",
}, 0, 0);

// The hot spot lies in the open centre, where neither mask has a bit, so the pixel pointed at
// stays visible.
const PointerImage crosshair = from_art({
    "      ...       ",
    "      .#.       ",
    "      .#.       ",
    "      .#.       ",
    "      .#.       ",
    "      ...       ",
    "......   ...... ",
    ".####.   .####. ",
    "......   ...... ",
    "      ...       ",
    "      .#.       ",
    "      .#.       ",
    "      .#.       ",
    "      .#.       ",
    "      ...       ",
    "                ",
}, 7, 7);

// Row 6, column 5 is the single body pixel at the waist.
const PointerImage hourglass = from_art({
    "...........     ",
    ".#########.     ",
    " .#.....#.      ",
    " .#.....#.      ",
    "  .#...#.       ",
    "   .#.#.        ",
    "    .#.         ",
    "   .#.#.        ",
    "  .#...#.       ",
    " .#..#..#.      ",
    " .#.###.#.      ",
    ".#########.     ",
    "...........     ",
    "                ",
    "                ",
    "                ",
}, 5, 6);

}  // namespace

// The reference is to a namespace-scope constant, so callers may keep it without copying.
const PointerImage& pointer_image(int16_t shape) {
    switch (shape) {
    case 2: return crosshair;
    case 8: return hourglass;
    default: return arrow;
    }
}

}  // namespace platform
