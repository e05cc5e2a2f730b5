// The ship list through the harness: only names every program of the kit takes are offered, an
// entry the runner or the packer would refuse is marked and saving it is asked, and each change
// undoes back to ship.lst as opened.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::message_of;
using e2e_kit::text_line;
using test_support::read_all;
using test_support::trace_events;

TEST(KitShipListMarks, OffersOnlyNamesTheKitTakesAndMarksWhatWouldFail) {
    const fs::path dir = e2e_kit::kit_dir("kit_ship_list_marks");
    fs::copy_file(dir / "GNAT.EBL", dir / "MY SHIP.EBL");  // the packer splits the name
    fs::copy_file(dir / "GNAT.DEF", dir / "MY SHIP.DEF");
    test_support::write_all(dir / "NOTES.EBL", "not a picture at all\r\n");
    fs::copy_file(dir / "GNAT.DEF", dir / "NOTES.DEF");
    const std::string list_before = read_all(dir / "ship.lst");
    // The last entry names the file with the blank, as an older list may.
    std::string list = list_before.substr(0, list_before.rfind("LANTERN.EBL")) + "MY SHIP.EBL\r\n";
    test_support::write_all(dir / "ship.lst", list);

    // Go through the sprite files of enemy type 0 until NOTES.EBL: never past MY SHIP.EBL.
    std::string script = "at 10 key d\nat 20 snap opened\nat 30 key Down\n";
    for (int i = 0; i < 8; ++i) script += "at " + std::to_string(40 + 10 * i) + " key Right\nat " +
                                          std::to_string(45 + 10 * i) + " snap right_" + std::to_string(i) + "\n";
    const auto r = e2e_kit::run_zeb(dir, script + "at 200 key Esc n q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string opened = read_all(r.snapshots / "opened.txt");
    EXPECT_NE(text_line(opened, 15).find("Sprite files here: 8"), std::string::npos);  // the seven and NOTES.EBL
    EXPECT_NE(text_line(opened, 12).find("MY SHIP.EBL"), std::string::npos);
    EXPECT_NE(text_line(opened, 12).find("(a name the kit refuses)"), std::string::npos);
    bool notes_seen = false;
    for (int i = 0; i < 8; ++i) {
        const std::string screen = read_all(r.snapshots / ("right_" + std::to_string(i) + ".txt"));
        EXPECT_EQ(text_line(screen, 7).find("MY SHIP"), std::string::npos) << i;
        if (text_line(screen, 7).find("NOTES.EBL") == std::string::npos) continue;
        notes_seen = true;
        EXPECT_NE(text_line(screen, 7).find("(not a sprite file)"), std::string::npos);
        EXPECT_EQ(text_line(screen, 14).rfind(" ! NOTES.EBL: not an image file", 0), 0u) << text_line(screen, 14);
    }
    EXPECT_TRUE(notes_seen);
    EXPECT_EQ(read_all(dir / "ship.lst"), list);
}

TEST(KitShipListMarks, SavingAMarkedListIsAskedAndEveryChangeUndoes) {
    const fs::path dir = e2e_kit::kit_dir("kit_ship_list_undo");
    test_support::write_all(dir / "NOTES.EBL", "not a picture at all\r\n");
    const std::string opened = read_all(dir / "ship.lst");
    const auto r = e2e_kit::run_zeb(dir,
                                    "at 10 key d\n"
                                    "at 20 key Right Down Right Down Left\n"  // three changes
                                    "at 30 snap changed\n"
                                    "at 40 key Ctrl+Z Ctrl+Z\nat 45 snap two_undone\n"
                                    "at 50 key Ctrl+Z\nat 55 snap as_opened\n"
                                    "at 60 key Ctrl+Z\nat 65 snap nothing\n"
                                    "at 70 key Esc\nat 80 snap menu\n"  // nothing changed: no question
                                    "at 90 key d Down Down\n"  // enemy type 1, WASP.EBL
                                    "at 100 key Right\nat 101 key Right\nat 102 key Right\nat 103 key Right\n"
                                    "at 104 key Right\nat 105 key Right\nat 110 snap chosen\n"
                                    "at 120 key F2\nat 130 snap asked\nat 140 key n\n"
                                    "at 150 key Esc n q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(text_line(read_all(r.snapshots / "changed.txt"), 15).find("(changed, not saved)"), std::string::npos);
    const std::string two = read_all(r.snapshots / "two_undone.txt");
    EXPECT_EQ(message_of(two), "Undone: Enemy type 0's sprite file.");
    EXPECT_EQ(text_line(two, 7).substr(0, 32), " Enemy type 0    GNAT.EBL       ");
    const std::string as_opened = read_all(r.snapshots / "as_opened.txt");
    EXPECT_EQ(message_of(as_opened), "Undone: Player's ship's sprite file.");
    EXPECT_EQ(text_line(as_opened, 15).find("changed"), std::string::npos);
    EXPECT_EQ(message_of(read_all(r.snapshots / "nothing.txt")), "Nothing to undo: the list is as ship.lst was opened.");
    EXPECT_NE(read_all(r.snapshots / "menu.txt").find("Main Menu"), std::string::npos);
    // Six steps from WASP.EBL come round to NOTES.EBL, which is marked; saving it is asked.
    const std::string chosen = read_all(r.snapshots / "chosen.txt");
    ASSERT_NE(text_line(chosen, 8).find("NOTES.EBL"), std::string::npos) << text_line(chosen, 8);
    const std::string asked = read_all(r.snapshots / "asked.txt");
    EXPECT_NE(text_line(asked, 23).find("One entry is marked"), std::string::npos);
    EXPECT_NE(text_line(asked, 24).find("Enemy type 1: NOTES.EBL: not an image file"), std::string::npos);
    EXPECT_EQ(read_all(dir / "ship.lst"), opened);
    EXPECT_EQ(trace_events(r.trace), std::vector<std::string>{"bell"});  // the Ctrl+Z with nothing left
}

TEST(KitShipListMarks, AShipListThatCannotBeReadIsSaidSoAndReplacedOnlyAfterAYes) {
    const fs::path dir = e2e_kit::kit_dir("kit_ship_list_unreadable");
    fs::remove(dir / "ship.lst");
    fs::create_directory(dir / "ship.lst");
    std::string script = "at 10 key d\nat 20 snap opened\n";
    // A sprite file for each of the seven ships.
    for (int i = 0; i < 7; ++i) script += "at " + std::to_string(30 + i) + " key Right Down\n";
    script += "at 40 key Ctrl+S\nat 45 snap question\nat 50 key y\nat 55 snap refused\nat 60 key Esc n q\n";
    const auto r = e2e_kit::run_zeb(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(message_of(read_all(r.snapshots / "opened.txt")), "ship.lst is not a file: saving asks before replacing it.");
    EXPECT_NE(text_line(read_all(r.snapshots / "question.txt"), 23).find("Replace the ship.lst that cannot be read (Y/N)?"),
              std::string::npos);
    EXPECT_EQ(message_of(read_all(r.snapshots / "refused.txt")), "ship.lst could not be written: is a directory");
    EXPECT_TRUE(fs::is_directory(dir / "ship.lst"));
}

}  // namespace
