// The editor's start and end: the display and mouse checks, the editor screen, the command loop,
// and the way back to the kit's menu program.
#include <cstdio>

#include "editor/routines.h"
#include "editor/state.h"
#include "formats/ship_definition.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/mouse.h"
#include "platform/program.h"

namespace editor {

namespace {

constexpr int16_t ega_display = 2;

// A hardware refusal: the message on the text screen, the same line on standard error, and the
// program ends at once without starting the kit's menu.
[[noreturn]] void refuse(const std::string& message) {
    platform::text_print_line(message);
    platform::fail(message);
}

// A window closed while the editor runs: unsaved work is offered for saving, then the editor ends
// as Quit ends it.
void close_down() {
    platform::mouse_show(0);
    // Whatever question the closing cut short is wiped from the message line first.
    platform::set_fill_style(0, 0, 0);
    platform::draw_box(1, 140, 218, 150, 2);
    ask_save_current();
}

[[noreturn]] void return_to_kit() {
    platform::mouse_stop();
    platform::set_display_mode(0);
    platform::text_color(7, 0);
    platform::text_clear();
    platform::text_print_line("One moment please...");
    // Every file was closed by the operation that opened it.
    if (!platform::program_file_here("zeb.exe")) {
        // Run on its own, outside the kit, the editor simply ends.
        std::fprintf(stderr, "zebhull: zeb.exe is not in this directory; ending here\n");
        platform::end_program(0);
    }
    platform::start_in_place("zeb.exe");
}

}  // namespace

int zebhull_main() {
    // The two image buffers are reserved with the state record.
    state = EditorState{};
    formats::reset_ship_definition(state.definition);
    platform::select_display(ega_display);
    if (platform::set_display_mode(1) != platform::gx_success) refuse("EGA monitor required.");
    screen_setup();
    if (platform::mouse_start() < 0) {
        platform::set_display_mode(0);
        platform::text_color(7, 0);
        platform::text_clear();
        refuse("Mouse required.");
    }
    platform::mouse_track(1);
    platform::mouse_show(1);
    try {
        command_loop();
    } catch (const platform::CloseRequested&) {
        close_down();
    }
    return_to_kit();
}

}  // namespace editor
