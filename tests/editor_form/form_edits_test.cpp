// What the form's keys and answers do to the ship definition and the saved flag, and how the main
// form shows the result: one table of edge cases, each run from the form to Q.
#include "form_fixture.h"

namespace {

using form_test::FormTest;

formats::ShipDefinition defaults() { return formats::ShipDefinition{}; }

// The definition stores hits one lower than the form shows them: with_hits(4) is the ship whose
// row reads "5", and with_hits(0) is the one-hit ship.
formats::ShipDefinition with_hits(int16_t hits_minus_one) {
    formats::ShipDefinition d;
    d.hits_minus_one = hits_minus_one;
    return d;
}

// Each case runs the whole form once on its own copy of the definition. The definition, one row of
// the form, the bell count and the saved flag are all checked, so a case that changes no value
// still shows whether it beeped or cleared the flag.
TEST_F(FormTest, EditsChangeTheDefinitionAsTheFormShowsThem) {
    const struct {
        const char* what;
        formats::ShipDefinition before;
        // The edits must answer each question they open and end back on the form, because the loop
        // appends the snapshot and Q; a question left open would get the Q as its answer.
        std::vector<std::string> steps;  // from the form; "snap form" is taken back on it before Q
        formats::ShipDefinition after;
        // Counted from 1, as row() does: the editable fields stand in rows 3 to 13 and the key
        // prompt in row 16.
        int row;                         // a row of the form afterwards
        std::string row_text;            // its text without trailing blanks
        // Counts the answers and keys that beep, not each repeated question. Rate -1, then Enter
        // alone, then 3 gives 2, while the speeds 2.5 and 1,2 are asked again and give 0.
        int bells;
        // True only in the cases that open no edit screen; speed 0 leaves the definition equal to
        // its defaults and still expects false.
        bool saved;
    } cases[] = {
        {"a name of 20 characters keeps its first 16", defaults(),
         {"key a", "type ABCDEFGHIJKLMNOPQRST", "key Enter"},
         [] { auto d = defaults(); d.name = "ABCDEFGHIJKLMNOP"; return d; }(), 3,
         "A) Ship name is..........: ABCDEFGHIJKLMNOP", 0, false},
        {"Enter alone keeps the name, and A still clears saved", defaults(), {"key a", "key Enter"}, defaults(), 3,
         "A) Ship name is..........: No name", 0, false},
        {"blanks around a name are dropped", defaults(), {"key A", "type   Viper  ", "key Enter"},
         [] { auto d = defaults(); d.name = "Viper"; return d; }(), 3, "A) Ship name is..........: Viper", 0, false},
        {"a class with a comma is asked again", defaults(),
         {"key b", "type Fighter, Scout", "key Enter", "type Scout", "key Enter"},
         [] { auto d = defaults(); d.ship_class = "Scout"; return d; }(), 4, "B) Ship classification is: Scout", 0,
         false},
        {"a description line keeps its comma, 50 characters keep 40, Enter keeps a line", defaults(),
         {"key c", "type Fighter, Scout", "key Enter", "type 12345678901234567890123456789012345678901234567890",
          "key Enter", "key Enter", "type \"quoted\"", "key Enter"},
         [] {
             // The four answers in order: a line with a comma, 50 digits cut to 40, Enter keeping
             // the empty third line, and a text whose quotes are stored as typed.
             auto d = defaults();
             d.description = {"Fighter, Scout", "1234567890123456789012345678901234567890", "", "\"quoted\""};
             return d;
         }(),
         6, "                   Line 1: Fighter, Scout", 0, false},
        {"speed 0 keeps the speed", defaults(), {"key d", "type 0", "key Enter"}, defaults(), 10,
         "D) Ship speed is.........: 4", 0, false},
        {"speed Enter keeps the speed", defaults(), {"key d", "key Enter"}, defaults(), 10,
         "D) Ship speed is.........: 4", 0, false},
        {"speed 9 beeps and asks again, 7 is taken", defaults(), {"key d", "type 9", "key Enter", "type 7", "key Enter"},
         [] { auto d = defaults(); d.speed = 7; return d; }(), 10, "D) Ship speed is.........: 7", 1, false},
        {"a speed that is no number is asked again without a beep", defaults(),
         {"key d", "type 2.5", "key Enter", "type 1,2", "key Enter", "type 1", "key Enter"},
         [] { auto d = defaults(); d.speed = 1; return d; }(), 10, "D) Ship speed is.........: 1", 0, false},
        {"shooting rate 50 is taken", defaults(), {"key e", "type 50", "key Enter"},
         [] { auto d = defaults(); d.shoot_rate = 50; return d; }(), 11, "E) Shoot rate is.........: 1 out of 50", 0,
         false},
        {"shooting rate 51 beeps and asks again", defaults(), {"key e", "type 51", "key Enter", "type 1", "key Enter"},
         [] { auto d = defaults(); d.shoot_rate = 1; return d; }(), 11, "E) Shoot rate is.........: 1 out of 1", 1,
         false},
        {"shooting rate -1 beeps too", defaults(), {"key e", "type -1", "key Enter", "key Enter", "type 3", "key Enter"},
         [] { auto d = defaults(); d.shoot_rate = 3; return d; }(), 11, "E) Shoot rate is.........: 1 out of 3", 2,
         false},
        {"value -10 is taken", defaults(), {"key f", "type -10", "key Enter"},
         [] { auto d = defaults(); d.value = -10; return d; }(), 12, "F) Ship value is.........:-10", 0, false},
        {"value 0 keeps the value", defaults(), {"key f", "type 0", "key Enter"}, defaults(), 12,
         "F) Ship value is.........: 25", 0, false},
        {"value 32767 is taken", defaults(), {"key f", "type 32767", "key Enter"},
         [] { auto d = defaults(); d.value = 32767; return d; }(), 12, "F) Ship value is.........: 32767", 0, false},
        {"hits Enter gives one hit", with_hits(3), {"key g", "key Enter"}, with_hits(0), 13,
         "G) Hits to destroy ship..: 1", 0, false},
        {"hits 0 gives one hit", with_hits(3), {"key g", "type 0", "key Enter"}, with_hits(0), 13,
         "G) Hits to destroy ship..: 1", 0, false},
        {"hits 1 gives one hit", with_hits(3), {"key g", "type 1", "key Enter"}, with_hits(0), 13,
         "G) Hits to destroy ship..: 1", 0, false},
        {"hits -5 gives one hit", with_hits(3), {"key g", "type -5", "key Enter"}, with_hits(0), 13,
         "G) Hits to destroy ship..: 1", 0, false},
        {"hits 5 stores 4", defaults(), {"key g", "type 5", "key Enter"}, with_hits(4), 13,
         "G) Hits to destroy ship..: 5", 0, false},
        {"an arrow key, a digit and an unknown letter beep and change nothing", defaults(),
         {"key Up", "key 5", "key x", "key F1"}, defaults(), 16,
         "Press <A> thru <G> to edit data, <P> to Preview or <Q> to Quit", 4, true},
        {"Preview leaves saved set", defaults(), {"key p", "key Space"}, defaults(), 1,
         " ZEB SHIP EDITOR Ver 1.1  - Define ship parameters used during play", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        formats::ShipDefinition definition = c.before;
        // Starts set, so that an expected false can come only from the form clearing it.
        bool saved = true;
        // The snapshot step goes after the edits so that it catches the redrawn form, and Q goes
        // last because run_form returns only when the form has ended.
        std::vector<std::string> steps = c.steps;
        steps.push_back("snap form");
        steps.push_back("key q");
        run_form(steps, definition, saved);
        // Comparing the two file texts checks the fields they carry in one go and makes a mismatch
        // readable.
        EXPECT_EQ(formats::ship_definition_text(definition), formats::ship_definition_text(c.after));
        EXPECT_EQ(row("form", c.row), c.row_text);
        // The old trace is removed before each run starts, so only this case's bells are counted.
        EXPECT_EQ(bells(), c.bells);
        EXPECT_EQ(saved, c.saved);
        EXPECT_FALSE(platform::graphics_mode()) << "the form returns in text mode";
    }
}

// The reserved values are never shown nor asked for, and values read from a file outside the form's
// limits stay until an edit screen asks for them: Enter at the speed screen then cannot keep them.
TEST_F(FormTest, ValuesOutsideTheLimitsStayUntilTheirScreenAsks) {
    // Two editable values lie past what the form accepts from the keyboard: a name of 26
    // characters against 16, and speed 8 against a top of 7. The reserved values differ from each
    // other so that a swap would show.
    formats::ShipDefinition definition;
    definition.name = "A name longer than sixteen";
    definition.speed = 8;
    definition.reserved_1 = 7;
    definition.reserved_2 = -8;
    bool saved = true;
    // The first Enter keeps the name. The Enter at the speed screen answers with the old 8, which
    // is refused with a beep, so the snapshot shows the question asked a second time and a valid 5
    // is needed to get back to the form.
    run_form({"key a", "key Enter", "key d", "key Enter", "snap speed", "type 5", "key Enter", "key q"},
             definition, saved);
    // The cut to 16 characters applies to typed names; an old name kept with Enter passes through
    // whole.
    EXPECT_EQ(definition.name, "A name longer than sixteen") << "Enter keeps the whole old name";
    EXPECT_EQ(definition.speed, 5);
    // No step edits these two, so they must come through the other edits unchanged.
    EXPECT_EQ(definition.reserved_1, 7);
    EXPECT_EQ(definition.reserved_2, -8);
    EXPECT_EQ(bells(), 1) << "Enter kept speed 8, which is out of range";
    // The refused Enter did not replace the default: the screen still offers 8.
    EXPECT_EQ(row("speed", 9), "Current ship speed is: 8  (press enter to keep it)");
}

}  // namespace
