// The wave editor and the author's work: a wave file that is there but cannot be read is never
// taken for a missing one, a save that would drop the waves after a fault asks first, and a refused
// value never holds the cursor.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::message_of;
using e2e_kit::slot_line;
using e2e_kit::text_line;
using test_support::read_all;
using test_support::trace_events;

std::string waves_of(int count, int type_9_wave = 0) {
    std::string text;
    for (int w = 1; w <= count; ++w)
        for (int s = 0; s < 6; ++s) text += slot_line(10 * s, w, 1, w == type_9_wave && s == 2 ? 9 : s % 6);
    return text;
}

// Can the file be read by this user? Root reads a file without read permission.
bool readable(const fs::path& path) {
    std::ifstream in(path);
    char c = 0;
    return in.good() && (in.get(c), !in.bad());
}

TEST(KitWaveFaults, AWaveFileThatCannotBeReadIsSaidSoAndReplacedOnlyAfterAYes) {
    const std::string big(4 * 1024 * 1024 + 1, '1');
    const struct {
        const char* name;
        const char* reason;
        bool directory;
        std::string file;
        const char* written_after_yes;  // the line after saying yes, "" when the file is replaced
    } cases[] = {
        {"directory", "is not a file", true, "", "The wave file could not be written: is a directory"},
        {"too_large", "is larger than the 4 MB a data file may hold", false, big, ""},
        {"no_permission", "cannot be read", false, waves_of(3), ""},
    };
    for (const auto& c : cases) {
        const fs::path dir = e2e_kit::kit_dir(std::string("kit_wave_unreadable_") + c.name);
        const fs::path file = dir / e2e_kit::wave_file_name;
        fs::remove(file);
        if (c.directory) fs::create_directory(file);
        else test_support::write_all(file, c.file);
        if (std::string(c.name) == "no_permission") {
            fs::permissions(file, fs::perms::none);
            if (readable(file)) {
                fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
                continue;  // this user reads it anyway
            }
        }
        const auto r = e2e_kit::run_zeb(dir,
                                        "at 10 key c\nat 20 snap opened\n"
                                        "at 30 key F2\nat 40 snap question\nat 50 key n\nat 60 snap kept\n"
                                        "at 70 key F2\nat 80 key y\nat 90 snap answered\nat 100 key Esc q\n");
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(message_of(read_all(r.snapshots / "opened.txt")),
                  std::string("The wave file ") + c.reason +
                      ": an empty wave is shown, and saving asks before replacing the file.")
            << c.name;
        const std::string question = read_all(r.snapshots / "question.txt");
        EXPECT_NE(text_line(question, 23).find("Replace the wave file that cannot be read (Y/N)?"), std::string::npos)
            << c.name;
        EXPECT_NE(text_line(question, 24).find(std::string("The wave file ") + c.reason), std::string::npos) << c.name;
        EXPECT_EQ(message_of(read_all(r.snapshots / "kept.txt")), "Not saved: the wave file is as it was.") << c.name;
        const std::string answered = message_of(read_all(r.snapshots / "answered.txt"));
        if (c.directory) {
            EXPECT_EQ(answered, c.written_after_yes) << c.name;
            EXPECT_TRUE(fs::is_directory(file)) << c.name;
        } else {
            EXPECT_EQ(answered, "Saved 1 wave.") << c.name;
            std::string empty_wave;
            for (int i = 0; i < 6; ++i) empty_wave += slot_line(999, 0, 1, 0);
            EXPECT_EQ(read_all(file), empty_wave) << c.name;
        }
    }
}

TEST(KitWaveFaults, SavingAskedBeforeTheWavesAfterAFaultAreLost) {
    const fs::path dir = e2e_kit::kit_dir("kit_wave_lost_waves");
    const fs::path file = dir / e2e_kit::wave_file_name;
    const std::string original = waves_of(28, 5);  // a type 9 in wave 5, slot 2
    test_support::write_all(file, original);
    const auto r = e2e_kit::run_zeb(dir,
                                    "at 10 key c\nat 20 snap opened\n"
                                    "at 30 type 5\nat 40 key Enter F2\nat 50 snap question\n"
                                    "at 60 key n\nat 70 snap kept\n"
                                    "at 80 key Esc\nat 90 key y\nat 100 snap asked_again\nat 110 key y\n"
                                    "at 120 snap menu\nat 130 key q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(message_of(read_all(r.snapshots / "opened.txt")),
              "The wave file stops at wave 5, slot 2: enemy type 9 is outside 0..5; the waves before it are shown, "
              "not the 24 waves from there on.");
    const std::string question = read_all(r.snapshots / "question.txt");
    EXPECT_NE(text_line(question, 23).find("Save, and lose the 24 waves from wave 5 on (Y/N)?"), std::string::npos);
    EXPECT_NE(text_line(question, 24).find("The wave file stops at wave 5, slot 2: enemy type 9 is outside 0..5."),
              std::string::npos);
    EXPECT_EQ(message_of(read_all(r.snapshots / "kept.txt")), "Not saved: the wave file is as it was.");
    // Leaving asks about the change, and the save asks about the waves again.
    EXPECT_NE(text_line(read_all(r.snapshots / "asked_again.txt"), 23).find("Save, and lose the 24 waves"),
              std::string::npos);
    EXPECT_NE(read_all(r.snapshots / "menu.txt").find("Main Menu"), std::string::npos);
    std::string saved = slot_line(5, 1, 1, 0);
    saved += original.substr(slot_line(0, 1, 1, 0).size(), waves_of(4).size() - slot_line(0, 1, 1, 0).size());
    EXPECT_EQ(read_all(file), saved);
}

// A value the runner would refuse is refused as its key is typed; a text that cannot be taken
// (a lone "-") is said so on Enter, and the cursor keys leave it behind.
TEST(KitWaveFaults, ARefusedValueNeverHoldsTheCursor) {
    const fs::path dir = e2e_kit::kit_dir("kit_wave_refused_value");
    // Slot 1 has no ship and a type the runner has not: it may stay so, but gets no ship.
    std::string file = slot_line(10, 20, 1, 0) + slot_line(999, 0, 1, 9);
    for (int i = 2; i < 6; ++i) file += slot_line(999, 0, 1, 0);
    test_support::write_all(dir / e2e_kit::wave_file_name, file);
    const auto r = e2e_kit::run_zeb(dir,
                                    "at 10 key c Right Right Right\n"
                                    "at 20 type 7\nat 30 snap type_7\n"       // enemy type 7: refused
                                    "at 40 type 3\nat 45 key Left Left\n"     // type 3 taken by the move to Y
                                    "at 50 type -\nat 55 key Enter\nat 60 snap lone_minus\n"
                                    "at 70 key Down\nat 80 snap moved\n"      // dropped, the cursor moves
                                    "at 90 key Left\nat 100 type 1\nat 110 snap no_ship\n"
                                    "at 120 type 999\nat 130 key Enter F2 Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string type_7 = read_all(r.snapshots / "type_7.txt");
    EXPECT_EQ(message_of(type_7), "Refused: the runner cannot play a slot whose enemy type 7 is outside 0..5.");
    EXPECT_EQ(text_line(type_7, 6).substr(37, 9), "       0 ");
    EXPECT_EQ(message_of(read_all(r.snapshots / "lone_minus.txt")), "Y must be a number from -32768 to 32767.");
    const std::string moved = read_all(r.snapshots / "moved.txt");
    EXPECT_EQ(message_of(moved), "The refused value was dropped.");
    EXPECT_EQ(text_line(moved, 6).substr(0, 47), " Slot 0         10       20        1        3  ");
    EXPECT_EQ(text_line(moved, 13).rfind(" Y: ", 0), 0u);  // the cursor is on slot 1's Y
    EXPECT_EQ(message_of(read_all(r.snapshots / "no_ship.txt")),
              "Refused: the runner cannot play a slot whose enemy type 9 is outside 0..5.");
    EXPECT_EQ(trace_events(r.trace), (std::vector<std::string>{"bell", "bell", "bell"}));
    EXPECT_EQ(read_all(dir / e2e_kit::wave_file_name), slot_line(10, 20, 1, 3) + file.substr(slot_line(10, 20, 1, 0).size()));
}

}  // namespace
