// What the web backend asks of the page around it (platform/web/zeb_web.js): the canvas, the events
// taken in, the waits that hand the browser its turn, Web Audio, the game pad and the harness's
// snapshots. Only the web backend includes this.
#pragma once
#include <cstdint>

extern "C" {

// The canvas takes rows [first, end) of a width x height picture of 0xRRGGBB pixels, 640 a row.
void zeb_web_draw(const uint32_t* pixels, int width, int height, int first, int end);
void zeb_web_set_title(const char* title);
// Gives the browser its turn for up to ms milliseconds; returns 1 when it ended early because an
// event came in (only when wake_on_input), else 0. The program's state stands still meanwhile.
int zeb_web_sleep(double ms, int wake_on_input);
// Gives the browser its turn without waiting longer than it needs (no timer clamping).
void zeb_web_yield();
// The next event from the page, or 0 when none is waiting: 1 key down, 2 key up, 3 text typed,
// 4 pointer moved, 5 button pressed, 6 button released, 7 the page lost the focus. fields takes
// (flags, x, y, button bit); text takes "code\tkey" for keys, the characters for text.
int zeb_web_take_event(int32_t* fields, char* text, int text_size);
// The first game pad: 1 with its four axes (-32768..32767) and four buttons, 0 when none.
int zeb_web_read_gamepad(int32_t* axes, int32_t* buttons);
// The sound device: opened once, woken when something starts to sound, closed at the end.
int zeb_web_audio_open(int rate_hz);
void zeb_web_audio_wake();
void zeb_web_audio_close();
// The harness: snapshots kept in the page (a 320 x 200 picture in the canvas's RGBA bytes, or the
// text screen as UTF-8 lines).
void zeb_web_snapshot_page(const char* name, const uint32_t* rgba);
void zeb_web_snapshot_text(const char* name, const char* text);
// Microseconds on the page's clock (performance.now), the clock the events are stamped on.
double zeb_web_now_us();
}
