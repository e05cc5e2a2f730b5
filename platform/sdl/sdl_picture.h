// The window's picture scaled into its view: the layout for the window's size and the rows put into
// the window. The rows themselves come from the screen picture (platform/screen_picture.h).
#pragma once
#include <cstdint>

namespace platform {

// Lays the view out for the window's size and the screen's width; false while there is nothing
// to draw into.
bool lay_out(int output_w, int output_h, int screen_w);
// Screen rows [first, end) onto the window.
// Screen rows [first, end), columns [left, right], onto the window.
void put_rows(int first, int end, int left, int right, int screen_w, int screen_h);

}  // namespace platform
