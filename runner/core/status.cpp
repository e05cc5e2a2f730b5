// The status line: the status bar picture with the score, spare ships and shields drawn over it.
#include <string>

#include "platform/graphics.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"

namespace runner {

std::string status_number(int32_t value) {
    return (value < 0 ? "" : " ") + std::to_string(value);
}

void draw_status() {
    platform::put_image(state.status_image, 0, 0, 0, 1);
    platform::set_color(14);
    // Text is centred both ways on the current position (the title screen's justification).
    platform::move_to(80, 11);
    platform::draw_text(status_number(state.score));
    // While a ship is being lost the counters may be below 0 for a frame; they read as 0.
    platform::move_to(186, 11);
    platform::draw_text(state.ships < 0 ? " 0" : status_number(state.ships));
    platform::move_to(297, 11);
    platform::draw_text(state.shields < 0 ? " 0" : status_number(state.shields));
}

}  // namespace runner
