// Game.CFG read and written back, and the presentation files read into the right fields.
#include <gtest/gtest.h>

#include "formats/item_file.h"
#include "runner/core/routines.h"
#include "runner/core/startup.h"
#include "runner/screens/game_data.h"
#include "spine_fixture.h"

namespace {

class GameData : public SpineTest {};

// Score lines, device and star count are put in just as given, so the caller supplies the quotes.
// An empty device or star count still yields a blank line, not a missing one.
std::string config_with(const std::vector<std::string>& score_lines, const std::string& device, const std::string& stars) {
    std::string text;
    for (const std::string& line : score_lines) text += line + "\r\n";
    return text + device + "\r\n" + stars + "\r\n";
}

// Written exactly as a save writes them, so files can be compared byte for byte. They cover commas
// inside quotes, empty names, leading blanks and a negative score.
const std::vector<std::string> ten_scores = {
    "52000,\"Smith, J\"", "41000,\"ALICE\"", "30000,\"\"",   "2500,\"a,b,c\"", "1000,\"  padded\"",
    "900,\"Nine\"",       "800,\"X\"",       "-5,\"Below\"", "0,\"\"",         "0,\"Last\""};

TEST_F(GameData, TheSettingsSurviveALoadAndASave) {
    write_text("Game.CFG", config_with(ten_scores, "\"PC Speaker\"", "35"));
    runner::load_game_config();
    EXPECT_EQ(runner::state.high_scores[0].score, 52000);
    EXPECT_EQ(runner::state.high_scores[0].name, "Smith, J");
    EXPECT_EQ(runner::state.high_scores[3].name, "a,b,c");
    EXPECT_EQ(runner::state.high_scores[4].name, "  padded");
    EXPECT_EQ(runner::state.high_scores[7].score, -5);
    EXPECT_EQ(runner::state.high_scores[9].name, "Last");
    EXPECT_EQ(runner::state.sound_device, "PC Speaker");
    EXPECT_EQ(runner::state.star_count, 20) << "a star count above 20 is held at 20";

    runner::save_game_config();
    std::string expected;
    // The scores must come back unchanged, quotes and CR LF included; the star count alone
    // differs, 20 where 35 was read.
    for (const std::string& line : ten_scores) expected += line + "\r\n";
    expected += "\"PC Speaker\"\r\n20\r\n";
    EXPECT_EQ(read_text("Game.CFG"), expected);

    // The state is emptied first, so the values checked below can only come from the file just
    // saved.
    runner::state = runner::RunnerState{};
    runner::load_game_config();
    EXPECT_EQ(runner::state.high_scores[0].name, "Smith, J");
    EXPECT_EQ(runner::state.high_scores[3].score, 2500);
    EXPECT_EQ(runner::state.star_count, 20);
}

TEST_F(GameData, StarCountsUpToTwentyAreKeptAsRead) {
    const struct {
        const char* written;
        // The limit works at the top only: 21 becomes 20, while -7 is neither raised to -1 nor to
        // 0.
        int16_t loaded;
    } cases[] = {{"-1", -1}, {"20", 20}, {"21", 20}, {"0", 0}, {"-7", -7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        write_text("Game.CFG", config_with(ten_scores, "\"No Sound\"", c.written));
        runner::load_game_config();
        EXPECT_EQ(runner::state.star_count, c.loaded);
        runner::save_game_config();
        // Searching for the device and the count together makes sure the number found is the star
        // count record and not a score.
        EXPECT_NE(read_text("Game.CFG").find("\"No Sound\"\r\n" + std::to_string(c.loaded) + "\r\n"), std::string::npos);
    }
}

TEST_F(GameData, ThePackersDefaultFileLoadsAsAnEmptyTable) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += "0,\"\"\r\n";
    write_text("Game.CFG", text + "\"SoundBlaster\"\r\n20\r\n");
    // A leftover entry that the load must overwrite, even though the record in the file is only a
    // zero and an empty name.
    runner::state.high_scores[5] = {777, "old"};
    runner::load_game_config();
    for (const runner::HighScore& entry : runner::state.high_scores) {
        EXPECT_EQ(entry.score, 0);
        EXPECT_EQ(entry.name, "");
    }
    EXPECT_EQ(runner::state.sound_device, "SoundBlaster");
    EXPECT_EQ(runner::state.star_count, 20);
}

// "no star count" leaves a blank line where the number belongs, "nine scores" has blank lines
// where the tenth score should be, and 99999999999 does not fit in 32 bits. Each must end in a
// FileError and not in a default value.
TEST_F(GameData, AMissingOrShortSettingsFileIsReportedByName) {
    const struct {
        const char* what;
        std::string text;  // empty: no file at all
    } cases[] = {
        {"missing", ""},
        {"no star count", config_with(ten_scores, "\"No Sound\"", "")},
        {"nine scores", config_with({ten_scores.begin(), ten_scores.begin() + 9}, "", "")},
        {"score too large", config_with({"99999999999,\"X\""}, "", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the previous case; for "missing" nothing is written in its place.
        std::filesystem::remove("Game.CFG");
        if (!c.text.empty()) write_text("Game.CFG", c.text);
        try {
            runner::load_game_config();
            // Reached only when the load returns normally. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const formats::FileError& error) {
            EXPECT_NE(std::string(error.what()).find("Game.CFG"), std::string::npos) << error.what();
        }
    }
}

// Presentation files whose every item differs, so a field filled from the wrong item shows.
void write_presentation_files() {
    // Numbers and number words give the item's position in the file: 106 is item 6 and "twelve" is
    // item 12. The exception is the 1 at item 21, the star flag. A field that shows 107 instead of
    // 106 was therefore filled one item too late.
    write_text("zeb_t.dat",
                          "\"t1\",\"t2\",\"t3\",\"Title\",105,106,107,\"eight\",109,110,111,\"twelve\",113,114,115,"
                          "\"sixteen, with comma\",\"seventeen\",118,119,120,1,122\r\n");
    // Here the plain number is the position, with e0 at item 11 and e6 at item 17. The two flags,
    // items 3 and 8, are 1 instead.
    write_text("zeb_m.dat",
                          "\"m1\",\"m2\"\r\n1,4,5,6,7\r\n1,9,10\r\n\"e0\"\r\n\"e1\"\r\n\"e2\"\r\n\"e3\"\r\n\"e4\"\r\n"
                          "\"e5\"\r\n\"e6\"\r\n18,19\r\n");
    // Numbers are positions here too, from 4 to 9, with "ten" closing the file.
    write_text("zeb_i.dat", "\"i1\",\"i2\",\"Heading\",4,5,6,7,8,9,\"ten\"\r\n");
    write_text("Game.CFG", config_with(ten_scores, "\"No Sound\"", "20"));
}

TEST_F(GameData, EachPresentationItemLandsInItsField) {
    write_presentation_files();
    runner::load_game_data();
    const runner::TitleData& t = runner::state.title;
    EXPECT_EQ(t.title.text, "Title");
    // Item 105 goes to no field checked here: the face is the second number after the text and the
    // edge the third. The two lines below follow the same pattern.
    EXPECT_EQ(t.title.face, 106);
    EXPECT_EQ(t.title.edge, 107);
    // The file gives line_101 before line_91, so "eight" belongs to the first and "twelve" to the
    // second.
    EXPECT_EQ(t.line_101.text, "eight");
    EXPECT_EQ(t.line_101.face, 110);
    EXPECT_EQ(t.line_101.edge, 111);
    EXPECT_EQ(t.line_91.text, "twelve");
    EXPECT_EQ(t.line_91.face, 114);
    EXPECT_EQ(t.line_91.edge, 115);
    EXPECT_EQ(t.line_181, "sixteen, with comma");
    EXPECT_EQ(t.line_191, "seventeen");
    EXPECT_EQ(t.bottom_face, 119);
    EXPECT_EQ(t.bottom_edge, 120);
    EXPECT_EQ(t.star_flag, 1);

    const runner::MenuData& m = runner::state.menu;
    EXPECT_EQ(m.frame_flag, 1);
    EXPECT_EQ(m.inner_fill, 4);
    EXPECT_EQ(m.inner_outline, 5);
    EXPECT_EQ(m.middle_outline, 6);
    EXPECT_EQ(m.outer_outline, 7);
    EXPECT_EQ(m.edge_flag, 1);
    EXPECT_EQ(m.text_face, 9);
    EXPECT_EQ(m.text_edge, 10);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(m.entries[size_t(i)], "e" + std::to_string(i));
    // Item 18 is the flag; item 19 after it has no field checked here, but the file must still
    // hold it, as the short-file test shows.
    EXPECT_EQ(m.star_flag, 18);

    const runner::InfoData& info = runner::state.info;
    EXPECT_EQ(info.heading, "Heading");
    // Items 4 and 7 are passed over, so the heading takes 5 and 6 and the text takes 8 and 9.
    EXPECT_EQ(info.heading_face, 5);
    EXPECT_EQ(info.heading_edge, 6);
    EXPECT_EQ(info.text_face, 8);
    EXPECT_EQ(info.text_edge, 9);
}

TEST_F(GameData, AnIgnoredNumberEndsAtABlankLikeTheKeptOnes) {
    // A blank instead of a comma after each number read and ignored: it is split off there, as
    // every number is, and the kept colours after it land in their fields.
    write_presentation_files();
    // Blanks follow 105, 109, 0 and 118. If "105 106" were taken as one item, the face would
    // receive 107 and each later field would move up by one.
    write_text("zeb_t.dat",
               "\"t1\",\"t2\",\"t3\",\"Title\",105 106,107,\"eight\",109 110,111,\"twelve\",0 114,115,"
               "\"sixteen\",\"seventeen\",118 119,120,1,122\r\n");
    write_text("zeb_i.dat", "\"i1\",\"i2\",\"Heading\",4 5,6,7 8,9,\"ten\"\r\n");
    runner::load_game_data();
    const runner::TitleData& t = runner::state.title;
    EXPECT_EQ(t.title.face, 106);
    EXPECT_EQ(t.title.edge, 107);
    EXPECT_EQ(t.line_101.face, 110);
    EXPECT_EQ(t.line_101.edge, 111);
    EXPECT_EQ(t.line_91.text, "twelve");
    EXPECT_EQ(t.line_91.face, 114);
    EXPECT_EQ(t.line_91.edge, 115);
    EXPECT_EQ(t.line_181, "sixteen");
    EXPECT_EQ(t.bottom_face, 119);
    EXPECT_EQ(t.bottom_edge, 120);
    // The flag stands at item 21, after all four blanks, so a 1 here shows that the count of items
    // has not slipped.
    EXPECT_EQ(t.star_flag, 1);
    const runner::InfoData& info = runner::state.info;
    EXPECT_EQ(info.heading_face, 5);
    EXPECT_EQ(info.heading_edge, 6);
    EXPECT_EQ(info.text_face, 8);
    EXPECT_EQ(info.text_edge, 9);
}

// The first three texts lack only their last item: 22 of the title file, 19 of the menu and 10 of
// the info file. The fourth has all its items, but "four" stands where a number must be.
TEST_F(GameData, APresentationFileOneItemShortIsReportedByName) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"zeb_t.dat", "\"t1\",\"t2\",\"t3\",\"Title\",105,106,107,\"eight\",109,110,111,\"twelve\",113,114,115,"
                      "\"sixteen\",\"seventeen\",118,119,120,1\r\n"},
        {"zeb_m.dat", "\"m1\",\"m2\",1,4,5,6,7,1,9,10,\"e0\",\"e1\",\"e2\",\"e3\",\"e4\",\"e5\",\"e6\",18\r\n"},
        {"zeb_i.dat", "\"i1\",\"i2\",\"Heading\",4,5,6,7,8,9\r\n"},
        {"zeb_m.dat", "\"m1\",\"m2\",1,four,5,6,7,1,9,10,\"e0\",\"e1\",\"e2\",\"e3\",\"e4\",\"e5\",\"e6\",18,19\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Writes the full good set again before each case, so that the file replaced next is the
        // only bad one and the damage of the previous case is gone.
        write_presentation_files();
        write_text(c.name, c.text);
        try {
            runner::load_game_data();
            ADD_FAILURE() << "no error";
        } catch (const formats::FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.name), std::string::npos) << error.what();
        }
    }
}

}  // namespace

namespace {

class GameConfigSaving : public SpineTest {};

TEST_F(GameConfigSaving, AFullDiskEndsTheRunAndKeepsTheOldFile) {
    const std::string old_text = config_with(ten_scores, "\"No Sound\"", "20");
    write_text("Game.CFG", old_text);
    runner::load_game_config();
    // Makes the text to be saved differ from the file, so an unchanged file really means that
    // nothing was written.
    runner::state.high_scores[0] = {60000, "NEW"};
    platform::machine.settings.disk_full = true;
    // The save runs in a child process, which must exit with code 1 and print the message on
    // standard error. The child works in the same directory, so if it emptied or cut the file
    // before failing, the parent would see that below.
    EXPECT_EXIT(runner::save_game_config(), ::testing::ExitedWithCode(1), "Game.CFG: cannot be written: disk full");
    // The setting is global and would otherwise make later writes fail too.
    platform::machine.settings.disk_full = false;
    EXPECT_EQ(read_text("Game.CFG"), old_text);
}

// On a file system that tells case apart, saving under the fixed spelling would leave two settings
// files, the old one and a new Game.CFG. The save must write to the name the load found.
TEST_F(GameConfigSaving, KeepsTheCaseOfTheExistingFileName) {
    write_text("GAME.cfg", config_with(ten_scores, "\"No Sound\"", "-1"));
    runner::load_game_config();
    EXPECT_EQ(runner::state.star_count, -1);
    runner::save_game_config();
    EXPECT_TRUE(std::filesystem::exists("GAME.cfg"));
    EXPECT_FALSE(std::filesystem::exists("Game.CFG"));
    // The CR LF in front makes sure that -1 is a record of its own and not the end of another one.
    EXPECT_NE(read_text("GAME.cfg").find("\r\n-1\r\n"), std::string::npos);
}

}  // namespace

namespace {

class WindowTitle : public SpineTest {};

TEST_F(WindowTitle, IsTheGamesNameFromDosname) {
    // The Title Maker's file names the game; without it the window keeps its directory's name.
    EXPECT_EQ(runner::window_title_of_game(), "");
    // A name without quotes is taken up to the line end, and the CR LF is not part of it.
    write_text("DOSNAME.DAT", "VESPER\r\n");
    EXPECT_EQ(runner::window_title_of_game(), "VESPER");
    // Only the first item counts: the comma inside the quotes stays in the name, the quotes go,
    // and ",x" is ignored.
    write_text("DOSNAME.DAT", "\"Star Run, the game\",x\r\n");
    EXPECT_EQ(runner::window_title_of_game(), "Star Run, the game");
    // A file that exists but holds nothing gives the same empty title as no file, and no error.
    write_text("DOSNAME.DAT", "");
    EXPECT_EQ(runner::window_title_of_game(), "");
}

}  // namespace
