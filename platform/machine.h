// The machine behind the platform operations: what the DOS PC held (pages, text screen, keyboard
// buffer, mouse, game port, clock) and the harness settings. Only platform code includes this.
#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform {

enum class Backend { sdl, headless, web };
enum class ClockKind { real, virtual_clock };
enum class AudioKind { sdl, none, wav };

// The harness variables, read once at start.
struct HarnessSettings {
    Backend video = Backend::sdl;
    ClockKind clock = ClockKind::real;
    bool seed_given = false;
    uint32_t seed = 1;
    std::string input;       // ZEB_INPUT script
    std::string snapshots;   // ZEB_SNAPSHOTS directory
    std::string trace;       // ZEB_TRACE file
    AudioKind audio = AudioKind::sdl;
    std::string wav_file;
    bool no_display = false;
    bool no_ems = false;
    bool no_mouse = false;
    bool disk_full = false;
    int buffer_limit = -1;   // buffers=N: creations after the N-th fail; -1 no limit
    uint32_t time_limit_ms = 600000;
    bool time_limit_given = false;  // ZEB_TIME_LIMIT was set
};

constexpr int text_columns = 80;
constexpr int text_rows = 25;
constexpr size_t keyboard_buffer_size = 16;

struct Machine {
    HarnessSettings settings;
    std::string program_name;

    // Display: 8 pages of colour indexes, the shown page, the 80 x 25 text screen.
    bool graphics_mode = false;
    int16_t shown_page = 0;
    std::array<std::array<uint8_t, 320 * 200>, 8> pages{};
    std::array<uint8_t, text_columns * text_rows> text_chars{};
    std::array<uint8_t, text_columns * text_rows> text_attrs{};
    int16_t cursor_row = 1;     // 1..25
    int16_t cursor_column = 1;  // 1..80 (1..40 on the graphics console)
    bool cursor_visible = true;
    uint8_t text_attr = 0x07;   // background << 4 | foreground
    int16_t console_page = 0;   // the page the graphics-mode console writes on
    bool dirty = true;          // the window needs redrawing at the next sync point
    // What changed the shown page since the window last showed it: whole-screen copies (how the
    // runner shows a frame) and any other drawing into it; a frame log (ZEB_BENCH_FRAMES) reads them.
    uint32_t shown_copies = 0;
    bool shown_drawn = false;

    // Keyboard: DOS key texts, at most 16 waiting.
    std::deque<std::string> keys;

    // Mouse.
    bool mouse_started = false;
    int16_t mouse_x = 160;
    int16_t mouse_y = 100;
    int16_t mouse_button_bits = 0;
    int16_t mouse_buttons_pressed = 0;   // went down since mouse_buttons last looked: a quick click is seen
    int16_t mouse_buttons_released = 0;  // went up since then: a release between two presses is seen
    int16_t mouse_buttons_reported = 0;  // what mouse_buttons last returned
    int16_t mouse_show_level = -1;  // shown while >= 0
    bool mouse_tracking = false;
    int16_t mouse_cursor_shape = 0;
    int16_t mouse_cursor_colour = 15;

    // Game port: a stick connected, its four axes (0..511) and four buttons.
    bool stick_connected = false;
    std::array<int16_t, 4> stick_axis{};
    std::array<bool, 4> stick_button{};

    // Clock: the virtual milliseconds, or the real start instant; the timer's reference.
    uint32_t virtual_ms = 0;
    std::chrono::steady_clock::time_point real_start{};
    uint32_t timer_reference_ms = 0;
    uint64_t last_poll_us = 0;  // real clock: when the last poll was done (0: none yet)

    // The window: open, and whether it has shown the program's first picture. What a picture
    // need not wait for (the sticks, the sound device) is opened once it has.
    bool window_open = false;
    bool first_frame_shown = false;

    bool close_requested = false;  // the window was closed
    bool close_reported = false;
};

extern Machine machine;

// Whether the time limit ends the run: headless, or a page given its limit (a person at a window or
// a page may take as long as they like).
bool time_limited();

// The program's clock in milliseconds since start (virtual or real).
uint32_t clock_now_ms();

// A sync point: every keyboard, mouse or joystick poll and every delay passes here. It advances the
// virtual clock by advance_ms, applies the script events that are due, lets the backend take its
// events, presents the screen when it changed, renders sound up to the clock, and enforces the time
// limit. A closed window throws CloseRequested (once).
void sync_point(uint32_t advance_ms);
// Waits up to ms milliseconds of the program's clock (sleeping on the real clock, jumping on the
// virtual one, applying script events on the way), returning early when wake_on_input and input came
// (a key, a button change, pointer movement, the window closed).
void wait_ms(uint32_t ms, bool wake_on_input);

// The mouse buttons now held (bit 0 left, 1 right, 2 middle), from the window or the script: every
// change goes through here, so that mouse_buttons sees each press and each release once.
void take_mouse_buttons(int16_t bits);

// Keyboard buffer: a key that does not fit (16 waiting) is dropped, as the BIOS beeped and dropped it.
void push_key(const std::string& key_text);

// The trace: appends "clock event" to ZEB_TRACE when set.
void trace_event(const std::string& event);
// Whether a trace file is open: events with arguments are worth building only then.
bool tracing();

// Snapshots: the screen (or page P in graphics mode) as NAME.png, or NAME.txt and NAME.attr.
void write_snapshot(const std::string& name, int page = -1);
// At the end of a program or before it starts another: the "last" snapshot, sound flushed, trace closed.
void finish_platform();
// A harness variable that cannot be used after all (a snapshot or WAV file that cannot be
// written): the one-line report, the trace flushed, status 1 at once, nothing more written.
[[noreturn]] void harness_failure(const std::string& message);

// Text drawing for the graphics-mode console: one 8 x 8 glyph at pixel (x, y) of page, opaque.
void draw_console_glyph(int16_t page, int16_t x, int16_t y, uint8_t ch, uint8_t foreground, uint8_t background);
// The font tables (code page 437, 256 glyphs, one byte a row): height 8, 14 or 16.
const uint8_t* font_glyph(int height, uint8_t ch);

// Backends, chosen once by settings.video.
void backend_start();
void backend_pump();          // take window, keyboard, mouse and stick events
void backend_present();       // redraw the window from the shown page or text screen
void backend_sleep(uint32_t ms, bool wake_on_input);  // real time only
void backend_stop();
// A short wait finer than the backend's milliseconds (the end of a wait, the pacing of polls).
void backend_sleep_us(uint64_t us);
// A wait of us microseconds that no input ends, taken whole by a backend that can (the window
// goes on showing the program's pictures meanwhile); false: the backend's own sleeps serve.
bool backend_pause_us(uint64_t us);
// The backend a program gets when it is not headless: the window, or in the browser the page.
Backend display_backend();

// Sound: started once, rendered up to the clock at sync points, flushed at the end.
void audio_start();
void audio_advance(uint32_t now_ms);
void audio_stop();
void speaker_beep();          // the console bell's short tone

}  // namespace platform
