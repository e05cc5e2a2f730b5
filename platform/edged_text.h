// Edged text, the kit's shadowed heading line that the runner's screens and the editor's ship data
// screen draw.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// One line centred on x = 160 at y, drawn in the edge colour and again one pixel to the right (and,
// in the large font when large is 1, one lower) in the face colour; the 8 x 8 font stays selected.
void draw_edged_text(int16_t y, int16_t edge, int16_t face, const std::string& text, int16_t large);

}  // namespace platform
