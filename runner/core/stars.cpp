// The moving star field behind the play and several screens.
#include <algorithm>

#include "platform/graphics.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

void draw_stars() {
    // Stars 0 to the star count are drawn; -1 is none. A star's colour is its speed + 11, so
    // speed 5 gives 16, whose low four bits are 0: those stars move unseen.
    const int last = std::min<int>(state.star_count, star_total - 1);
    for (int i = 0; i <= last; ++i) {
        platform::put_pixel(state.star_x[size_t(i)], state.star_y[size_t(i)], int16_t(state.star_speed[size_t(i)] + 11));
        state.star_y[size_t(i)] = int16_t(state.star_y[size_t(i)] + state.star_speed[size_t(i)] + 1);
    }
    // After the bottom a star starts again just under the status bar.
    for (int i = 0; i <= last; ++i)
        if (state.star_y[size_t(i)] >= 199) state.star_y[size_t(i)] = 20;
}

}  // namespace runner
