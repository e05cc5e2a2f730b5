// The wizard: method, kind, floppy and confirm screens, the packing run, and back to the method
// screen until the user quits. Going back keeps the earlier choices until they are made again.
#include "packer/wizard.h"

#include "packer/packing.h"
#include "packer/screens.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"

namespace packer {

namespace {

[[noreturn]] void quit_to_kit() {
    platform::text_color(7, 0);
    platform::text_clear();
    platform::text_print_line("One moment...");
    platform::start_in_place("zeb.exe");
}

}  // namespace

void zebwrap_main() {
    platform::set_display_mode(0);
    // Nothing is typed in the packer, only single keys read: the cursor stays hidden, as a BASIC
    // program's did outside its INPUT questions.
    platform::text_cursor(false);
    Step step = Step::method;
    try {
        while (step != Step::quit) {
            switch (step) {
            case Step::method: step = method_screen(); break;
            case Step::kind: step = kind_screen(); break;
            case Step::floppy: step = floppy_screen(); break;
            case Step::confirm: step = confirm_screen(); break;
            case Step::pack:
                pack_game();
                step = Step::method;
                break;
            case Step::quit: break;
            }
        }
    } catch (const platform::CloseRequested&) {
        // A closed window leaves the way Quit does.
    }
    quit_to_kit();
}

}  // namespace packer
