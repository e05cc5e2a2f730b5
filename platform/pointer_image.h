// The mouse cursor as a backend composites it: a 16 x 16 body in the cursor colour over a black
// outline, with its hot spot.
#pragma once
#include <array>
#include <cstdint>

namespace platform {

constexpr int pointer_size = 16;

struct PointerImage {
    std::array<uint16_t, pointer_size> body{};     // bit 15 is the leftmost pixel
    std::array<uint16_t, pointer_size> outline{};  // drawn black, under the body
    int hot_x = 0;
    int hot_y = 0;
};

// The image of cursor shape 0 (arrow), 2 (crosshair) or 8 (hourglass); other shapes show the arrow.
const PointerImage& pointer_image(int16_t shape);

}  // namespace platform
