// The form's edit screens, one for each of the letters A to G: the explanation and tips of an item,
// then its question. A question that gets an unusable answer is asked again.
#include <algorithm>

#include "editor/form.h"
#include "platform/console.h"

namespace editor {

namespace {

void say(const std::string& text) { platform::text_print_line(text); }

// "label", the value in yellow, "rest" (which ends the line), all on the cleared screen's colours.
void say_current(const std::string& label, int32_t value, const std::string& rest) {
    platform::text_color(7, 0);
    platform::text_print(label);
    platform::text_color(14, 0);
    platform::text_print(platform::console_number(value));
    platform::text_color(7, 0);
    platform::text_print_line(rest);
}

// The answer to a play value's question, 0 giving the old value back.
int16_t answer_or_old(const std::string& prompt, int16_t old_value) {
    int16_t answer = numeric_question(prompt);
    return answer == 0 ? old_value : answer;
}

}  // namespace

void edit_name(formats::ShipDefinition& definition) {
    platform::text_clear();
    prompt_with_default("Define ship name.", "Name of ship ", definition.name, 16);
}

void edit_class(formats::ShipDefinition& definition) {
    platform::text_clear();
    prompt_with_default("Define ship class (Fighter, Scout, Intercepter, etc.)", "Ship class ",
                        definition.ship_class, 16);
}

void edit_description(formats::ShipDefinition& definition) {
    platform::text_clear();
    say("Current ship desription is: (press enter to keep each line as is)");
    for (size_t n = 0; n < definition.description.size(); ++n) {
        platform::text_color(7, 0);
        platform::text_print("Line " + std::to_string(n + 1) + ": ");
        platform::text_color(14, 0);
        say(definition.description[n]);
    }
    platform::text_color(7, 0);
    say("");
    say("Tip: This will be displayed to the player after your story/introduction");
    say("     Make sure you dont tell the player something that might conflict");
    say("     with your story/introduction");
    // The typing of each line starts at column 40, under the ruler's first mark.
    say(std::string(39, ' ') + "---------1---------2---------3---------4<");
    for (size_t n = 0; n < definition.description.size(); ++n) {
        std::string line = line_question("Description " + std::to_string(n + 1) + " of 4 (max 40 characters):");
        if (!line.empty()) definition.description[n] = line.substr(0, 40);
    }
}

// The speed and the shooting rate take the answer at once: after an answer out of range the
// repeated screen shows it as the current value, and Enter offers it again.
void edit_speed(formats::ShipDefinition& definition) {
    for (;;) {
        platform::text_clear();
        say("Ship Speed Defined - 1 = Extremly Slow");
        say("                     2 = Very Slow");
        say("                     3 = Slow");
        say("                     4 = Moderate");
        say("                     5 = Fast (this is as fast as the players ship)");
        say("                     6 = Very Fast");
        say("                     7 = Extremly Fast");
        say("");
        say_current("Current ship speed is:", definition.speed, " (press enter to keep it)");
        say("");
        definition.speed = answer_or_old("Ships speed is (enter 1-7)", definition.speed);
        if (definition.speed >= 1 && definition.speed <= 7) return;
        platform::console_bell();
    }
}

void edit_shoot_rate(formats::ShipDefinition& definition) {
    for (;;) {
        platform::text_clear();
        say_current("Current shooting rate is 1 out of", definition.shoot_rate, " (press enter to keep it)");
        say("");
        say("Tip: A high value will result in the ship shooting less often.");
        say("     A low value will result in the ship shooting more often.");
        say("");
        definition.shoot_rate =
            answer_or_old("Ship shoots 1 out of how many times? (enter 1-50)", definition.shoot_rate);
        if (definition.shoot_rate >= 1 && definition.shoot_rate <= 50) return;
        platform::console_bell();
    }
}

void edit_value(formats::ShipDefinition& definition) {
    platform::text_clear();
    say_current("Current ship value is", definition.value, " (press enter to keep it)");
    say("");
    say("Tip: IT IS RECOMMENDED THAT YOU KEEP THIS VALUE AT OR LESS THEN 150");
    say("     This value will be added to the players score if the player destroys it.");
    say("     Max Total Score is 999999 for any game. The player can continue to play");
    say("     if the MAX SCORE is meet but no more points will be added on to the score.");
    say("");
    say("Extra Tip: The next question will be how many times the player has to shoot");
    say("           this ship to destroy it. It would only be fair to make the ships");
    say("           that are harder to kill worth the effort by giving more points.");
    say("");
    // Any answer but 0 is taken, negative ones too.
    definition.value = answer_or_old("Ship value is", definition.value);
}

void edit_hits(formats::ShipDefinition& definition) {
    platform::text_clear();
    say_current("Currently the player must hit this ship", int32_t(definition.hits_minus_one) + 1,
                "time(s) to destroy it.");
    say("");
    say("Tip: Don't make this value to high or the player won't have a chance to");
    say("     destroy it before it moves off of the screen (if it is a fast ship).");
    say("");
    platform::text_color(4, 0);
    say("NOTE: If you just press <Enter> the value will be 1.");
    platform::text_color(7, 0);
    say("");
    // An empty answer, 0 and 1 all give one hit.
    int32_t answer = numeric_question("How many hits can this ship take");
    definition.hits_minus_one = int16_t(std::max<int32_t>(answer - 1, 0));
}

}  // namespace editor
