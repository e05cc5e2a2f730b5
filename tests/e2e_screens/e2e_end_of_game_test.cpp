// The end of a game through the harness: which scores earn a place, the name entry with its
// repeats and cut, the shifted table written to Game.CFG, and the table shown from the menu.
#include <gtest/gtest.h>

#include "screens_game.h"

namespace {

using e2e_screens::config_with;
using e2e_screens::game_with;
using e2e_screens::picture;
using test_support::read_all;

// A wave of two enemy ships on top of the player's ship at its start: the first rams (100 shield
// points), the second rams the next frame and the ship is lost.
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

TEST(EndOfGame, ScratchLostGame) {
    auto game = game_with({500, 400, 300, 250, 200, 150, 100, 50, 20, 10});
    peaceful(game);
    game.files[e2e_runner::wave_file_name] = ramming_wave() + ramming_wave() + ramming_wave() + ramming_wave();
    game.files["Game.CFG"] = config_with(e2e_screens::lettered({500, 400, 300, 250, 200, 150, 100, 50, 20, 10}), "PC Speaker");
    auto dir = game.write("screens_scratch");
    std::string script = "at 500 key x\nat 1000 key Down Down Down Enter\n";
    for (int t = 1500; t < 20000; t += 500) script += "at " + std::to_string(t) + " snap s" + std::to_string(t) + "\n";
    auto r = e2e_runner::run_zebrun(dir, script, {{"ZEB_TIME_LIMIT", "20000"}});
    std::cout << r.status << " " << r.err << "\n";
}

}  // namespace
