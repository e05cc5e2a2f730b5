// The end of a game through the harness: a game lost and a game won with a score that earns a
// place, Q with such a score, a score equal to the last entry, and the table from the menu.
#include <gtest/gtest.h>

#include "screens_game.h"

namespace {

using e2e_screens::config_with;
using e2e_screens::game_with;
using e2e_screens::lettered;
using e2e_screens::picture;
using test_support::read_all;

// The title ended by a key, then Play.
const std::string to_play = "at 500 key x\nat 1000 key Down Down Down Enter\n";

// A wave of two enemy ships on top of the player's ship at its start: the first rams (100 shield
// points), the second rams in the next frame and the ship is lost.
std::string ramming_wave() {
    return e2e_runner::slot_record(150, 150, 1, 0) + e2e_runner::slot_record(150, 150, 1, 1) +
           e2e_runner::empty_slot() + e2e_runner::empty_slot() + e2e_runner::empty_slot() + e2e_runner::empty_slot();
}

// Ships that never shoot, so only the rammings count: types 0 and 1 are worth 20 and 30.
void peaceful(e2e_runner::GameDir& game) {
    for (int n = 1; n < 7; ++n)
        game.files["SHIP" + std::to_string(n) + ".DEF"] =
            e2e_runner::definition_text(n, int16_t(1 + n % 5), 32000, int16_t(10 * (n + 1)), 0);
}

// Pixels of the prompt "Enter your name:" in white on text row 10 (pixel rows 72 to 79).
int prompt_pixels(const test_support::Picture& p) { return e2e_screens::count_colour(p, 15, 0, 72, 127, 79); }

TEST(EndOfGame, ALostGameAsksAgainForAnEmptyNameAndKeepsTwentyFiveCharacters) {
    const std::vector<int32_t> scores = {500, 400, 300, 250, 200, 150, 100, 50, 20, 10};
    e2e_runner::GameDir game;
    peaceful(game);
    game.files["Game.CFG"] = config_with(lettered(scores), "PC Speaker");
    // Four ships lost, 50 points a wave: 200, equal to entry 4.
    game.files[e2e_runner::wave_file_name] = ramming_wave() + ramming_wave() + ramming_wave() + ramming_wave();
    auto dir = game.write("screens_lost_game");
    auto r = e2e_runner::run_zebrun(dir, to_play +
                                             "at 9000 snap game_over\n"
                                             "at 19000 snap prompt\n"
                                             "at 20000 key Enter\n"
                                             "at 20200 snap again\n"
                                             "at 22000 type Ann \"Ace\" \n"
                                             "at 22010 type Lee of the\n"
                                             "at 22020 type  Long Road\n"
                                             "at 22030 snap typed\n"
                                             "at 22100 key Enter\n"
                                             "at 23000 snap table\n"
                                             "at 24000 key x\n"
                                             "at 25000 key Down Down Down Down Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e_screens::started_zeb(r));
    // The new entry goes below the equal 200 and the old entry 9 is lost.
    EXPECT_EQ(read_all(dir / "Game.CFG"),
              config_with({{500, "A"}, {400, "B"}, {300, "C"}, {250, "D"}, {200, "E"},
                           {200, "Ann 'Ace' Lee of the Long"}, {150, "F"}, {100, "G"}, {50, "H"}, {20, "I"}},
                          "PC Speaker"));
    // The fanfare's 900 Hz and 1200 Hz come only from it: twice, once for each time the name was asked.
    EXPECT_EQ(e2e_screens::trace_count(r, "speaker_on 1326"), 2);
    EXPECT_EQ(e2e_screens::trace_count(r, "speaker_on 994"), 2);

    auto over = picture(r, "game_over");
    EXPECT_GT(e2e_screens::count_lit(over, 92, 93, 228, 107), 0) << "GAME OVER";
    EXPECT_GT(prompt_pixels(picture(r, "prompt")), 0);
    auto again = picture(r, "again");
    EXPECT_EQ(prompt_pixels(again), 0) << "the fanfare plays again before the prompt";
    EXPECT_GT(e2e_screens::count_colour(again, 15, 0, 8, 319, 37), 0) << "the congratulations again";
    // The typed text stops at 25 characters: 16 of the prompt, 24 more on row 10, one on row 11.
    auto typed = picture(r, "typed");
    EXPECT_GT(e2e_screens::count_colour(typed, 15, 312, 72, 319, 79), 0);
    EXPECT_GT(e2e_screens::count_colour(typed, 15, 0, 80, 7, 87), 0);
    EXPECT_GT(e2e_screens::count_colour(typed, 15, 8, 86, 15, 87), 0) << "the cursor right behind it";
    EXPECT_EQ(e2e_screens::count_lit(typed, 16, 80, 319, 87), 0) << "nothing typed after the 25th character";
}

TEST(EndOfGame, AWonGameShowsTheVictoryThenEntersTheScore) {
    e2e_runner::GameDir game;
    game.files["Game.CFG"] = config_with(lettered({150, 120, 100, 90, 80, 70, 60, 50, 40, 30}), "No Sound");
    // No ships; two R items falling onto the player's ship: rapid fire, then 100 points.
    game.files[e2e_runner::wave_file_name] = e2e_runner::slot_record(999, 0, 1, 0, 1, 160, 150) +
                                             e2e_runner::slot_record(999, 0, 1, 0, 1, 160, 130) +
                                             e2e_runner::empty_slot() + e2e_runner::empty_slot() +
                                             e2e_runner::empty_slot() + e2e_runner::empty_slot();
    game.files["victory.txt"] = "You did it.\r\n*\r\nThe end.\r\n";
    auto dir = game.write("screens_won_game");
    auto r = e2e_runner::run_zebrun(dir, to_play +
                                             "at 8000 snap flying\n"
                                             "at 13000 snap victory1\n"
                                             "at 13500 key x\n"
                                             "at 14000 snap victory2\n"
                                             "at 14500 key x\n"
                                             "at 17000 type Vic\n"
                                             "at 17100 key Enter\n"
                                             "at 18000 snap table\n"
                                             "at 19000 key x\n"
                                             "at 20000 key Down Down Down Down Enter\n",
                                    {{"BLASTER", "A220 I5 D1 T3"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e_screens::started_zeb(r));
    // The card was found, so the settings now say "SoundBlaster".
    EXPECT_EQ(read_all(dir / "Game.CFG"),
              config_with({{150, "A"}, {120, "B"}, {100, "C"}, {100, "Vic"}, {90, "D"}, {80, "E"}, {70, "F"},
                           {60, "G"}, {50, "H"}, {40, "I"}},
                          "SoundBlaster"));
    // The jingle: keys 50 to 150 on channel 2; the fanfare ends on key 85 of channel 3, as the two
    // bonus messages did.
    std::vector<std::string> notes = e2e_screens::trace_with(r, "fm_note_on 2 ");
    std::vector<std::string> jingle;
    for (int key = 50; key <= 150; key += 10) jingle.push_back("fm_note_on 2 " + std::to_string(key) + " 64");
    ASSERT_GE(notes.size(), jingle.size());
    EXPECT_EQ(std::vector<std::string>(notes.end() - long(jingle.size()), notes.end()), jingle);
    EXPECT_EQ(e2e_screens::trace_count(r, "fm_note_on 3 85 64"), 3);

    auto flying = picture(r, "flying");
    EXPECT_GT(e2e_screens::count_colour(flying, 12, 0, 93, 319, 107), 0) << "the victory text's edge";
    // The victory file: two pages under the heading "VICTORY" (face 14, edge 4 from zeb_i.dat).
    auto first = picture(r, "victory1");
    auto second = picture(r, "victory2");
    for (const auto* p : {&first, &second}) {
        EXPECT_GT(e2e_screens::count_colour(*p, 14, 0, 1, 319, 15), 0);
        EXPECT_GT(e2e_screens::count_colour(*p, 15, 0, 26, 319, 33), 0) << "line 0 of the page";
        EXPECT_EQ(e2e_screens::count_lit(*p, 0, 35, 319, 199), 0) << "nothing further down";
    }
    EXPECT_NE(first.index, second.index);
}

TEST(EndOfGame, QuittingWithAQualifyingScoreStillAsksForAName) {
    // Every entry is below 0, so the score of 0 that Q leaves beats entry 9.
    auto game = game_with({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10});
    auto dir = game.write("screens_quit_qualifies");
    auto r = e2e_runner::run_zebrun(dir, to_play +
                                             "at 3000 key Q\n"
                                             "at 9000 snap name\n"
                                             "at 10000 type Zed\n"
                                             "at 10500 key Enter\n"
                                             "at 11000 snap table\n"
                                             "at 12000 key x\n"
                                             "at 13000 key Down Down Down Down Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e_screens::started_zeb(r));
    EXPECT_EQ(read_all(dir / "Game.CFG"), config_with({{0, "Zed"}, {-1, "A"}, {-2, "B"}, {-3, "C"}, {-4, "D"},
                                                       {-5, "E"}, {-6, "F"}, {-7, "G"}, {-8, "H"}, {-9, "I"}}));
    auto name = picture(r, "name");
    EXPECT_GT(prompt_pixels(name), 0);
    // Zed's line, " -" and " 0": 8 characters centred at y = 45, white over dark grey.
    auto table = picture(r, "table");
    EXPECT_GT(e2e_screens::count_colour(table, 15, 129, 41, 192, 48), 0);
    EXPECT_GT(e2e_screens::count_colour(table, 8, 128, 41, 191, 48), 0);
    EXPECT_EQ(e2e_screens::count_lit(table, 0, 41, 127, 48) + e2e_screens::count_lit(table, 193, 41, 319, 48), 0);
}

TEST(EndOfGame, AnEqualScoreEarnsNoPlaceAndTheSettingsStayUntouched) {
    e2e_runner::GameDir game;
    // The table on one line, as no save would write it: a save would show.
    std::string settings;
    for (int i = 0; i < 10; ++i) settings += "0, \"P" + std::to_string(i) + "\", ";
    settings += "\"No Sound\", -1\r\n";
    game.files["Game.CFG"] = settings;
    auto dir = game.write("screens_equal_score");
    // The x of the last play frame is flushed: the game-over screen runs its five seconds.
    auto r = e2e_runner::run_zebrun(dir, to_play +
                                             "at 3000 key Q x\n"
                                             "at 7000 snap still_over\n"
                                             "at 9000 snap menu\n"
                                             "at 10000 key Down Down Down Down Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e_screens::started_zeb(r));
    EXPECT_EQ(read_all(dir / "Game.CFG"), settings);
    auto still = picture(r, "still_over");
    EXPECT_GT(e2e_screens::count_lit(still, 92, 93, 228, 107), 0);
    EXPECT_TRUE(e2e_screens::menu_shown(picture(r, "menu"))) << "no name asked: back to the menu";
    EXPECT_EQ(e2e_screens::trace_with(r, "speaker_on").size(), 0u);
}

TEST(EndOfGame, TheMenuShowsTheTableWithoutAskingForAName) {
    e2e_runner::GameDir game;  // ACE with 0 points and nine empty names
    auto dir = game.write("screens_menu_table");
    // A game ended at once with 0 points, which does not beat 0; then the menu's last entry.
    auto r = e2e_runner::run_zebrun(dir, to_play +
                                             "at 3000 key Q\n"
                                             "at 9000 key Down Down Down Down Down Down Enter\n"
                                             "at 10500 snap table\n"
                                             "at 11000 key x\n"
                                             "at 11500 snap menu\n"
                                             "at 12000 key Up Up Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e_screens::started_zeb(r));
    EXPECT_EQ(read_all(dir / "Game.CFG"), e2e_runner::config_text());
    auto table = picture(r, "table");
    EXPECT_EQ(prompt_pixels(table), 0);
    // The title "PROBE RUN" large at y = 11 in 4 and 14, the entry "Scores" large at y = 25.
    EXPECT_GT(e2e_screens::count_colour(table, 14, 0, 5, 319, 18), 0);
    EXPECT_GT(e2e_screens::count_colour(table, 14, 0, 19, 319, 32), 0);
    // "ACE - 0" (7 characters) at y = 45, then " - 0" (4 characters) at y = 60 ... 180.
    EXPECT_GT(e2e_screens::count_lit(table, 132, 41, 188, 48), 0);
    EXPECT_EQ(e2e_screens::count_lit(table, 0, 41, 131, 48) + e2e_screens::count_lit(table, 189, 41, 319, 48), 0);
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE(i);
        const int top = 41 + 15 * i;
        EXPECT_GT(e2e_screens::count_lit(table, 144, top, 176, top + 7), 0);
        EXPECT_EQ(e2e_screens::count_lit(table, 0, top, 143, top + 7), 0);
        EXPECT_EQ(e2e_screens::count_lit(table, 177, top, 319, top + 7), 0);
    }
    EXPECT_TRUE(e2e_screens::menu_shown(picture(r, "menu")));
}

}  // namespace
