// The menu's screens through the harness: the readme's pages, the information sequence with its
// previews, the controls screen and its pauses, the options screen with and without the card.
#include <gtest/gtest.h>

#include "screens_game.h"

namespace {

using e2e_screens::edged;
using e2e_screens::picture;
using e2e_screens::plain;
using test_support::read_all;

// The title ended by a key, then the menu's entry at the position.
std::string to_entry(int position) { return "at 500 key x\nat 1000 key " + e2e_runner::menu_choice(position) + "\n"; }

// Which of the 18 line places of a text page hold something (line n is centred on y = 30 + 9 n).
std::string lit_places(const test_support::Picture& p) {
    // The 8-pixel-high line places are 9 rows apart, so place 0 covers rows 26 to 33 and place 17
    // rows 179 to 186. One lit pixel in any column is enough for a '#', and a page with nothing on
    // it gives 18 dots.
    std::string places;
    for (int n = 0; n < 18; ++n) places += e2e_screens::count_lit(p, 0, 26 + 9 * n, 319, 33 + 9 * n) > 0 ? '#' : '.';
    return places;
}

// The counterpart of lit_places for a page filled from the top: places(4) is four '#' and then 14
// dots. lit must stay within 0 to 18, since a negative count would turn into a huge size_t.
std::string places(int lit) { return std::string(size_t(lit), '#') + std::string(size_t(18 - lit), '.'); }

// Each line ends in CR LF like the other text files here. numbered(18) fills one page exactly, and
// numbered(40) gives pages of 18, 18 and 4 lines.
std::string numbered(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "Line number " + std::to_string(i) + "\r\n";
    return text;
}

// A page ends after 18 lines or at a line holding a star, and the star itself takes no line place:
// five lines with a star on the third give two pages of two. A star straight after a full page
// leaves an empty page that still waits for its own key, while an empty file shows no page at all.
TEST(MenuScreens, TheReadmePagesAndTheirKeys) {
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> pages;  // the line places of each page shown; then the menu
    } cases[] = {
        {"40 lines", numbered(40), {places(18), places(18), places(4)}},
        {"a star on line 3", "one\r\ntwo\r\n*\r\nfour\r\nfive\r\n", {places(2), places(2)}},
        {"a star right after a full page", numbered(18) + "*\r\n", {places(18), places(0)}},
        {"an empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2e_runner::GameDir game;
        game.files["readme.txt"] = c.text;
        auto dir = game.write("screens_readme");
        // A snapshot before each key; the menu after the last one, then Quit (one up from Readme).
        std::string script = to_entry(5);
        // Page i is snapped at 2000 + 1000 i and left by a key 500 later. With three pages the
        // menu is therefore snapped at 5000, and with none already at 2000.
        int t = 2000;
        for (size_t i = 0; i < c.pages.size(); ++i, t += 1000)
            script += "at " + std::to_string(t) + " snap page" + std::to_string(i) + "\nat " +
                      std::to_string(t + 500) + " key x\n";
        // The menu comes back with the entry just used still selected, so the way to Quit at
        // position 4 depends on where the test went: one Up from 5 here, four Downs from 0 in the
        // information test.
        script += "at " + std::to_string(t) + " snap menu\nat " + std::to_string(t + 500) + " key Up Enter\n";
        auto r = e2e_runner::run_zebrun(dir, script);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(e2e_screens::started_zeb(r));
        for (size_t i = 0; i < c.pages.size(); ++i) {
            auto page = picture(r, "page" + std::to_string(i));
            EXPECT_EQ(lit_places(page), c.pages[i]) << "page " << i;
            // Row 25 is the last one above line place 0, so this strip and the 18 places together
            // cover the page down to row 186.
            EXPECT_EQ(e2e_screens::count_lit(page, 0, 0, 319, 25), 0) << "readme pages have no heading";
        }
        EXPECT_TRUE(e2e_screens::menu_shown(picture(r, "menu")));
    }
}

// The script never chooses Quit: the run has to end by itself once the entry is chosen, with
// status 1 and a single line of report.
TEST(MenuScreens, AMissingReadmeEndsTheRunWithAReportNamingIt) {
    e2e_runner::GameDir game;
    game.files.erase("readme.txt");
    auto dir = game.write("screens_no_readme");
    auto r = e2e_runner::run_zebrun(dir, to_entry(5));
    EXPECT_EQ(r.status, 1);
    auto lines = test_support::lines_of(r.err);
    // An ASSERT, because lines[0] is read next and must exist.
    ASSERT_EQ(lines.size(), 1u) << r.err;
    EXPECT_NE(lines[0].find("readme.txt"), std::string::npos) << lines[0];
}

TEST(MenuScreens, TheInformationSequenceShowsTheStoryThePreviewsAndTheBonusScreen) {
    e2e_runner::GameDir game;
    game.files["story.txt"] = "Once upon a time.\r\n";
    // Ship 3: a speed without a word; ship 4 destroyed by its first hit; ship 5 by its seventh.
    game.files["SHIP3.DEF"] = e2e_runner::definition_text(3, 9, 20, 40, 2);
    // The fourth argument is the value and the last one is one less than the hits shown: -15 and 0
    // here appear as "-15" and " 1", and the 6 of ship 5 appears as " 7".
    game.files["SHIP4.DEF"] = e2e_runner::definition_text(4, 3, 20, -15, 0);
    game.files["SHIP5.DEF"] = e2e_runner::definition_text(5, 7, 20, 60, 6);
    auto dir = game.write("screens_information");
    std::string script = to_entry(0) + "at 2000 snap story\nat 2500 key x\n";
    // Preview k is snapped at 2500 + 1000 k and left 500 later, so the first is snapped at 3500
    // and the last is left at 9000, before the bonus screen's snapshot.
    for (int k = 1; k <= 6; ++k)
        script += "at " + std::to_string(2500 + 1000 * k) + " snap preview" + std::to_string(k) + "\nat " +
                  std::to_string(3000 + 1000 * k) + " key x\n";
    script += "at 10050 snap bonus\nat 10500 key x\nat 11000 snap menu\nat 11500 key Down Down Down Down Enter\n";
    auto r = e2e_runner::run_zebrun(dir, script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e_screens::started_zeb(r));

    // The story page under the heading of zeb_i.dat ("PROBE RUN", edge 4, face 14), its line in
    // edge 1 and face 15.
    auto story = picture(r, "story");
    // The whole 320 x 200 page is compared, so anything drawn besides these two texts fails too.
    EXPECT_EQ(e2e_screens::differs_from(story, {edged(8, 4, 14, "PROBE RUN", 1), edged(30, 1, 15, "Once upon a time.")},
                                        0, 0, 319, 199),
              "");

    // The empty element 0 lets the ship number k index the table directly. Values and hits are
    // expected with a leading place for the sign, a space in " 20" and the minus in "-15".
    const struct {
        const char* name;
        const char* speed;
        const char* value;
        const char* hits;
    } shown[7] = {{},
                  {"Ship 1", "Very Slow", " 20", " 1"},
                  {"Ship 2", "Slow", " 30", " 1"},
                  {"Ship 3", "Unknown", " 40", " 3"},
                  {"Ship 4", "Slow", "-15", " 1"},
                  {"Ship 5", "Extremly Fast", " 60", " 7"},
                  {"Ship 6", "Very Slow", " 70", " 1"}};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE("preview " + std::to_string(k));
        auto p = picture(r, "preview" + std::to_string(k));
        // The texts below are drawn in list order, so each colour 4 copy must come before the
        // colour 14 copy that lies one pixel further left. The other way round, the pixels they
        // share would be expected in colour 4.
        const std::string cls = "Class " + std::to_string(k);
        // Everything right of the picture, labels included, and the description below it.
        EXPECT_EQ(e2e_screens::differs_from(
                      p,
                      {edged(11, 0, 15, "You might encounter..."), plain(184, 40, 5, " Name:"), plain(184, 60, 5, "Class:"),
                       plain(184, 80, 5, "Speed:"), plain(184, 100, 5, "Value:"), plain(184, 120, 5, " Hits:"),
                       plain(265, 40, 4, shown[k].name), plain(265, 60, 4, cls), plain(265, 80, 4, shown[k].speed),
                       plain(264, 40, 14, shown[k].name), plain(264, 60, 14, cls), plain(264, 80, 14, shown[k].speed),
                       plain(261, 100, 4, shown[k].value), plain(261, 120, 4, shown[k].hits),
                       plain(260, 100, 14, shown[k].value), plain(260, 120, 14, shown[k].hits),
                       plain(161, 140, 7, "Line one"), plain(161, 155, 7, "Line two")},
                      100, 0, 319, 199),
                  "");
        // Ship k's picture replaces the page at (70, 65): its frame in colour k + 9, a hole of 0.
        EXPECT_EQ(p.at(72, 67), k + 9);
        EXPECT_EQ(p.at(75, 70), 0);
        // The inner colour runs from 2 for ship 1 to 7 for ship 6, so a preview with another
        // ship's picture fails.
        EXPECT_EQ(p.at(82, 77), k + 1);
    }

    auto bonus = picture(r, "bonus");
    // Only the heading's rows are compared; what the screen shows below row 20 is left open.
    EXPECT_EQ(e2e_screens::differs_from(bonus, {edged(11, 0, 15, "\\\\\\ BONUS INFORMATION ///")}, 0, 0, 319, 20), "");
    EXPECT_TRUE(e2e_screens::menu_shown(picture(r, "menu")));
}

// Keys typed during the pauses must neither shorten them nor be kept to end the screen afterwards.
// The snapshots at 13000 and 13500 lie on both sides of the last step: a pause cut short would
// show the joystick lines too early, in step6.
TEST(MenuScreens, TheControlsScreenKeepsItsPausesWhateverIsTyped) {
    auto dir = e2e_runner::GameDir().write("screens_controls");
    // The screen comes up at about 1200 and shows its last step at about 13200.
    auto r = e2e_runner::run_zebrun(dir, to_entry(1) +
                                             "at 2000 snap step1\n"
                                             "at 3000 key x\nat 4000 key Enter\nat 9000 key y z\n"
                                             "at 13000 snap step6\n"
                                             "at 13500 snap step7\n"
                                             "at 15000 snap waiting\n"
                                             "at 16000 key x\n"
                                             "at 16500 snap menu\n"
                                             "at 17000 key Down Down Down Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e_screens::started_zeb(r));
    auto step1 = picture(r, "step1");
    EXPECT_EQ(e2e_screens::differs_from(step1, {edged(8, 6, 15, "GAME CONTROLS")}, 0, 0, 319, 13), "");
    EXPECT_EQ(e2e_screens::count_lit(step1, 0, 90, 319, 199), 0) << "only the keyboard so far";
    auto step6 = picture(r, "step6");
    EXPECT_EQ(e2e_screens::count_lit(step6, 0, 176, 319, 199), 0) << "the joystick lines are the last step";
    auto step7 = picture(r, "step7");
    // The highlight is padded with spaces to the length of the line it is drawn over, which puts
    // its J exactly on the J of that line.
    EXPECT_EQ(e2e_screens::differs_from(step7, {edged(180, 0, 7, "Center your joy stick and press"),
                                                 edged(190, 0, 7, "<J> to re-calibrate on the fly."),
                                                 edged(190, 10, 2, " J                             ")},
                                        0, 176, 319, 199),
              "");
    // The x, Enter, y and z were all typed before step7, so an unchanged picture at 15000 shows
    // that the screen still waits for a new key, the x at 16000.
    EXPECT_EQ(picture(r, "waiting").index, step7.index) << "the typed keys did not end the screen";
    EXPECT_TRUE(e2e_screens::menu_shown(picture(r, "menu")));
}

TEST(MenuScreens, TheOptionsCycleWithAndWithoutTheCardAndTheStarSwitch) {
    // All five texts are padded to 33 characters, the length of the highlight strings used below,
    // so the highlighted letter falls on its own place in the line.
    const std::string blaster = "Sound - using SoundBlaster       ";
    const std::string speaker = "Sound - using PC Speaker         ";
    const std::string off = "Sound - has been turned off      ";
    const std::string stars_on = "Stars - are currently active     ";
    const std::string stars_off = "Stars - have been turned off     ";
    const struct {
        const char* what;
        std::map<std::string, std::string> env;
        std::string stick;  // a joy line for a connected stick
        std::vector<std::string> sound;  // the sound line at the start and after each of three "s"
        // saved is the device name expected in Game.CFG after the third "s", so it has to agree
        // with the last element of sound.
        std::string card, joystick, saved;
    } cases[] = {
        {"with the card", {{"BLASTER", "A220 I5 D1 T3"}}, "", {blaster, speaker, off, blaster},
         "Sound Card Detected", "No Joy Stick Detected", "SoundBlaster"},
        {"without the card", {}, "at 0 joy 256 256\n", {speaker, off, speaker, off},
         "No Sound Card Detected", "Joy Stick Detected", "No Sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        e2e_runner::GameDir game;
        // The stored device is "PC Speaker" in both cases, yet with the card the first line
        // expected is already SoundBlaster. The star count of 7 differs from both values the
        // switch sets, -1 and 20.
        game.files["Game.CFG"] = e2e_screens::config_with(e2e_screens::lettered({9, 8, 7, 6, 5, 4, 3, 2, 1, 0}),
                                                          "PC Speaker", 7);
        auto dir = game.write("screens_options");
        std::string script = c.stick + to_entry(2) + "at 2000 snap sound0\n";
        // Key i comes 250 before its snapshot: keys at 2250, 2750 and 3250, snapshots at 2500,
        // 3000 and 3500. The second key is a capital S, so both cases of the letter are tried.
        for (int i = 1; i <= 3; ++i)
            script += "at " + std::to_string(2000 + 500 * i - 250) + " key " + (i == 2 ? "S" : "s") + "\nat " +
                      std::to_string(2000 + 500 * i) + " snap sound" + std::to_string(i) + "\n";
        script += "at 4000 key t\nat 4500 snap stars_off\nat 5000 key T\nat 5500 snap stars_on\n"
                  "at 6000 key d\nat 6500 snap menu\nat 7000 key Down Down Enter\n";
        auto r = e2e_runner::run_zebrun(dir, script, c.env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(e2e_screens::started_zeb(r));
        for (int i = 0; i <= 3; ++i) {
            SCOPED_TRACE("sound" + std::to_string(i));
            auto p = picture(r, "sound" + std::to_string(i));
            // Stars are active in these snapshots, so the last argument lets lone pixels pass
            // where black is expected. Rows 36 to 43 are the eight rows of the line centred on y =
            // 40.
            EXPECT_EQ(e2e_screens::differs_from(p, {edged(40, 0, 15, c.sound[size_t(i)]),
                                                    edged(40, 0, 14, "S" + std::string(32, ' '))},
                                                0, 36, 319, 43, true),
                      "");
            // Checked after every "s", since changing the sound device must leave the two
            // detection lines as they are.
            EXPECT_EQ(e2e_screens::differs_from(p, {edged(180, 6, 14, c.card), edged(190, 6, 14, c.joystick)}, 0, 176,
                                                319, 199, true),
                      "");
        }
        // The star count of 7 shows as active; "t" turns it to -1 and "T" to 20.
        const struct {
            const char* snap;
            const std::string* line;
        } stars[] = {{"sound0", &stars_on}, {"stars_off", &stars_off}, {"stars_on", &stars_on}};
        for (const auto& s : stars) {
            auto p = picture(r, s.snap);
            EXPECT_EQ(e2e_screens::differs_from(
                          p, {edged(50, 0, 15, *s.line), edged(50, 0, 14, " t" + std::string(31, ' '))}, 0, 46, 319,
                          53, true),
                      "")
                << s.snap;
        }
        EXPECT_TRUE(e2e_screens::menu_shown(picture(r, "menu")));
        std::vector<std::string> lines = test_support::lines_of(read_all(dir / "Game.CFG"));
        // Ten entries, the device and the star count make twelve lines. The ASSERT guards the
        // indexing below, and the lines still carry their CR.
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[10], "\"" + c.saved + "\"\r");
        EXPECT_EQ(lines[11], "20\r");
        // The score table has to come through a save of the options unchanged.
        EXPECT_EQ(lines[0], "9,\"A\"\r");
    }
}

// A read-only Game.CFG is not replaced behind the player's back when the options are saved: the
// runner ends with a report naming it, as DOS refused to write it, and the file stays as it was.
TEST(MenuScreens, OptionsSavedOverAReadOnlySettingsFileEndWithAReport) {
    e2e_runner::GameDir game;
    auto dir = game.write("screens_options_read_only");
    // The permissions can only be taken away once write has created the file.
    std::filesystem::permissions(dir / "Game.CFG", std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
    // The "d" leaves the options and triggers the save. No Quit follows, as the failed write
    // itself has to end the run.
    auto r = e2e_runner::run_zebrun(dir, to_entry(2) + "at 2000 key s\nat 2500 key d\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zebrun: Game.CFG: cannot be written: access denied\n");
    EXPECT_EQ(read_all(dir / "Game.CFG"), game.files.at("Game.CFG"));
}

}  // namespace
