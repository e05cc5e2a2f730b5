// Try this wave (F9): the game played by the runner's own code from the wave shown, with the
// edits not saved yet, in a copy of the game; back in the editor the edits are still there and
// nothing of the author's files has changed.
#include <gtest/gtest.h>

#include "kit_dir.h"
#include "ship_finder.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::slot_line;
using test_support::read_all;

std::string empty_slots(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += slot_line(999, 0, 1, 0);
    return text;
}

TEST(KitTryWave, PlaysTheWaveShownWithItsEditsAndComesBackToThem) {
    const fs::path dir = e2e_kit::kit_dir("kit_try_wave");
    // Wave 1 a Gnat far on the left; wave 2 a Dread Lantern (type 5) standing in the middle.
    const std::string waves = slot_line(10, 60, 1, 0) + empty_slots(5) + slot_line(100, 60, 1, 5) + empty_slots(5);
    test_support::write_all(dir / e2e_kit::wave_file_name, waves);
    const std::string config = read_all(dir / "Game.CFG");
    const fs::path scratch_home = dir / "tmp";
    fs::create_directories(scratch_home);

    // Wave 2, its ship moved to x 200 (not saved), then F9 at 1000 ms; Q ends the game at 3000
    // and a key its game-over screen; back in the editor, Esc asks about the edit.
    const auto r = e2e_kit::run_zeb(dir,
                                    "at 100 key c PgDn\nat 200 type 200\nat 300 key Enter\n"
                                    "at 1000 key F9\nat 1300 snap first\nat 2000 snap later\n"
                                    "at 3000 key q\nat 3500 snap over\nat 4000 key x\nat 4500 snap back\n"
                                    "at 4600 key Esc\nat 4700 snap question\nat 4800 key n\nat 4900 key q\n",
                                    {{"TMPDIR", scratch_home.string()}});
    ASSERT_EQ(r.status, 0) << r.err;

    // 300 ms after the key the runner shows the wave's ship where the edit put it, falling.
    const sprite::Picture lantern = e2e_kit::sprite_of(dir / "LANTERN.EBL");
    const sprite::Picture gnat = e2e_kit::sprite_of(dir / "GNAT.EBL");
    test_support::Picture first, later, over;
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "first.png", first));
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "later.png", later));
    const auto at_first = e2e_kit::find_ship(first, lantern), at_later = e2e_kit::find_ship(later, lantern);
    ASSERT_TRUE(at_first.has_value());
    ASSERT_TRUE(at_later.has_value());
    EXPECT_EQ(at_first->x, 200);
    EXPECT_GT(at_first->y, 60);
    EXPECT_LE(at_first->y, 60 + 3 * 2);  // no more than three frames of speed 2
    EXPECT_EQ(at_later->x, 200);
    EXPECT_GT(at_later->y, at_first->y);
    EXPECT_FALSE(e2e_kit::find_ship(first, gnat).has_value());  // wave 1 is not played
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "over.png", over));

    // Back in the editor at wave 2 with the edit, not saved.
    const std::string back = read_all(r.snapshots / "back.txt");
    EXPECT_NE(back.find("Wave 2 of 2"), std::string::npos) << back;
    EXPECT_NE(back.find("(changed, not saved)"), std::string::npos);
    EXPECT_NE(e2e_kit::text_line(back, 6).find("200"), std::string::npos) << e2e_kit::text_line(back, 6);
    EXPECT_NE(e2e_kit::message_of(back).find("Back from trying wave 2"), std::string::npos) << e2e_kit::message_of(back);
    EXPECT_NE(read_all(r.snapshots / "question.txt").find("Save changes"), std::string::npos);

    // Nothing of the author's changed, and the scratch copy is gone.
    EXPECT_EQ(read_all(dir / e2e_kit::wave_file_name), waves);
    EXPECT_EQ(read_all(dir / "Game.CFG"), config);
    EXPECT_TRUE(fs::is_empty(scratch_home));

    // The runner's status bar was there, as zebrun draws it in a game started from its menu: the
    // runner's frame of play, not a picture of the kit's.
    const auto play = test_support::run_program(dir / "zebrun", dir,
                                                "at 500 key x\nat 1000 key Down Down Down Enter\nat 2000 snap play\n"
                                                "at 2100 key q\nat 8000 key Down Down Down Down Enter\nat 9000 key q\n");
    ASSERT_EQ(play.status, 0) << play.err;
    test_support::Picture played;
    ASSERT_TRUE(test_support::read_picture(play.snapshots / "play.png", played));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 320; ++x) ASSERT_EQ(first.at(x, y), played.at(x, y)) << x << ", " << y;
}

TEST(KitTryWave, AGameThatCannotStartSaysWhyAndKeepsTheEdits) {
    const fs::path dir = e2e_kit::kit_dir("kit_try_wave_broken");
    fs::remove(dir / "MANTIS.DEF");
    const fs::path scratch_home = dir / "tmp";
    fs::create_directories(scratch_home);
    const auto r = e2e_kit::run_zeb(dir, "at 100 key c\nat 200 type 77\nat 300 key Enter\nat 400 key F9\n"
                                         "at 500 snap back\nat 600 key Esc n q\n",
                                    {{"TMPDIR", scratch_home.string()}});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string back = read_all(r.snapshots / "back.txt");
    EXPECT_NE(e2e_kit::message_of(back).find("The game stopped: "), std::string::npos) << e2e_kit::message_of(back);
    EXPECT_NE(e2e_kit::message_of(back).find("MANTIS.def"), std::string::npos) << e2e_kit::message_of(back);
    EXPECT_NE(e2e_kit::text_line(back, 6).find("77"), std::string::npos);
    EXPECT_NE(back.find("(changed, not saved)"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(scratch_home));
}

}  // namespace
