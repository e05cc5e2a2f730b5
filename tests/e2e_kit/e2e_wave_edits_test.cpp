// The wave editor's comforts through the harness: slot copy and paste, a wave copied after itself,
// waves moved, added and removed, and every one of those edits undone back to the file as opened
// and redone again, checked on the bytes the editor saves.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::message_of;
using e2e_kit::slot_line;
using e2e_kit::text_line;
using test_support::read_all;
using test_support::trace_events;

std::string empty_slot() { return slot_line(999, 0, 0, 0); }

// A wave of the given first two slots, the other four empty.
std::string wave(const std::string& first, const std::string& second = empty_slot()) {
    std::string text = first + second;
    for (int i = 2; i < 6; ++i) text += empty_slot();
    return text;
}

const std::string wave_1 = wave(slot_line(10, 20, 1, 0));
const std::string wave_2 = wave(slot_line(50, 60, 2, 1, 1, 100, 10), slot_line(70, -30, 5, 2));
const std::string wave_3 = wave(slot_line(200, 5, 9, 3, 2, 150, 40));
const std::string opened = wave_1 + wave_2 + wave_3;

// Six edits, one of each kind: a typed value, a paste, a wave copied after itself, a move, a
// wave added and a wave removed.
const std::string six_edits =
    "at 100 type 77\n"           // wave 1, slot 0: X 77
    "at 110 key Enter Ctrl+C\n"  // copy that slot ...
    "at 120 key Down Ctrl+V\n"   // ... over slot 1
    "at 130 key Ctrl+D\n"        // wave 2 is a copy of wave 1 now, and the one shown
    "at 140 key >\n"             // which moves after the old wave 2
    "at 150 key Ins\n"           // an empty wave after it, wave 4
    "at 160 key PgDn Del\n"      // the old wave 3, now wave 5 ...
    "at 170 key y\n"             // ... removed
    "at 180 snap edited\n";

std::string edited_waves() {
    const std::string changed_1 = wave(slot_line(77, 20, 1, 0), slot_line(77, 20, 1, 0));
    std::string editor_empty;
    for (int i = 0; i < 6; ++i) editor_empty += slot_line(999, 0, 1, 0);
    return changed_1 + wave_2 + changed_1 + editor_empty;
}

std::string keys_times(const std::string& key, int count, int from_ms) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "at " + std::to_string(from_ms + i) + " key " + key + "\n";
    return script;
}

TEST(KitWaveEdits, PasteDuplicateAndMoveGiveTheWavesAndEveryEditUndoesAndRedoes) {
    const struct {
        const char* name;
        std::string after_edits;  // the keys after the six edits, then F2
        std::string saved;
        std::vector<std::string> bells;
    } cases[] = {
        {"saved", "", edited_waves(), {}},
        // Back to the file as opened; one more Ctrl+Z has nothing left.
        {"undone", keys_times("Ctrl+Z", 7, 200), opened, {"bell"}},
        // Undone and redone: the edits again; one more Ctrl+Y has nothing left.
        {"redone", keys_times("Ctrl+Z", 6, 200) + keys_times("Ctrl+Y", 7, 300), edited_waves(), {"bell"}},
    };
    for (const auto& c : cases) {
        const fs::path dir = e2e_kit::kit_dir(std::string("kit_wave_edits_") + c.name);
        test_support::write_all(dir / e2e_kit::wave_file_name, opened);
        const auto r = e2e_kit::run_zeb(dir, "at 10 key c\n" + six_edits + c.after_edits +
                                                 "at 400 snap before_save\nat 410 key F2\nat 420 key Esc q\n");
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        EXPECT_EQ(read_all(dir / e2e_kit::wave_file_name), c.saved) << c.name;
        EXPECT_EQ(trace_events(r.trace), c.bells) << c.name;
        const std::string edited = read_all(r.snapshots / "edited.txt");
        EXPECT_EQ(text_line(edited, 3), e2e_kit::padded_line(" Wave 4 of 4   (changed, not saved)", 80)) << c.name;
        if (c.saved == opened) {
            const std::string before_save = read_all(r.snapshots / "before_save.txt");
            EXPECT_EQ(message_of(before_save), "Nothing to undo: the waves are as the wave file was opened.");
            // Undo took the cursor back to where the first edit was made.
            EXPECT_EQ(text_line(before_save, 3), e2e_kit::padded_line(" Wave 1 of 3", 80));
        }
    }
}

TEST(KitWaveEdits, UndoTellsWhatItUndidAndGoesBackManySteps) {
    const fs::path dir = e2e_kit::kit_dir("kit_wave_edits_deep");
    test_support::write_all(dir / e2e_kit::wave_file_name, opened);
    // Sixty values typed into Bonus X of slot 0, one after the other.
    std::string script = "at 10 key c Right Right Right Right Right\n";
    for (int i = 1; i <= 60; ++i)
        script += "at " + std::to_string(100 + 2 * i) + " type " + std::to_string(i) + "\nat " +
                  std::to_string(101 + 2 * i) + " key Enter\n";
    script += "at 300 key Ctrl+Z\nat 301 snap one_undone\n";
    script += keys_times("Ctrl+Z", 59, 310);
    script += "at 400 snap all_undone\nat 410 key Esc\nat 420 snap menu\nat 430 key q\n";
    const auto r = e2e_kit::run_zeb(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string one = read_all(r.snapshots / "one_undone.txt");
    EXPECT_EQ(message_of(one), "Undone: Bonus X of slot 0, wave 1 (59 more to undo).");
    EXPECT_EQ(text_line(one, 6).substr(0, 56), " Slot 0         10       20        1        0        0  ");
    EXPECT_NE(text_line(one, 6).find("      59 "), std::string::npos);
    const std::string all = read_all(r.snapshots / "all_undone.txt");
    EXPECT_EQ(message_of(all), "Undone: Bonus X of slot 0, wave 1 (the waves are as opened).");
    EXPECT_EQ(text_line(all, 3), e2e_kit::padded_line(" Wave 1 of 3", 80));
    // As opened, nothing is asked on leaving and the file is untouched.
    EXPECT_NE(read_all(r.snapshots / "menu.txt").find("Main Menu"), std::string::npos);
    EXPECT_EQ(read_all(dir / e2e_kit::wave_file_name), opened);
    EXPECT_EQ(trace_events(r.trace), std::vector<std::string>{});
}

TEST(KitWaveEdits, EdgesOfTheCommandsAreSaidSo) {
    const fs::path dir = e2e_kit::kit_dir("kit_wave_edits_edges");
    test_support::write_all(dir / e2e_kit::wave_file_name, opened);
    const auto r = e2e_kit::run_zeb(dir,
                                    "at 10 key c\n"
                                    "at 20 key Ctrl+V\nat 25 snap nothing_copied\n"
                                    "at 30 key <\nat 35 snap first\n"
                                    "at 40 key Ctrl+C Ctrl+V\nat 45 snap same\n"
                                    "at 50 key PgDn PgDn >\nat 55 snap last_wave\n"
                                    "at 60 key Ctrl+Y\nat 65 snap no_redo\n"
                                    "at 66 type 12\nat 67 key Ctrl+Z\nat 69 snap typing_dropped\n"
                                    "at 70 key Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(message_of(read_all(r.snapshots / "nothing_copied.txt")),
              "Nothing is copied yet: Ctrl+C copies the slot under the cursor.");
    EXPECT_EQ(message_of(read_all(r.snapshots / "first.txt")), "This is the first wave: it cannot move earlier.");
    EXPECT_EQ(message_of(read_all(r.snapshots / "same.txt")), "This slot holds the copied one already.");
    EXPECT_EQ(message_of(read_all(r.snapshots / "last_wave.txt")), "This is the last wave: it cannot move later.");
    EXPECT_EQ(message_of(read_all(r.snapshots / "no_redo.txt")), "Nothing to redo.");
    // Ctrl+Z while typing drops the typing and undoes nothing else.
    const std::string dropped = read_all(r.snapshots / "typing_dropped.txt");
    EXPECT_EQ(message_of(dropped), "The typing was dropped.");
    EXPECT_EQ(text_line(dropped, 6).substr(0, 20), " Slot 0        200  ");
    EXPECT_EQ(trace_events(r.trace), (std::vector<std::string>{"bell", "bell", "bell", "bell"}));
    EXPECT_EQ(read_all(dir / e2e_kit::wave_file_name), opened);
}

}  // namespace
