// zeb_pattern_pictures: draws the path of an enemy ship flying each of the 31 movement patterns, by
// the runner's own pattern step, as a small picture of the screen and its surroundings at half size.
// Usage: zeb_pattern_pictures DIRECTORY   (writes pattern-01.png to pattern-31.png there)
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "runner/core/play.h"

namespace {

// The 320 x 200 screen at half size with a margin of 40 screen pixels around it, so that a ship
// starting or flying off the screen shows too.
constexpr int margin = 40;
constexpr int width = (320 + 2 * margin) / 2, height = (200 + 2 * margin) / 2;
constexpr int16_t speed = 3;              // a middling enemy
constexpr int16_t player_x = 147;         // the player's ship where a game starts
constexpr int16_t player_y = 160;

enum Colour : uint8_t { black = 0, blue = 1, dark_grey = 8, light_cyan = 11, light_red = 12, yellow = 14, white = 15 };

struct Picture {
    std::array<uint8_t, width * height> pixels{};
    // A pixel at a screen position (which may lie in the margin).
    void put(int screen_x, int screen_y, uint8_t colour) {
        const int x = (screen_x + margin) / 2, y = (screen_y + margin) / 2;
        if (screen_x + margin >= 0 && screen_y + margin >= 0 && x < width && y < height)
            pixels[size_t(y * width + x)] = colour;
    }
    void line(int x1, int y1, int x2, int y2, uint8_t colour) {
        const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
        for (int i = 0; i <= steps; ++i)
            put(x1 + (steps ? (x2 - x1) * i / steps : 0), y1 + (steps ? (y2 - y1) * i / steps : 0), colour);
    }
    void box(int x, int y, uint8_t colour) {
        line(x, y, x + 25, y, colour);
        line(x, y + 25, x + 25, y + 25, colour);
        line(x, y, x, y + 25, colour);
        line(x + 25, y, x + 25, y + 25, colour);
    }
};

// Where a ship flying the pattern starts, so that its whole path shows: patterns that climb start
// low on the screen, the others above it; those that go left start on the right.
struct Start {
    int x = 0;
    int y = 0;
};

Start start_of(int pattern) {
    switch (pattern) {
    case 2: return {300, 80};
    case 3: return {-6, 80};
    case 8: case 10: return {280, 180};
    case 9: case 11: return {20, 180};
    case 18: case 20: case 22: return {200, 199};
    case 19: case 21: case 23: return {80, 199};
    case 30: return {30, -26};
    case 31: return {120, -26};
    default: break;
    }
    if (pattern == 4 || pattern == 6 || (pattern >= 12 && pattern % 2 == 0)) return {250, -26};
    if (pattern == 5 || pattern == 7 || (pattern >= 12 && pattern % 2 == 1)) return {44, -26};
    return {147, -26};
}

Picture draw_pattern(int pattern) {
    Picture picture;
    picture.pixels.fill(dark_grey);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) picture.put(x, y, y < 20 ? blue : black);  // the status bar covers rows 0 to 19
    const int line = runner::pattern_turn_line(int16_t(pattern));
    if (line >= 0)
        for (int x = 0; x < 320; x += 8) picture.put(x, line, dark_grey);
    if (pattern == 30 || pattern == 31) {
        for (int y = 20; y < player_y; y += 8) picture.put(player_x + 13, y, dark_grey);
        picture.box(player_x, player_y, light_cyan);
    }
    // The path of the ship's centre, with a red dot every tenth frame (a second of play), until it
    // has left the picture or three minutes have passed.
    const Start start = start_of(pattern);
    int x = start.x, y = start.y;
    std::vector<std::pair<int, int>> seconds;
    for (int frame = 1; frame <= 1800; ++frame) {
        const runner::PatternStep step = runner::pattern_step(int16_t(pattern), speed, x, y, player_x);
        picture.line(x + 13, y + 13, step.x + 13, step.y + 13, yellow);
        x = step.x;
        y = step.y;
        if (frame % 10 == 0) seconds.emplace_back(x + 13, y + 13);
        if (x < -margin - 26 || x > 320 + margin || y < -margin - 26 || y > 200 + margin) break;
    }
    for (const auto& [dot_x, dot_y] : seconds)
        for (int dy = -2; dy <= 2; dy += 2)
            for (int dx = -2; dx <= 2; dx += 2) picture.put(dot_x + dx, dot_y + dy, light_red);
    picture.box(start.x, start.y, white);  // the ship where it starts, its 26 x 26 pixels
    return picture;
}

bool write_png(const std::string& path, const Picture& picture) {
    static const std::array<uint32_t, 16> palette = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    std::vector<uint8_t> colormap;
    for (uint32_t rgb : palette) colormap.insert(colormap.end(), {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)});
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.pixels.data(), 0, colormap.data()) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    for (int pattern = 1; pattern <= 31; ++pattern) {
        char name[32];
        std::snprintf(name, sizeof name, "/pattern-%02d.png", pattern);
        const std::string path = std::string(argv[1]) + name;
        if (!write_png(path, draw_pattern(pattern))) {
            std::fprintf(stderr, "%s: cannot write the picture\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
