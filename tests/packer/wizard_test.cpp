// The wizard's screens by text snapshots: every screen's text and colours, the keys each one takes,
// the beep and redraw for a key not offered (only the beep at the drive question), going back, and
// Quit from every screen, with and without the kit's menu program beside the packer.
#include <gtest/gtest.h>

#include "packer_dir.h"

namespace packer_test {
namespace {

using Rows = std::vector<std::string>;

const std::string title = " ZEB Ver 1.1 - The Game Packer";

// Header rows 1 and 2, then the screen's texts from row 3.
Rows with_header(Rows texts) {
    texts.insert(texts.begin(), {title, ""});
    return texts;
}

// A row of the attribute snapshot as its 80 attribute bytes.
std::vector<int> attributes(const RunResult& r, const std::string& name, size_t row) {
    const std::vector<std::string> lines = test_support::lines_of(read_all(r.snapshots / (name + ".attr")));
    std::vector<int> bytes;
    if (row > lines.size()) return bytes;
    for (size_t i = 0; i + 1 < lines[row - 1].size(); i += 2) bytes.push_back(std::stoi(lines[row - 1].substr(i, 2), nullptr, 16));
    return bytes;
}

// Columns from..to (from 1) of an attribute row all hold attr.
bool all_of_attr(const std::vector<int>& row, size_t from, size_t to, int attr) {
    if (row.size() < to) return false;
    for (size_t c = from; c <= to; ++c)
        if (row[c - 1] != attr) return false;
    return true;
}

TEST(Wizard, EveryScreenShowsItsTextsInItsColours) {
    PackerDir game("spacewar2");
    const fs::path dir = game.write("packer_screens");
    const RunResult r = run_zebwrap(dir,
                                    "at 100 snap method\n"
                                    "at 200 key b\nat 300 snap kind\n"
                                    "at 400 key a\nat 500 snap floppy_archive\n"
                                    "at 600 key a\nat 700 snap drive\n"
                                    "at 800 key b\nat 900 snap confirm_remove\n"
                                    "at 1000 key b\nat 1100 key a\nat 1200 key b\nat 1300 snap floppy_program\n"
                                    "at 1400 key c\nat 1500 snap confirm_kept\n"
                                    "at 1600 key q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows floppy_choices{"A) Copy final archive to floppy and REMOVE from hard drive.",
                              "B) Copy final archive to floppy and LEAVE ON hard drive.",
                              "C) Don't copy final archive to floppy.",
                              "D) Re-select compression method.",
                              "Q) Quit and return to the ZEB main menu.",
                              "",
                              " Select <A> thru <D> or <Q>"};
    auto floppy_screen = [&](const std::string& method, const std::string& make, const std::string& file) {
        Rows rows{method + " compression method selected.", make, "Archive filename: " + file, "",
                  "Note: To change the file name, return to ZEB and use the Title Maker feature.", ""};
        rows.insert(rows.end(), floppy_choices.begin(), floppy_choices.end());
        return with_header(rows);
    };
    const Rows confirm_choices{"", "A) Pack game now (above options are correct).", "B) Re-select compression method.",
                               "Q) Quit and return to the ZEB main menu.", "", " Select <A>, <B> or <Q>"};
    Rows confirm_remove{"ZIP compression method selected.", "Make ZIP archive file.", "Archive filename: SPACEWAR.ZIP",
                        "Archive will be copied to floppy drive B:", "Archive will be REMOVED from hard drive when done."};
    confirm_remove.insert(confirm_remove.end(), confirm_choices.begin(), confirm_choices.end());
    Rows confirm_kept{"LZH compression method selected.", "Make LZH self-extracting file.",
                      "Archive filename: SPACEWA_.EXE", "Archive will NOT be copied to floppy.",
                      "Archive will NOT be removed from hard drive when done."};
    confirm_kept.insert(confirm_kept.end(), confirm_choices.begin(), confirm_choices.end());
    Rows drive = floppy_screen("ZIP", "Make ZIP archive file.", "SPACEWAR.ZIP");
    drive.insert(drive.end(), {"", " Use floppy drive <A> or <B>?"});

    const struct {
        std::string snapshot;
        Rows rows;
        size_t prompt_row, prompt_length;
        int prompt_attr;
    } screens[] = {
        {"method",
         with_header({"A) Use LZH (compression utility files that come with the ZEB)",
                      "B) Use ZIP (requires PKZIP.EXE & ZIP2EXE.EXE in current sub-directory)",
                      "Q) Quit and return to the ZEB main menu.", "", " Select <A>, <B> or <Q>"}),
         7, 24, 0x1F},
        {"kind",
         with_header({"ZIP compression method selected.", "", "A) Make ZIP archive file.",
                      "B) Make ZIP self-extracting file.", "C) Re-select compression method.",
                      "Q) Quit and return to the ZEB main menu.", "", " Select <A> thru <C> or <Q>"}),
         10, 28, 0x1F},
        {"floppy_archive", floppy_screen("ZIP", "Make ZIP archive file.", "SPACEWAR.ZIP"), 15, 28, 0x1F},
        {"drive", drive, 17, 30, 0x4F},
        {"confirm_remove", with_header(confirm_remove), 13, 24, 0x1F},
        {"floppy_program", floppy_screen("LZH", "Make LZH self-extracting file.", "SPACEWA_.EXE"), 15, 28, 0x1F},
        {"confirm_kept", with_header(confirm_kept), 13, 24, 0x1F},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.snapshot);
        Rows rows = screen(r, s.snapshot);
        ASSERT_EQ(rows.size(), 25u);
        // Row 25 holds the maker's notice in dark grey; rows between the texts and it are empty.
        EXPECT_FALSE(rows[24].empty());
        EXPECT_TRUE(all_of_attr(attributes(r, s.snapshot, 25), 1, rows[24].size(), 0x08));
        EXPECT_EQ(screen_text(r, s.snapshot), s.rows);
        // The title bar: 78 columns of white on blue, then the normal colours.
        const std::vector<int> bar = attributes(r, s.snapshot, 1);
        EXPECT_TRUE(all_of_attr(bar, 1, 78, 0x1F));
        EXPECT_TRUE(all_of_attr(bar, 79, 80, 0x07));
        EXPECT_TRUE(all_of_attr(attributes(r, s.snapshot, 3), 1, 80, 0x07));
        // The prompt in its colours and nothing after it.
        const std::vector<int> prompt = attributes(r, s.snapshot, s.prompt_row);
        EXPECT_TRUE(all_of_attr(prompt, 1, s.prompt_length, s.prompt_attr));
        EXPECT_TRUE(all_of_attr(prompt, s.prompt_length + 1, 80, 0x07));
    }
    // The drive question came after the floppy screen's prompt, without drawing the screen again.
    EXPECT_EQ(bells(r), 0);
}

TEST(Wizard, AKeyNotOfferedBeepsAndRedrawsButAtTheDriveQuestionOnlyBeeps) {
    PackerDir game("ACE");
    const fs::path dir = game.write("packer_wrong_keys");
    const RunResult r = run_zebwrap(dir,
                                    // The method screen: 5, a cursor key and Enter are not offered.
                                    "at 100 key 5 Up Enter\nat 200 snap method\n"
                                    // The kind screen: D is not, C goes back to the method screen.
                                    "at 300 key a d\nat 400 snap kind\nat 500 key c\nat 600 snap back\n"
                                    // The floppy screen: E is not; then the drive question, where only
                                    // A and B answer: C, Q and Esc beep and the question stays.
                                    "at 700 key a a e\nat 800 snap floppy\nat 900 key b\n"
                                    "at 1000 key c q Esc\nat 1100 snap drive\nat 1200 key a\nat 1300 snap confirm\n"
                                    "at 1400 key x\nat 1500 snap confirm_again\nat 1600 key Q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(bells(r), 3 + 1 + 1 + 3 + 1);
    EXPECT_EQ(screen_text(r, "method")[2], "A) Use LZH (compression utility files that come with the ZEB)");
    EXPECT_EQ(screen_text(r, "method").size(), 7u);
    EXPECT_EQ(screen_text(r, "kind")[2], "LZH compression method selected.");
    EXPECT_EQ(screen_text(r, "back"), screen_text(r, "method"));
    const Rows floppy = screen_text(r, "floppy");
    EXPECT_EQ(floppy[4], "Archive filename: ACE.LZH");
    EXPECT_EQ(floppy.back(), " Select <A> thru <D> or <Q>");
    // One drive question on the screen after three refused keys.
    Rows drive = screen_text(r, "drive");
    ASSERT_EQ(drive.size(), floppy.size() + 2);
    EXPECT_EQ(drive.back(), " Use floppy drive <A> or <B>?");
    drive.resize(floppy.size());
    EXPECT_EQ(drive, floppy);
    EXPECT_EQ(screen_text(r, "confirm")[5], "Archive will be copied to floppy drive A:");
    EXPECT_EQ(screen_text(r, "confirm")[6], "Archive will NOT be removed from hard drive when done.");
    EXPECT_EQ(screen_text(r, "confirm_again"), screen_text(r, "confirm"));
    EXPECT_EQ(commands(r), Rows{});
}

TEST(Wizard, QuitFromEveryScreenSaysOneMomentAndStartsTheKitMenu) {
    const struct {
        std::string keys;
        bool menu_there;
    } cases[] = {
        {"q", true}, {"a q", true}, {"b b q", true}, {"a a c q", true}, {"a b b b Q", true},
        // A packed game's directory has no kit menu: the packer simply ends.
        {"q", false}, {"b a c q", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys + (c.menu_there ? " with zeb.exe" : " without zeb.exe"));
        PackerDir game;
        if (!c.menu_there) game.files.erase("zeb.exe");
        const fs::path dir = game.write("packer_quit");
        const RunResult r = run_zebwrap(dir, "at 100 key " + c.keys + "\n");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        const Rows last = screen(r, "last");
        ASSERT_EQ(last.size(), 25u);
        EXPECT_EQ(last[0], "One moment...");
        for (size_t row = 1; row < last.size(); ++row) EXPECT_EQ(last[row], "") << row + 1;
        EXPECT_TRUE(all_of_attr(attributes(r, "last", 1), 1, 80, 0x07));
        const Rows events = test_support::trace_events(r.trace);
        EXPECT_EQ(events, c.menu_there ? Rows{"start zeb.exe"} : Rows{});
    }
}

TEST(Wizard, TheGameNameIsReadAfreshEachTimeItIsNeeded) {
    // The stand-in archiver renames the game while it packs the ship list: the final file is then
    // named after the new name, and so is the floppy screen of the next run.
    PackerDir game("spacewar2");
    game.files["lharc"] = stand_in_lharc + "[ \"$3\" = ship.lst ] && echo Other > dosname.dat\nexit 0\n";
    const fs::path dir = game.write("packer_name_afresh");
    fs::create_directory(dir / "A:");
    const RunResult r = run_zebwrap(dir,
                                    "at 100 key a a b a a\nat 200 key Space\nat 300 key Space\n"
                                    "at 400 key a a\nat 500 snap floppy\nat 600 key q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const Rows lines = commands(r);
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[24], "Lharc a SPACEWAR.LZH C2.def");
    EXPECT_EQ(lines[25], "copy OTHER.LZH A:");
    EXPECT_EQ(screen_text(r, "floppy")[4], "Archive filename: OTHER.LZH");
}

}  // namespace
}  // namespace packer_test
