// The SDL backend's own record (window, renderer, texture, what was last presented, the open stick)
// and the routines its window and input halves call in each other.
#pragma once
#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/screen_picture.h"
#include "platform/typematic.h"
#include "platform/sdl/sdl_mapping.h"

namespace platform {

struct X11Frame;  // the frame shared with an X server (sdl_x11_frame.cpp)

struct SdlState {
    bool started = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // With a graphics card the texture is the screen (640 x 400; graphics use its top-left
    // 320 x 200) and the card scales it. Without one the window's own surface, which keeps what
    // was presented, takes the changed rows scaled once, and only their bands are sent on.
    SDL_Texture* texture = nullptr;
    bool keeps_frame = false;         // drawing into the window surface, no renderer
    SDL_Surface* surface = nullptr;   // the window's, owned by SDL, or over the X frame
    X11Frame* x11_frame = nullptr;    // on an X server with shared memory: the frame drawn into
    ScreenPicture picture;            // the screen's rows as last converted, and what they show
    std::vector<uint32_t> scaled;     // the view's rows, for a surface of another pixel format
    // The window rectangles sent on at the present under way: only the parts of the rows that
    // changed, columns as well as rows (the moving stars change a pixel here and there).
    std::array<SDL_Rect, 400> bands{};
    size_t band_count = 0;
    std::vector<int> column_source;  // for each column of the view, the screen column it shows
    int column_repeat = 0;            // the view's columns for each screen column, when whole; else 0
    int output_w = 0;               // the window's drawable size the view was laid out for
    int output_h = 0;
    ViewRect view;
    // The window's size as the window system has it (0: as SDL says), looked up again after a
    // fullscreen switch or a resize: without a window manager a switch changes nothing but SDL's
    // idea of the size, and the picture must follow the window.
    int real_w = 0;
    int real_h = 0;
    bool size_unsure = true;
    bool fullscreen = false;
    bool system_cursor_hidden = false;

    // Presentation: when, so that a change is shown at most once per display refresh in the long
    // run (sdl_present.cpp), and what is left of the presents due after the last one.
    uint64_t last_present_us = 0;
    uint64_t credit_after_present_us = 0;
    uint64_t refresh_interval_us = 16667;
    bool redraw_needed = true;  // the window was resized, exposed or switched

    // A keypad digit already given by its key-down: the text input that follows it is dropped.
    std::string keypad_text;

    // The keyboard's own repeat, as the BIOS set it: the key pressed last repeats 10.9 times a second
    // after half a second, whatever the desktop's repeat rate; the window system's repeats are dropped.
    SDL_Scancode held_scancode = SDL_SCANCODE_UNKNOWN;
    Typematic typematic;         // what repeats, and when
    bool drop_repeat_text = false;  // the text of a window-system repeat follows its key-down

    uint64_t started_us = 0;
    uint64_t events_asked_us = 0;   // when the window system was last asked for its events
    uint64_t presents = 0;          // pictures presented since the window opened
    // ZEB_BENCH_FRAMES names a file (appended to: programs started in place add theirs) that gets
    // a line for each present: the program's clock in ms, the whole pictures copied or flipped into
    // the shown page since the last present, and whether anything else drew into it (1) or not (0).
    // A frame shown in two parts reads as a present without a picture of its own, or with drawing.
    std::FILE* frames_log = nullptr;
    bool frames_log_looked = false;
    // The sticks' subsystems, opened after the first picture; and when SDL last looked for sticks
    // coming and going (with none open, once a second is enough).
    bool sticks_open = false;
    uint64_t sticks_looked_us = 0;

    // The stick feeding the game port: a game controller, or a plain joystick.
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID stick_id = -1;
};

extern SdlState sdl;

// Microseconds of a steady clock: pacing presentation and sleeps finer than SDL's ticks.
uint64_t sdl_now_us();

// Draws what changed and presents it (sdl_present paces it; the window's opening calls it once).
void sdl_render(uint64_t now_us);
// The window half: how long until a pending change may be presented (0: now; UINT64_MAX: nothing
// pending, and no blink phase to wait for).
uint64_t sdl_us_until_present();
// The input half: takes one event into the machine; true when it was input a waiting program
// wakes for (a key, a mouse button or motion, a stick button, the window closing).
bool sdl_take_event(const SDL_Event& event);
void sdl_toggle_fullscreen();
// Opens the sticks already connected and reads the active one into the machine.
void sdl_read_stick();
void sdl_close_stick();
// Shows or hides the system pointer: hidden over the window while the program draws its own.
void sdl_update_system_cursor();

// The window's drawable size limited to what the window system really gave it.
void sdl_output_size(int& w, int& h);

// Whether the directory (/dev/dri) holds a render node, the sign of a graphics card: without one,
// OpenGL would be drawn by the processor at several times the cost of SDL's software renderer.
bool render_node_present(const char* directory);

// Standard error held in a temporary file while SDL starts its video (sdl_held_errors.cpp), then
// given back, with what was written meanwhile passed on or dropped.
struct HeldErrors {
    std::FILE* aside = nullptr;  // null: not held (no temporary file could be made)
    int saved_fd = -1;
};
HeldErrors hold_standard_error();
void release_standard_error(HeldErrors& held, bool pass_on);

}  // namespace platform
