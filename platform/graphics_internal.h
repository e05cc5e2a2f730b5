// The graphics kit's own state and the pixel helpers its routine families share. Only the
// platform/graphics*.cpp files include this.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/machine.h"

namespace platform {

// The drawing state the kit keeps between calls, with its values at program start.
struct DrawState {
    uint8_t colour = 1;
    uint8_t back_colour = 0;
    uint8_t op = 0;  // 0 replace, 1 AND, 2 OR, 3 XOR
    uint8_t fill_pattern = 0;
    uint8_t fill_colour = 0;
    bool fill_transparent = false;
    bool clipping = false;
    int16_t clip_x1 = 0, clip_y1 = 0, clip_x2 = 0, clip_y2 = 0;  // ordered, corners included
    int16_t x = 0, y = 0;                                        // the current position
    int16_t font = 3;                                            // 2 = 8 x 14, 3 = 8 x 8, 6 = 8 x 16
    bool font_transparent = true;
    int16_t justify_horizontal = 1;  // 1 left, 2 centre, 4 right
    int16_t justify_vertical = 1;    // 1 top, 2 centre, 4 bottom
    int16_t draw_page = 0;
};

// One off-screen image: a pixel a byte, row after row.
struct BufferSlot {
    bool used = false;
    uint16_t generation = 0;
    int16_t memory_kind = 0;
    int16_t width = 0, height = 0;
    int32_t bytes = 0;  // what buffer_size reported, charged to the memory kind
    std::vector<uint8_t> pixels;
};

// A pixel of one quadrant of an ellipse outline, relative to the centre.
struct QuadrantPixel {
    int x, y;
};

// The ellipse's working lists, kept between calls: they grow to the largest ellipse drawn, so
// drawing allocates nothing once that size has been seen.
// The outlines of the last few sizes are kept: a frame draws the same few again and again (the
// bonus items' rings, the explosion's three).
struct KeptOutline {
    int rx = -1, ry = -1;
    uint64_t used = 0;
    std::vector<QuadrantPixel> pixels;
};

struct EllipseScratch {
    std::vector<QuadrantPixel> candidates;
    std::array<KeptOutline, 8> kept;
    uint64_t uses = 0;
    size_t largest = 0;  // the room each kept outline has
    std::vector<int> inner;  // per row, the first and last outline column
    std::vector<int> outer;
};

struct GraphicsKit {
    DrawState draw;
    EllipseScratch ellipse;
    std::vector<BufferSlot> buffers;
    int created_buffers = 0;        // successful creations since start, for buffers=N
    int32_t conventional_used = 0;  // bytes of buffers in each memory kind
    int32_t expanded_used = 0;
};

extern GraphicsKit kit;

// The memory the kit can hand out for image buffers: what a DOS machine with 640 KB and a 1 MB
// expanded-memory board had left beside the programs.
constexpr int32_t conventional_buffer_memory = 256 * 1024;
constexpr int32_t expanded_buffer_memory = 1024 * 1024;

// The font tables written by the font converter at build time.
extern const uint8_t font_8x8[256 * 8];
extern const uint8_t font_8x14[256 * 14];
extern const uint8_t font_8x16[256 * 16];

inline bool valid_page(int page) { return page >= 0 && page < page_count; }
inline bool on_screen(int x, int y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

inline uint8_t apply_op(uint8_t old_value, uint8_t colour, uint8_t op) {
    switch (op) {
    case 1: return old_value & colour;
    case 2: return old_value | colour;
    case 3: return old_value ^ colour;
    default: return colour;
    }
}

// The page a change of a visible page must be reported for.
inline void touch_page(int page) {
    if (page != machine.shown_page) return;
    machine.dirty = true;
    machine.shown_drawn = true;
}

// The rectangle drawing may touch: the screen, narrowed to the clip window when clipping is on.
struct ClipRect {
    int x1 = 0, y1 = 0, x2 = screen_width - 1, y2 = screen_height - 1;
};
ClipRect drawing_clip();

// One pixel of the draw page through the raster op, cut at `clip`; the caller marks the page.
inline void plot(uint8_t* page, const ClipRect& clip, int x, int y, uint8_t colour, uint8_t op) {
    if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return;
    uint8_t& p = page[y * screen_width + x];
    p = apply_op(p, colour, op) & 0x0f;
}

// A horizontal run from x1 to x2 (x1 <= x2) in one colour, cut at `clip`.
void plot_run(uint8_t* page, const ClipRect& clip, int x1, int x2, int y, uint8_t colour, uint8_t op);
// A horizontal run from x1 to x2 in the fill style, cut at `clip`.
void fill_run(uint8_t* page, const ClipRect& clip, int x1, int x2, int y);

uint8_t* draw_page_pixels();

}  // namespace platform
