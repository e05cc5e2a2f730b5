// The wave editor through the harness on a small wave file: moving, typing, a refused value,
// adding and removing waves, saving, the question on leaving, and the runner playing the result.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::slot_line;
using e2e_kit::text_line;
using test_support::read_all;
using test_support::trace_events;

// Slots as the author left them: "999,0,0,..." (not the editor's own empty slot "999,0,1,...").
std::string author_empty() { return slot_line(999, 0, 0, 0); }
std::string editor_empty() { return slot_line(999, 0, 1, 0); }

std::string one_empty_wave() {
    std::string wave;
    for (int i = 0; i < 6; ++i) wave += editor_empty();
    return wave;
}

std::string small_wave_file() {
    std::string first = slot_line(10, 190, 1, 0);
    for (int i = 1; i < 6; ++i) first += author_empty();
    std::string second;
    for (int i = 0; i < 6; ++i) second += author_empty();
    return first + second;
}

int lit_pixels(const test_support::Picture& p, int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = 0; x < 320; ++x) n += p.at(x, y) != 0;
    return n;
}

TEST(KitWaves, AnEditingSessionSavesWavesTheRunnerPlays) {
    const fs::path dir = e2e_kit::kit_dir("kit_waves_session");
    test_support::write_all(dir / e2e_kit::wave_file_name, small_wave_file());
    const std::string script =
        "at 100 key c\n"
        "at 200 snap start\n"
        "at 300 type 150\n"          // slot 0, X
        "at 310 key Right\n"         // taken by the move
        "at 320 type 100\n"          // Y
        "at 330 key Enter Right\n"
        "at 340 type 2\n"            // pattern 2: to the left
        "at 350 key Enter Right\n"
        "at 360 type 7\n"            // enemy type 7: the runner has six, so the key is refused
        "at 380 snap refused\n"
        "at 410 type 1\n"
        "at 420 key Enter\n"
        "at 430 snap typed\n"
        "at 500 key PgDn\n"          // wave 2 ...
        "at 510 key Del\n"
        "at 520 snap remove\n"
        "at 530 key x\n"             // beeps: only Y or N
        "at 540 key y\n"             // ... removed
        "at 550 key Ins\n"           // a new, empty wave 2
        "at 560 snap added\n"
        "at 570 key F2\n"
        "at 580 snap saved\n"
        "at 600 key PgUp 5 Enter\n"  // a change not saved
        "at 610 key Esc\n"
        "at 620 snap question\n"
        "at 630 key n\n"
        "at 640 snap menu\n"
        "at 650 key q\n";
    const auto r = e2e_kit::run_zeb(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(text_line(read_all(r.snapshots / "start.txt"), 3), e2e_kit::padded_line(" Wave 1 of 2", 80));
    const std::string refused = read_all(r.snapshots / "refused.txt");
    EXPECT_EQ(text_line(refused, 23),
              e2e_kit::padded_line(" Refused: the runner cannot play a slot whose enemy type 7 is outside 0..5.", 80));
    EXPECT_EQ(text_line(refused, 6).substr(0, 47), " Slot 0        150      100        2        0  ");
    const std::string typed = read_all(r.snapshots / "typed.txt");
    EXPECT_EQ(text_line(typed, 6).substr(0, 74), " Slot 0        150      100        2        1        0        0        0  ");
    EXPECT_NE(text_line(typed, 13).find("Type: enemy type 0..5 (ship list entries 2..7): "), std::string::npos);
    EXPECT_NE(text_line(read_all(r.snapshots / "remove.txt"), 23).find("Remove wave 2 (Y/N)?"), std::string::npos);
    EXPECT_EQ(text_line(read_all(r.snapshots / "added.txt"), 3), e2e_kit::padded_line(" Wave 2 of 2   (changed, not saved)", 80));
    EXPECT_EQ(text_line(read_all(r.snapshots / "saved.txt"), 23), e2e_kit::padded_line(" Saved 2 waves.", 80));
    EXPECT_NE(text_line(read_all(r.snapshots / "question.txt"), 23).find("Save changes (Y/N)?"), std::string::npos);
    EXPECT_NE(read_all(r.snapshots / "menu.txt").find("Main Menu"), std::string::npos);
    // The bells: the refused type, the x at the question.
    EXPECT_EQ(trace_events(r.trace), (std::vector<std::string>{"bell", "bell"}));

    std::string expected = slot_line(150, 100, 2, 1);
    for (int i = 1; i < 6; ++i) expected += author_empty();
    expected += one_empty_wave();
    EXPECT_EQ(read_all(dir / e2e_kit::wave_file_name), expected);

    // The runner plays the saved waves: the ship flies left at y = 100 and the game ends normally.
    const auto play = test_support::run_program(dir / "zebrun", dir,
                                                "at 500 key x\nat 1000 key Down Down Down Enter\n"
                                                "at 2000 snap play\nat 2500 key q\n"
                                                "at 12000 key Down Down Down Down Enter\n"
                                                "at 13000 key q\n",
                                                {{"ZEB_TIME_LIMIT", "60000"}});
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.err, "");
    test_support::Picture picture;
    ASSERT_TRUE(test_support::read_picture(play.snapshots / "play.png", picture));
    EXPECT_GT(lit_pixels(picture, 100, 125), 100);  // the Wasp
    EXPECT_LT(lit_pixels(picture, 40, 90), 20);     // only stars above it
    EXPECT_EQ(e2e_kit::count_of(trace_events(play.trace), "start zeb.exe"), 1);
}

TEST(KitWaves, AMissingOrBrokenWaveFileIsSaidSoAndSavingMendsIt) {
    const struct {
        const char* name;
        std::string file;  // "" for none
        const char* message;
        const char* first_wave;
        std::string saved;
        const char* keys;  // F2 and the answer to what it asks
    } cases[] = {
        {"missing", "", "There is no wave file yet: saving makes one.", " Wave 1 of 1", one_empty_wave(), "Ctrl+S"},  // Ctrl+S saves as F2 does
        {"cut", small_wave_file() + "1,2,3\r\n", "The wave file stops at wave 3, slot 0: ", " Wave 1 of 2",
         small_wave_file(), "F2 y"},
        {"refused", slot_line(5, 5, 300, 0) + small_wave_file(),
         "The wave file stops at wave 1, slot 0: pattern 300 is outside 0..255; the waves before it are shown, "
         "not the 3 waves from there on.",
         " Wave 1 of 1", one_empty_wave(), "F2 y"},
    };
    for (const auto& c : cases) {
        const fs::path dir = e2e_kit::kit_dir(std::string("kit_waves_") + c.name);
        fs::remove(dir / e2e_kit::wave_file_name);
        if (!c.file.empty()) test_support::write_all(dir / e2e_kit::wave_file_name, c.file);
        const auto r = e2e_kit::run_zeb(dir, std::string("at 10 key c\nat 20 snap loaded\nat 30 key ") + c.keys +
                                                 "\nat 40 key Esc q\n");
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const std::string loaded = read_all(r.snapshots / "loaded.txt");
        EXPECT_EQ(e2e_kit::message_of(loaded).rfind(c.message, 0), 0u) << c.name << ": " << e2e_kit::message_of(loaded);
        EXPECT_EQ(text_line(loaded, 3).substr(0, std::string(c.first_wave).size()), c.first_wave) << c.name;
        // Saved, the file holds the whole waves shown.
        EXPECT_EQ(read_all(dir / e2e_kit::wave_file_name), c.saved) << c.name;
    }
}

}  // namespace
