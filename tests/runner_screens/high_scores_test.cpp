// The high-score step: where a score enters the table, the name as typed and as kept, the repeat
// after an empty name, the fanfare on each device and the table's lines.
#include <array>
#include <string>

#include "runner/screens/game_data.h"
#include "runner/screens/screens.h"
#include "screens_fixture.h"

namespace {

using screens_test::count_colour;
using screens_test::count_lit;
using screens_test::ScreensTest;

// Entry i gets the letter 'A' + i as its name, A to J, so the order of the names after a step
// shows which entries moved and which one fell out.
void set_table(const std::array<int32_t, 10>& scores) {
    for (size_t i = 0; i < scores.size(); ++i)
        runner::state.high_scores[i] = {scores[i], std::string(1, char('A' + i))};
}

std::array<int32_t, 10> table_scores() {
    std::array<int32_t, 10> scores{};
    for (size_t i = 0; i < scores.size(); ++i) scores[i] = runner::state.high_scores[i].score;
    return scores;
}

// Every name is closed by a bar, so an empty name still leaves its place visible as two bars in a
// row.
std::string table_names() {
    std::string names;
    for (const runner::HighScore& entry : runner::state.high_scores) names += entry.name + "|";
    return names;
}

// The prompt's text row on page 0: pixel rows 72 to 79.
bool prompt_shown(const test_support::Picture& p) {
    // The 128 columns are the 16 cells of "Enter your name:". The table's third line also crosses
    // these rows in colour 15, but a line such as "C - 700" has 7 characters and starts at x =
    // 132, so it is not taken for the prompt.
    for (int y = 72; y < 80; ++y)
        for (int x = 0; x < 128; ++x)
            if (p.at(x, y) == 15) return true;
    return false;
}

// Scores alone cannot show where a tie was placed: with 600 against an equal 600 the list has two
// 600s either way. The names settle it, since Ace must stand after D, the older 600.
TEST_F(ScreensTest, AScoreGoesBelowEveryEqualScoreAndPushesTheLastEntryOut) {
    const struct {
        const char* what;
        std::array<int32_t, 10> before;
        int32_t score;
        std::array<int32_t, 10> after;
        // J is missing from each of these lists, because the tenth entry is the one pushed out.
        std::string names;
    } cases[] = {
        {"equal to entry 3, above entry 4", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 600,
         {900, 800, 700, 600, 600, 500, 400, 300, 200, 100}, "A|B|C|D|Ace|E|F|G|H|I|"},
        {"above every entry", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 1000,
         {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}, "Ace|A|B|C|D|E|F|G|H|I|"},
        {"one above the last", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 51,
         {900, 800, 700, 600, 500, 400, 300, 200, 100, 51}, "A|B|C|D|E|F|G|H|I|Ace|"},
        {"below three equal scores", {500, 300, 300, 300, 100, 0, 0, 0, 0, 0}, 300,
         {500, 300, 300, 300, 300, 100, 0, 0, 0, 0}, "A|B|C|D|Ace|E|F|G|H|I|"},
        {"above negative scores", {0, -5, -5, -5, -5, -5, -5, -5, -5, -5}, -1,
         {0, -1, -5, -5, -5, -5, -5, -5, -5, -5}, "A|Ace|B|C|D|E|F|G|H|I|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The script's times count on this clock. The case before ended at 1500 or later, so
        // without the reset the keys of the next case would be due at once, while the places are
        // still being looked at.
        platform::machine.virtual_ms = 0;
        set_table(c.before);
        runner::state.score = c.score;
        // The name comes at 1000, when the fanfare is over and the prompt is up. Enter closes it,
        // and the last key releases the table, which otherwise goes on waiting.
        feed("at 1000 type Ace\nat 1100 key Enter\nat 1500 key x\n");
        runner::high_score_step();
        EXPECT_EQ(table_scores(), c.after);
        EXPECT_EQ(table_names(), c.names);
        EXPECT_EQ(runner::state.score, 0) << "an entered score is set to 0";
        // The name is asked on page 0, yet the step must leave both drawing and console output on
        // page 1.
        EXPECT_EQ(platform::current_draw_page(), 1);
        EXPECT_EQ(platform::machine.console_page, 1);
    }
}

// The comparison is strict: 50 against a last entry of 50 earns nothing. In that case neither the
// table nor the score may change, unlike an entered score, which is set to 0.
TEST_F(ScreensTest, AScoreThatEarnsNoPlaceOnlyShowsTheTable) {
    const struct {
        const char* what;
        std::array<int32_t, 10> table;
        int32_t score;
    } cases[] = {
        {"0 against ten zeros", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"equal to the last entry", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, 50},
        {"below every entry", {900, 800, 700, 600, 500, 400, 300, 200, 100, 50}, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::machine.virtual_ms = 0;
        set_table(c.table);
        runner::state.score = c.score;
        feed("at 300 snap waiting\nat 1000 key x\n");
        runner::high_score_step();
        EXPECT_EQ(table_scores(), c.table);
        EXPECT_EQ(runner::state.score, c.score) << "the score stays for the next look";
        EXPECT_GE(platform::machine.virtual_ms, 1000u) << "the table waits for its key";
        test_support::Picture waiting = snapshot("waiting");
        EXPECT_FALSE(prompt_shown(waiting));
        // Colour 14 tells the table from the other screen of the step, as the congratulations and
        // the prompt are white on black only.
        EXPECT_GT(count_colour(0, 14, 0, 4, 319, 18), 0) << "the table is up while the key is awaited";
    }
}

TEST_F(ScreensTest, TheNameIsCutToTwentyFiveAndKeptAsTyped) {
    const struct {
        const char* what;
        std::string script;  // typing at 1000 and after, Enter, then the table's key
        // In the blanks case the first space after "type" belongs to the script and the second to
        // the name, so the kept name starts with one blank. Of the thirty characters, Y is the
        // 25th and Z1234 is cut.
        std::string kept;
    } cases[] = {
        // The keyboard buffer holds 16 keys: the typing comes in three bursts.
        {"thirty characters", "at 1000 type ABCDEFGHIJ\nat 1010 type KLMNOPQRST\nat 1020 type UVWXYZ1234\n",
         "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"quotes", "at 1000 type Al \"Ace\" Bo\n", "Al \"Ace\" Bo"},
        {"Backspace takes back a character", "at 1000 type Acx\nat 1010 key Backspace\nat 1020 type e\n", "Ace"},
        {"blanks are kept", "at 1000 type  a b \n", " a b "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::machine.virtual_ms = 0;
        // With ten zeros a score of 10 takes place 0, so only one place is looked at and the name
        // is found in entry 0.
        set_table({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        runner::state.score = 10;
        // Enter is added here for all the cases and must come after the last burst of typing, at
        // 1020.
        feed(c.script + "at 1100 key Enter\nat 1500 key x\n");
        runner::high_score_step();
        EXPECT_EQ(runner::state.high_scores[0].name, c.kept);
        EXPECT_EQ(runner::state.high_scores[0].score, 10);
    }
    // Only the settings file, whose quotes cannot hold one, writes the typed quote as an apostrophe.
    set_table({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    runner::state.high_scores[0] = {10, "Al \"Ace\" Bo"};
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // first line of the text and leaves the rest open.
    EXPECT_EQ(runner::game_config_text().rfind("10,\"Al 'Ace' Bo\"\r\n", 0), 0u);
}

// Checks the two text functions directly, without keys or screens. The cut goes by position alone:
// a quote as 26th character is dropped, while two quotes on their own are a valid name.
TEST_F(ScreensTest, KeptNamesAndTableLines) {
    const struct {
        std::string typed;
        std::string kept;
    } names[] = {
        {"Ace", "Ace"},
        {std::string(25, 'n'), std::string(25, 'n')},
        {std::string(25, 'n') + "\"", std::string(25, 'n')},
        {"\"\"", "\"\""},
        {"", ""},
    };
    for (const auto& n : names) EXPECT_EQ(runner::entered_name(n.typed), n.kept) << n.typed;

    // A line is the name, " - " and the score. A negative score therefore shows two dashes, and an
    // empty name leaves the leading blank, which counts in the length used for centring.
    const struct {
        int32_t score;
        const char* name;
        const char* line;
    } lines[] = {
        {1500, "Ace", "Ace - 1500"}, {0, "", " - 0"}, {-50, "Neg", "Neg --50"}, {999999, "a, b", "a, b - 999999"},
    };
    for (const auto& l : lines) EXPECT_EQ(runner::high_score_line({l.score, l.name}), l.line);
}

TEST_F(ScreensTest, AnEmptyNameBringsTheCongratulationsAndTheFanfareAgain) {
    set_table({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    runner::state.score = 70;
    runner::state.sound_device = "PC Speaker";
    // The Enter at 1000 gives an empty name and starts the second round, so the snapshot at 1200
    // falls into its fanfare. "Bo" waits until 3000, when the second prompt is up.
    feed("at 1000 key Enter\n"
         "at 1200 snap again\n"
         "at 3000 type Bo\nat 3100 key Enter\nat 3500 key x\n");
    runner::high_score_step();
    // The empty name has not used up the score: 70 still earns place 0 in the second round.
    EXPECT_EQ(runner::state.high_scores[0].name, "Bo");
    EXPECT_EQ(events("speaker_on").size(), 10u) << "two fanfares of five tones";
    test_support::Picture again = snapshot("again");
    EXPECT_FALSE(prompt_shown(again)) << "200 ms into the second fanfare the prompt is not up yet";
    int congratulations = 0;
    for (int y = 8; y <= 22; ++y)
        for (int x = 0; x < 320; ++x) congratulations += again.at(x, y) == 15;
    EXPECT_GT(congratulations, 0) << "the congratulations are";
}

// Each place looked at drops one waiting key: keys typed ahead of the prompt are lost one a place,
// the rest reach the name. An empty name looks again from place 0.
TEST_F(ScreensTest, KeysWaitingBeforeTheNameAreDroppedOnePerPlaceLookedAt) {
    // Score 850 is compared with 900 and then 800, so two keys are dropped. In the first case Z
    // and Y go and X stays in front of Ace. In the second, Enter ends the first name empty with
    // Bob waiting; the new look drops B and o, and the b left over comes before Al.
    const struct {
        const char* what;
        std::vector<std::string> waiting;
        std::string script;
        std::string kept;
    } cases[] = {
        {"two places looked at, three keys waiting", {"Z", "Y", "X"}, "at 1000 type Ace\n", "XAce"},
        {"an empty name, typing right behind it", {},
         "at 1000 key Enter\nat 1000 type Bob\nat 3000 type Al\n", "bAl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::machine.virtual_ms = 0;
        set_table({900, 800, 0, 0, 0, 0, 0, 0, 0, 0});
        runner::state.score = 850;  // place 1
        push_keys(c.waiting);
        // Enter comes at 3100 because the second case has to sit through another fanfare before Al
        // is typed. In the first case the name simply stands finished until then.
        feed(c.script + "at 3100 key Enter\nat 3500 key x\n");
        runner::high_score_step();
        EXPECT_EQ(runner::state.high_scores[1].name, c.kept);
    }
}

TEST_F(ScreensTest, TheFanfarePlaysOnTheChosenDeviceBeforeTheNameIsAsked) {
    const struct {
        const char* device;
        // The speaker tones rise from 800 to 1200 Hz in steps of 100, so the second is 1193280 /
        // 900 = 1325.9, given as 1326. A speaker tone is switched off before the next one, while
        // the fm notes get a single silence at the end.
        std::vector<std::string> sounds;  // fm and speaker events, in order
    } cases[] = {
        {"SoundBlaster",
         {"fm_program 3 15", "fm_note_on 3 50 64", "fm_program 3 15", "fm_note_on 3 55 64", "fm_program 3 15",
          "fm_note_on 3 65 64", "fm_program 3 15", "fm_note_on 3 75 64", "fm_program 3 15", "fm_note_on 3 85 64",
          "fm_silence"}},
        // 1193280 / 800 Hz and so on, to the nearest integer.
        {"PC Speaker",
         {"speaker_on 1492", "speaker_off", "speaker_on 1326", "speaker_off", "speaker_on 1193", "speaker_off",
          "speaker_on 1085", "speaker_off", "speaker_on 994", "speaker_off"}},
        {"No Sound", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        platform::machine.virtual_ms = 0;
        set_table({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        runner::state.score = 5;
        runner::state.sound_device = c.device;
        // The fanfare is expected even with this at 0, and the check after the step makes sure
        // that it is left unchanged.
        runner::state.sound_on = 0;
        // The trace keeps growing from case to case, so only the lines from this index on belong
        // to the present one.
        size_t before = trace_lines().size();
        feed("at 450 snap early\nat 600 snap prompt\nat 1000 type Ace\nat 1100 key Enter\nat 1500 key x\n");
        runner::high_score_step();
        std::vector<std::string> sounds;
        std::vector<uint32_t> times;
        std::vector<std::string> lines = trace_lines();
        for (size_t i = before; i < lines.size(); ++i) {
            // A trace line is the time in ms, a blank and the event. The event is what follows the
            // first blank, and the number conversion below stops at that blank and yields the
            // time.
            std::string event = lines[i].substr(lines[i].find(' ') + 1);
            if (event.rfind("fm_", 0) == 0 || event.rfind("speaker_", 0) == 0) {
                sounds.push_back(event);
                times.push_back(uint32_t(std::stoul(lines[i])));
            }
        }
        EXPECT_EQ(sounds, c.sounds);
        // The notes are 100 ms apart and all are over before the prompt.
        for (size_t i = 0; i < times.size(); ++i) EXPECT_LT(times[i], 600u);
        // With "No Sound" there are no events, and first and last may not be taken from an empty
        // vector. Otherwise five notes 100 ms apart span at least four gaps, 400 ms.
        if (!times.empty()) {
            EXPECT_GE(times.back() - times.front(), 400u);
        }
        EXPECT_EQ(runner::state.sound_on, 0);
        // This holds for "No Sound" too: the pause before the prompt lasts as long when nothing is
        // heard.
        EXPECT_FALSE(prompt_shown(snapshot("early")));
        EXPECT_TRUE(prompt_shown(snapshot("prompt")));
    }
}

TEST_F(ScreensTest, TheNameIsAskedOnTheShownPageUnderTheCongratulations) {
    set_table({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    runner::state.score = 5;
    // Something on page 0 that the congratulations must clear away.
    platform::set_draw_page(0);
    platform::set_color(3);
    platform::draw_box(0, 0, 319, 199, 1);
    // The step starts with page 1 as the drawing page, so it has to turn to page 0 itself to clear
    // the box and write there.
    platform::set_draw_page(1);
    // The snapshot lies between the typing and Enter, while the name and the cursor both stand on
    // the screen.
    feed("at 1000 type Kim\nat 1050 snap typed\nat 1100 key Enter\nat 1500 key x\n");
    runner::high_score_step();
    test_support::Picture p = snapshot("typed");
    // Counts pixels that are neither black nor white; anything left of the box in colour 3 would
    // show up here.
    int other = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) other += p.at(x, y) != 0 && p.at(x, y) != 15 ? 1 : 0;
    EXPECT_EQ(other, 0) << "white on black only";
    // Two large lines centred on y = 15 and y = 30 (rows 8 to 22 and 23 to 37).
    int first = 0, second = 0;
    for (int x = 0; x < 320; ++x) {
        for (int y = 8; y <= 22; ++y) first += p.at(x, y) == 15;
        for (int y = 23; y <= 37; ++y) second += p.at(x, y) == 15;
    }
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    // "Enter your name:" fills cells 1 to 16 of text row 10, the typed "Kim" cells 17 to 19, the
    // cursor cell 20.
    auto cell_lit = [&](int column) {
        // Columns count from 1 and are 8 pixels wide: column 17 is x = 128 to 135. Text row 10
        // starts at pixel row 9 * 8 = 72.
        int lit = 0;
        for (int y = 72; y < 80; ++y)
            for (int x = (column - 1) * 8; x < column * 8; ++x) lit += p.at(x, y) == 15;
        return lit;
    };
    for (int column : {1, 2, 7, 17, 18, 19, 20}) EXPECT_GT(cell_lit(column), 0) << "cell " << column;
    // Cells 6 and 11 are the blanks between the prompt's words, 21 is the first cell past the
    // cursor and 40 the last of the row.
    for (int column : {6, 11, 21, 40}) EXPECT_EQ(cell_lit(column), 0) << "cell " << column;
    int below = 0;
    for (int y = 80; y < 200; ++y)
        for (int x = 0; x < 320; ++x) below += p.at(x, y) != 0;
    EXPECT_EQ(below, 0);
}

TEST_F(ScreensTest, TheTableShowsTitleHeadingAndTenCentredLines) {
    set_table({1500, 800, 700, 600, 500, 400, 300, 200, 100, 0});
    runner::state.high_scores[0].name = "Ace";  // "Ace - 1500", 10 characters
    runner::state.high_scores[9].name = "";     // " - 0", 4 characters
    // 0 is not above the last entry's 0, so the step goes straight to the table and the edited
    // names stay in place.
    runner::state.score = 0;
    // A key already waiting would be dropped by the look at the places: the key comes later.
    feed("at 100 key x\n");
    runner::high_score_step();
    // The title large at y = 11 and menu entry 6 large at y = 25, both in 4 and 14.
    EXPECT_GT(count_colour(0, 14, 0, 5, 319, 18), 0);
    EXPECT_GT(count_colour(0, 4, 0, 4, 319, 17), 0);
    EXPECT_GT(count_colour(0, 14, 0, 19, 319, 32), 0);
    for (int i = 0; i < 10; ++i) {
        // Line i is centred on y = 45 + 15 * i and is 8 rows high: rows 41 to 48 for the first,
        // 176 to 183 for the last.
        const int top = 41 + 15 * i, bottom = 48 + 15 * i;
        const int length = int(runner::high_score_line(runner::state.high_scores[size_t(i)]).size());
        SCOPED_TRACE(i);
        EXPECT_GT(count_colour(0, 8, 0, top, 319, bottom), 0);
        EXPECT_GT(count_colour(0, 15, 0, top, 319, bottom), 0);
        // Equal counts mean that the rows hold no third colour besides the shadow's 8 and the
        // face's 15.
        EXPECT_EQ(count_lit(0, 0, top, 319, bottom),
                  count_colour(0, 8, 0, top, 319, bottom) + count_colour(0, 15, 0, top, 319, bottom));
        // Shadow from x = 160 - 4 * length, face one pixel right of it.
        EXPECT_EQ(count_lit(0, 0, top, 159 - 4 * length, bottom), 0);
        // For "Ace - 1500" the shadow covers x = 120 to 199 and the face 121 to 200, so columns up
        // to 119 and from 201 on must be dark. For " - 0" the limits are 143 and 177.
        EXPECT_EQ(count_lit(0, 161 + 4 * length, top, 319, bottom), 0);
        // The face is shifted to the right only, not down: rows 49 to 54 under the first line stay
        // dark, and the next line starts at 56.
        EXPECT_EQ(count_lit(0, 0, bottom + 1, 319, bottom + 6), 0);
    }
}

}  // namespace

// The two screens of the step pixel for pixel: the congratulations on page 0 while the fanfare
// plays (before the prompt), and the table with its shadowed lines once the name is in.
TEST_F(ScreensTest, TheCongratulationsAndTheTableAreExactlyAsLaidOut) {
    // 650 falls between 700 and 600, so Kim takes the fourth line and the nameless -20 drops out
    // of the table.
    set_table({1500, 800, 700, 600, 500, 400, 300, 200, 100, -20});
    runner::state.high_scores[0].name = "Ace";
    runner::state.high_scores[9].name = "";
    runner::state.score = 650;
    // The first snapshot is taken while the fanfare still holds back the prompt, the second
    // between Enter and the key that ends the table.
    feed("at 50 snap congratulations\nat 1000 type Kim\nat 1100 key Enter\nat 1300 snap table\nat 1500 key x\n");
    runner::high_score_step();

    // The expected screen is drawn only after the step has run, and is compared with the snapshot
    // taken during it. An empty result means that no pixel differs.
    screens_test::begin_expected();
    runner::draw_edged_text(15, 0, 15, "Congratulations, you earned a place on", 1);
    runner::draw_edged_text(30, 0, 15, "the Top 10 High Scores list!", 1);
    screens_test::end_expected();
    EXPECT_EQ(screens_test::differences(snapshot("congratulations"), screens_test::expected_page), "");

    const char* lines[10] = {"Ace - 1500", "B - 800", "C - 700", "Kim - 650", "D - 600",
                             "E - 500",    "F - 400", "G - 300", "H - 200",   "I - 100"};
    screens_test::begin_expected();
    runner::draw_edged_text(11, 4, 14, "TABLE TITLE", 1);
    runner::draw_edged_text(25, 4, 14, "Best Ten", 1);
    for (int i = 0; i < 10; ++i) {
        // The shadow has to be drawn first: the face lies one pixel to the right and overlaps it,
        // and in the other order the shadow would cover parts of the face.
        screens_test::expect_text(160, int16_t(45 + 15 * i), 8, lines[i]);
        screens_test::expect_text(161, int16_t(45 + 15 * i), 15, lines[i]);
    }
    screens_test::end_expected();
    EXPECT_EQ(screens_test::differences(snapshot("table"), screens_test::expected_page), "");
}
