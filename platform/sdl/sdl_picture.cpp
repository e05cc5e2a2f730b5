// The window's picture: the screen picture's 0xRRGGBB rows scaled 4:3 into the window's view.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/machine.h"
#include "platform/sdl/sdl_picture.h"
#include "platform/sdl/sdl_state.h"

namespace platform {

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
// window surface of another pixel format room for the scaled rows before their conversion. Only a
// resize or a mode switch comes here.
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

// The window column a screen column starts at: the same whether drawn alone or with the others.
int view_column(int column, int screen_w) {
    return column * sdl.view.w / screen_w;
}

// Screen rows [first, end), columns [left, right], onto the window. Without a graphics card they
// are scaled here, once, straight into the window's surface, and only their rectangle is sent to
// the window system; with a card the screen texture takes them and the card scales.
void put_rows(int first, int end, int left, int right, int screen_w, int screen_h) {
    if (!sdl.keeps_frame) {
        const SDL_Rect rows{left, first, right - left + 1, end - first};
        SDL_UpdateTexture(sdl.texture, &rows, &sdl.picture.pixels[size_t(first) * 640 + size_t(left)], 640 * sizeof(uint32_t));
        return;
    }
    const int top = view_row(first, screen_h);
    const int bottom = view_row(end, screen_h);
    const int x0 = view_column(left, screen_w);
    const int x1 = view_column(right + 1, screen_w);
    if (bottom == top || x1 == x0) return;  // a window smaller than the screen leaves some out
    SDL_Surface* surface = sdl.surface;
    const bool direct = surface_takes_rgb(surface);
    // Either the surface's own rows at the view's place, or the band's rows to be converted.
    uint8_t* base = direct ? static_cast<uint8_t*>(surface->pixels) + size_t(sdl.view.y) * size_t(surface->pitch) +
                                 size_t(sdl.view.x) * 4
                           : reinterpret_cast<uint8_t*>(sdl.scaled.data());
    const size_t pitch = direct ? size_t(surface->pitch) : size_t(sdl.view.w) * 4;
    const size_t width = size_t(x1 - x0);
    for (int row = first; row < end; ++row) {
        const int from = view_row(row, screen_h);
        const int to = view_row(row + 1, screen_h);
        if (to == from) continue;
        const uint32_t* in = &sdl.picture.pixels[size_t(row) * 640];
        auto* out = reinterpret_cast<uint32_t*>(base + size_t(from) * pitch) + x0;
        if (sdl.column_repeat > 0) {
            // A whole number of window pixels to each screen pixel (the usual 3 or 4 times).
            const int repeat = sdl.column_repeat;
            uint32_t* o = out;
            for (int x = left; x <= right; ++x, o += repeat) std::fill_n(o, repeat, in[x]);
        } else {
            for (size_t x = 0; x < width; ++x) out[x] = in[sdl.column_source[size_t(x0) + x]];
        }
        for (int y = from + 1; y < to; ++y) std::memcpy(base + size_t(y) * pitch + size_t(x0) * 4, out, width * 4);
    }
    if (!direct) {
        uint8_t* target = static_cast<uint8_t*>(surface->pixels) + size_t(sdl.view.y + top) * size_t(surface->pitch) +
                          size_t(sdl.view.x + x0) * surface->format->BytesPerPixel;
        SDL_ConvertPixels(int(width), bottom - top, SDL_PIXELFORMAT_RGB888, base + size_t(top) * pitch + size_t(x0) * 4,
                          int(pitch), surface->format->format, target, surface->pitch);
    }
    if (sdl.band_count < sdl.bands.size()) {
        sdl.bands[sdl.band_count++] = SDL_Rect{sdl.view.x + x0, sdl.view.y + top, int(width), bottom - top};
    }
}

}  // namespace platform
