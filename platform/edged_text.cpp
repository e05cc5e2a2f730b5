// Edged text: one line centred on x = 160, drawn in an edge colour and again one pixel to the
// right (and, in the large font, one lower) in a face colour, for a shadowed look.
#include "platform/edged_text.h"

#include "platform/graphics.h"

namespace platform {

void draw_edged_text(int16_t y, int16_t edge, int16_t face, const std::string& text, int16_t large) {
    const int16_t face_drop = large == 1 ? 1 : 0;
    if (large == 1) select_font(2, 1);  // 8 x 14
    move_to(160, y);
    set_color(edge);
    draw_text(text);
    move_to(161, int16_t(y + face_drop));
    set_color(face);
    draw_text(text);
    select_font(3, 1);  // back to 8 x 8
}

}  // namespace platform
