// The ship data screen: the picture on the left, the name, class, speed, value and hits on the
// right in yellow over a red shadow, the description lines below.
#include "editor/ship_data.h"

#include <array>

#include "platform/console.h"
#include "platform/edged_text.h"
#include "platform/graphics.h"

namespace editor {

namespace {

void text_at(int16_t x, int16_t y, const std::string& text) {
    platform::move_to(x, y);
    platform::draw_text(text);
}

// A number with one leading blank, or its minus sign: " 25", "-10".
std::string number_text(int32_t value) {
    std::string text = platform::console_number(value);
    text.pop_back();  // the console's trailing blank
    return text;
}

}  // namespace

void view_ship_data(const formats::ShipDefinition& definition, const formats::BlockBuffer& sprite_buffer) {
    platform::clear_page(0, platform::current_draw_page());
    platform::select_font(3, 1);
    platform::set_text_justify(2, 2);

    // The heading's edge in colour 0 vanishes on the black screen.
    platform::draw_edged_text(11, 0, 15, "SHIP DATA", 0);
    platform::set_text_justify(2, 2);

    formats::draw_block(70, 65, sprite_buffer);

    platform::set_color(5);
    text_at(184, 40, " Name:");
    text_at(184, 60, "Class:");
    text_at(184, 80, "Speed:");
    text_at(184, 100, "Value:");
    text_at(184, 120, " Hits:");

    // Each value in red and again one pixel to the left in yellow.
    const std::array<std::string, 5> values = {definition.name, definition.ship_class,
                                               formats::speed_word(definition.speed), number_text(definition.value),
                                               number_text(int32_t(definition.hits_minus_one) + 1)};
    const std::array<int16_t, 5> value_x = {265, 265, 265, 261, 261};
    for (int16_t colour : {int16_t(4), int16_t(14)}) {
        platform::set_color(colour);
        const int16_t shift = colour == 14 ? 1 : 0;
        for (size_t n = 0; n < values.size(); ++n)
            text_at(int16_t(value_x[n] - shift), int16_t(40 + 20 * n), values[n]);
    }

    platform::set_color(7);
    for (size_t n = 0; n < definition.description.size(); ++n)
        text_at(161, int16_t(140 + 15 * n), definition.description[n]);

    platform::wait_key();
}

}  // namespace editor
