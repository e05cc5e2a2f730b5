// The ship parameters form: the main screen with the ship's data, the letter keys that open the edit
// screens, and Preview, which shows the ship data screen in graphics and comes back.
#include "editor/form.h"

#include "editor/ship_data.h"
#include "editor/state.h"
#include "platform/console.h"
#include "platform/graphics.h"

namespace editor {

namespace {

// Our own line on the bottom row of the form.
const char* const form_notice = "ZEB ship editor - ship parameters form, rebuilt by the ZEB project";

void print_label(const std::string& label) {
    platform::text_color(7, 0);
    platform::text_print(label);
}

void print_value_line(const std::string& value) {
    platform::text_color(14, 0);
    platform::text_print_line(value);
}

void draw_form(const formats::ShipDefinition& definition) {
    platform::text_color(7, 0);
    platform::text_clear();
    platform::text_color(8, 0);
    platform::text_cursor(false);
    platform::text_locate(25, 1);
    platform::text_print(form_notice);
    platform::text_locate(1, 1);
    platform::text_color(15, 1);
    platform::text_print_line(" ZEB SHIP EDITOR Ver 1.1  - Define ship parameters used during play            ");
    platform::text_color(7, 0);
    platform::text_print_line();
    print_label("A) Ship name is..........: ");
    print_value_line(definition.name);
    print_label("B) Ship classification is: ");
    print_value_line(definition.ship_class);
    print_label("C) Ship desription is....:");
    platform::text_print_line();
    for (size_t n = 0; n < definition.description.size(); ++n) {
        print_label("                   Line " + std::to_string(n + 1) + ": ");
        print_value_line(definition.description[n]);
    }
    print_label("D) Ship speed is.........:");
    print_value_line(platform::console_number(definition.speed));
    print_label("E) Shoot rate is.........: 1 out of");
    print_value_line(platform::console_number(definition.shoot_rate));
    print_label("F) Ship value is.........:");
    print_value_line(platform::console_number(definition.value));
    print_label("G) Hits to destroy ship..:");
    print_value_line(platform::console_number(int32_t(definition.hits_minus_one) + 1));
    platform::text_print_line();
    platform::text_print_line();
    platform::text_color(15, 0);
    platform::text_print_line("Press <A> thru <G> to edit data, <P> to Preview or <Q> to Quit");
}

// The ship data screen in graphics, then back to the text screen the form draws on.
void preview(const formats::ShipDefinition& definition) {
    platform::set_display_mode(1);
    view_ship_data(definition, state.sprite_buffer);
    platform::set_display_mode(0);
    platform::text_color(7, 0);
}

}  // namespace

void ship_parameters_form(formats::ShipDefinition& definition, bool& saved) {
    platform::set_display_mode(0);
    platform::text_color(7, 0);
    for (;;) {
        draw_form(definition);
        platform::text_color(7, 0);
        std::string key = platform::wait_key();
        // An extended key is two bytes (a zero and the scan code) and names no letter.
        char letter = key.size() == 1 ? key[0] : '\0';
        if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
        if (letter >= 'A' && letter <= 'G') saved = false;  // even when every value is then kept
        switch (letter) {
        case 'A': edit_name(definition); break;
        case 'B': edit_class(definition); break;
        case 'C': edit_description(definition); break;
        case 'D': edit_speed(definition); break;
        case 'E': edit_shoot_rate(definition); break;
        case 'F': edit_value(definition); break;
        case 'G': edit_hits(definition); break;
        case 'P': preview(definition); break;
        case 'Q': return;
        default: platform::console_bell(); break;
        }
    }
}

}  // namespace editor
