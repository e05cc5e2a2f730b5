// zeb_gxdemo: the platform's test picture. A text screen with a console question, then a graphics
// picture (colour bars, outline, line, pixel, text) with console text and a name typed on it;
// arrow keys move a marker, B rings the bell, Esc ends.
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"

using namespace platform;

namespace {

void text_screen(int16_t& bars) {
    text_color(15, 1);
    std::string title = " ZEB platform test picture";
    title.resize(79, ' ');
    text_print(title);
    text_color(7, 0);
    text_print("\n\n");
    text_print("A console number:");
    text_color(14, 0);
    text_print_line(console_number(-5));
    text_color(7, 0);
    for (;;) {
        bars = ask_number("How many bars (1-16)");
        if (bars >= 1 && bars <= 16) break;
        console_bell();
    }
    text_print("Bars:");
    text_print_line(console_number(bars));
    text_print("Press a key for the picture");
    wait_key();
}

void picture(int16_t bars) {
    select_display(2);
    set_display_mode(1);
    set_draw_page(1);
    clear_page(0, 1);
    // One bar of 20 x 100 pixels for each colour from 0, starting at (0, 20).
    for (int16_t i = 0; i < bars; ++i) {
        set_fill_style(0, i, 0);
        draw_box(int16_t(i * 20), 20, int16_t(i * 20 + 19), 119, 2);
    }
    set_color(15);
    draw_box(0, 0, 319, 199, 1);
    set_color(14);
    draw_line(10, 140, 309, 140);
    put_pixel(160, 150, 12);
    select_font(3, 1);
    set_color(11);
    move_to(8, 160);
    draw_text("ZEB");
    copy_page_rect(0, 0, 319, 199, 1, 0, 0, 0);
    show_page(0);
    set_draw_page(0);
}

void name_entry() {
    console_page(0);
    text_color(15, 0);
    text_locate(23, 2);
    text_cursor(true);
    text_print("Name:");
    std::string name = input_line(12);
    text_locate(24, 2);
    text_print("Hello " + name);
}

void answer_keys() {
    int16_t x = 160, y = 180;
    put_pixel(x, y, 10);
    for (;;) {
        std::string k = wait_key();
        if (k == key::escape) return;
        if (k == "b" || k == "B") console_bell();
        int16_t nx = x, ny = y;
        if (k == key::left && x > 1) --nx;
        if (k == key::right && x < 318) ++nx;
        if (k == key::up && y > 170) --ny;
        if (k == key::down && y < 198) ++ny;
        if (nx != x || ny != y) {
            put_pixel(x, y, 0);
            x = nx;
            y = ny;
            put_pixel(x, y, 10);
        }
    }
}

}  // namespace

int main() {
    start_platform("zeb_gxdemo");
    try {
        int16_t bars = 0;
        text_screen(bars);
        picture(bars);
        name_entry();
        answer_keys();
        set_display_mode(0);
        text_print_line("One moment...");
        delay_ms(100);
    } catch (const CloseRequested&) {
    }
    end_program(0);
}
