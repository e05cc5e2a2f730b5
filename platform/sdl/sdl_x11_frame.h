// The window's frame in memory shared with an X server (sdl_x11_frame.cpp): drawn into as the
// window's surface, and sent on without waiting for the server.
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace platform {

// Sets the frame up for the open window; false where SDL's own window surface must serve (no X
// server, no shared memory with it, another pixel layout).
bool x11_frame_start();
// The frame at the window's present size (made again after a resize), once the server has read
// what was last sent from it; null when none can be made.
SDL_Surface* x11_frame_surface();
// Sends the rectangles of the frame to the window, without waiting for the server.
void x11_frame_show(const SDL_Rect* rects, int count);
// Takes the window system's own event that came through SDL (the server's word that it has read
// a frame).
void x11_frame_take_event(const SDL_SysWMmsg& message);
void x11_frame_stop();

}  // namespace platform
