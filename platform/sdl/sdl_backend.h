// The SDL window backend: a 4:3 resizable window showing the shown page or the text screen, the
// keyboard, mouse and game controllers mapped to the machine as DOS saw them.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

void sdl_start();    // opens the window (video only; audio is opened by the sound code on its own)
void sdl_pump();     // takes the pending events into the machine
void sdl_present();  // redraws the window when machine.dirty, at most once per display refresh
void sdl_sleep(uint32_t ms, bool wake_on_input);  // waits on events, never spins
void sdl_pause_us(uint64_t us);  // a wait no input ends, to the microsecond
void sdl_stop();
void sdl_set_title(const std::string& title);  // an empty title leaves the window's as it is

}  // namespace platform
