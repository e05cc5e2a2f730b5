// The controls screen: a picture of the PC keyboard built of code page 437 characters, and step by
// step, two seconds apart, the keys and stick movements that steer the ship, picked out in colour.
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "runner/core/routines.h"
#include "runner/screens/screens.h"

namespace runner {

namespace {

constexpr uint32_t step_pause_ms = 2000;

}  // namespace

// The bytes are glyphs of the display's font: 0xDB a full block, 0xB1 a shaded block, 0x1E and
// 0x1F arrows up and down, 0x11 and 0x10 left and right, 0x08 the keypad's centre, 0x1B the
// Backspace arrow. Every blank counts: a line is centred as a whole, and a line drawn again at the
// same y with blanks elsewhere recolours only its own characters.
const std::vector<std::vector<ControlsLine>>& controls_steps() {
    static const std::vector<std::vector<ControlsLine>> steps = {
        {
            {8, 6, 15, "GAME CONTROLS"},
            {19, 7, 8, " \xDB  \xDB \xDB \xDB \xDB  \xDB \xDB \xDB \xDB  \xDB \xDB \xDB  \xB1\xB1\xB1\xB1\xB1\xB1\xB1"},
            {39, 7, 8, " 5 6 7 8 9 0 - = \\ \x1B  \xDB \xDB \xDB  \xDB \xDB \xDB \xDB"},
            {49, 7, 8, "R T Y U I O P [ ] \xDB\xDB  \xDB \xDB \xDB  \\ \x1E / \xDB"},
            {59, 7, 8, " F G H J K L ; ' \xDB\xDB\xDB         \x11 \x08 \x10 \xDB"},
            {69, 7, 8, "C V B N M < > / \xDB\xDB\xDB\xDB    \x1E    / \x1F \\ \xDB"},
            {79, 7, 8,
             "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB \xDB\xDB  \xDB\xDB  "
             "\x11 \x1F \x10  \xDB\xDB\xDB \xDB \xDB"},
            // Two lines fill the gaps below the Enter key and the keypad's Enter.
            {51, 7, 8, "                  \xDB\xDB               \xDB"},
            {76, 7, 8, "                                   \xDB"},
        },
        {
            {49, 7, 15, "                             \\ \x1E /  "},
            {59, 7, 15, "                             \x11 \x08 \x10  "},
            {69, 7, 15, "                             / \x1F \\  "},
            {100, 0, 7, "Use Num-Keypad to move, <5>=Stop."},
            {100, 7, 15, "    Num-Keypad           5       "},
        },
        {
            {69, 6, 14, "                        \x1E           "},
            {79, 6, 14, "                      \x11 \x1F \x10         "},
            {110, 0, 7, "Arrow keys move in 4 directions."},
            {110, 6, 14, "Arrow keys                      "},
        },
        {
            {79, 4, 13, "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB                       "},
            {120, 0, 7, "Use <Space Bar> to fire weapon."},
            {120, 4, 13, "     Space Bar                 "},
        },
        {
            {130, 0, 7, "Press <Q> to quit game."},
            {130, 4, 12, "       Q               "},
        },
        {
            {150, 0, 2, "\\ \x1E /     Joy stick moves in  "},
            {160, 0, 2, "\x11 \x08 \x10     all 8 directions.   "},
            {170, 0, 2, "/ \x1F \\     Button fires weapon."},
            {150, 6, 15, "\\ \x1E /     Joy stick           "},
            {160, 6, 15, "\x11 \x08 \x10                         "},
            {170, 6, 15, "/ \x1F \\     Button              "},
        },
        {
            {180, 0, 7, "Center your joy stick and press"},
            {190, 0, 7, "<J> to re-calibrate on the fly."},
            {190, 10, 2, " J                             "},
            {59, 10, 2, "       J                            "},
        },
    };
    return steps;
}

void controls_screen() {
    platform::clear_page(0, 1);
    const auto& steps = controls_steps();
    for (size_t step = 0; step < steps.size(); ++step) {
        for (const ControlsLine& line : steps[step]) draw_edged_text(line.y, line.edge, line.face, line.text, 0);
        show_frame();
        // The last step stays up without a pause: the key that ends the screen is awaited instead.
        if (step + 1 < steps.size()) platform::delay_ms(step_pause_ms);
    }
    // Keys typed during the pauses do not end the screen.
    while (!platform::read_key().empty()) {
    }
    wait_for_key();
}

}  // namespace runner
