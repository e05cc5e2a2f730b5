// The end of a game through the harness: which scores earn a place, the name entry with its
// repeats and cut, the shifted table written to Game.CFG, and the table shown from the menu.
#include <gtest/gtest.h>

#include "screens_game.h"

namespace {

using e2e_screens::game_with;
using test_support::read_all;

TEST(EndOfGame, QuittingWithAQualifyingScoreStillAsksForAName) {
    // Every entry is below 0, so the score of 0 that Q leaves beats entry 9.
    auto game = game_with({-1, -2, -3, -4, -5, -6, -7, -8, -9, -10});
    auto dir = game.write("screens_quit_qualifies");
    auto r = e2e_runner::run_zebrun(dir,
                                    "at 500 key x\n"
                                    "at 1000 key Down Down Down Enter\n"
                                    "at 3000 key Q\n"
                                    "at 9000 snap name\n"
                                    "at 10000 type Zed\n"
                                    "at 10500 key Enter\n"
                                    "at 11000 snap table\n"
                                    "at 12000 key x\n"
                                    "at 13000 key Down Down Down Down Enter\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(e2e_screens::started_zeb(r));
    EXPECT_EQ(read_all(dir / "Game.CFG"), e2e_screens::config_with({{0, "Zed"}, {-1, "A"}, {-2, "B"}, {-3, "C"},
                                                                     {-4, "D"}, {-5, "E"}, {-6, "F"}, {-7, "G"},
                                                                     {-8, "H"}, {-9, "I"}}));
}

}  // namespace
