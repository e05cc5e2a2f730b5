// The web backend's own record: the picture as presented, presentation pacing, the held key that
// repeats, the game pad, and when the browser last had its turn.
#pragma once
#include <cstdint>
#include <string>

#include "platform/screen_picture.h"
#include "platform/typematic.h"

namespace platform {

struct WebState {
    bool started = false;
    ScreenPicture picture;
    uint64_t last_present_us = 0;
    uint64_t refresh_interval_us = 16667;
    bool redraw_needed = true;
    int shown_width = 0;  // the canvas size last drawn
    int shown_height = 0;
    // The BIOS repeat of the key pressed last, whatever the system's own repeat rate.
    std::string held_code;  // the browser's code of the key pressed last
    Typematic typematic;
    // Long stretches without a wait (a scripted run on the virtual clock) still let the page draw
    // and take events now and then.
    uint64_t last_turn_us = 0;
    bool pad_connected = false;
};

extern WebState web;

uint64_t web_now_us();
// The input half: takes the page's waiting events into the machine; true when one was input a
// waiting program wakes for. Then the repeats due and the game pad.
bool web_take_events();
bool web_repeat_held_key();
void web_read_gamepad();
uint64_t web_us_until_repeat();
// The picture half: how long until a pending change may be presented (0 now; UINT64_MAX nothing).
uint64_t web_us_until_present();
void web_render();

}  // namespace platform
