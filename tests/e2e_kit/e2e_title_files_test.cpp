// The Title Maker's two files through the harness: written both or neither, a dosname.dat that
// cannot be read said so, and every kind of edit undone back to the files as opened and redone.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::message_of;
using e2e_kit::text_line;
using e2e_kit::title_of;
using test_support::read_all;
using test_support::trace_events;

// Each case makes the save fail at a different file: in the first dosname.dat is a directory, in
// the second the simulated full disk stops zeb_t.dat. Both fields are edited beforehand, so a save
// that wrote one file and then gave up would show as a changed zeb_t.dat or dosname.dat.
TEST(KitTitleFiles, TheNameAndTheTitleAreWrittenBothOrNeither) {
    const struct {
        const char* name;
        bool name_file_is_directory;
        std::map<std::string, std::string> env;
        const char* opened_message;  // "" when nothing is said on opening
        const char* answer;          // to the question before replacing what cannot be read
        const char* saved_message;
    } cases[] = {
        {"directory", true, {}, "dosname.dat is not a file: no file name is shown. Saving asks before replacing what "
                                "cannot be read.",
         "y", "Not saved: dosname.dat: is a directory; zeb_t.dat and dosname.dat are as they were."},
        {"disk_full", false, {{"ZEB_SIMULATE", "disk-full"}}, "", "",
         "Not saved: zeb_t.dat: disk full; zeb_t.dat and dosname.dat are as they were."},
    };
    for (const auto& c : cases) {
        const fs::path dir = e2e_kit::kit_dir(std::string("kit_title_pair_") + c.name);
        // The file has to go first, since a directory cannot be made under a name that a file
        // still holds.
        if (c.name_file_is_directory) {
            fs::remove(dir / "dosname.dat");
            fs::create_directory(dir / "dosname.dat");
        }
        // Taken after the directory is put in place and before zeb runs. name_before is compared
        // only in the case where dosname.dat is still a file.
        const std::string title_before = read_all(dir / "zeb_t.dat"), name_before = read_all(dir / "dosname.dat");
        // The answer goes on the same key line as F2, so "y" meets the question at once, and an
        // empty answer adds no key. After the failed save the edits are still unsaved, so Esc asks
        // again, n drops them and q leaves the menu.
        const auto r = e2e_kit::run_zeb(dir,
                                        std::string("at 10 key e\nat 20 snap opened\n"
                                                    "at 30 type ACE\nat 40 key Enter Down\nat 50 type NEW TITLE\n"
                                                    "at 60 key Enter F2 ") +
                                            c.answer + "\nat 70 snap saved\nat 80 key Esc n q\n",
                                        c.env);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const std::string opened = read_all(r.snapshots / "opened.txt");
        EXPECT_EQ(message_of(opened), c.opened_message) << c.name;
        // VESPER is the name the kit's own dosname.dat puts on row 3; with that file gone it must
        // not appear from anywhere else.
        if (c.name_file_is_directory) {
            EXPECT_EQ(text_line(opened, 3).find("VESPER"), std::string::npos);
        }
        EXPECT_EQ(message_of(read_all(r.snapshots / "saved.txt")), c.saved_message) << c.name;
        EXPECT_EQ(read_all(dir / "zeb_t.dat"), title_before) << c.name;
        if (c.name_file_is_directory) {
            EXPECT_TRUE(fs::is_directory(dir / "dosname.dat"));
        } else {
            EXPECT_EQ(read_all(dir / "dosname.dat"), name_before) << c.name;
        }
        // No temporary is left beside them.
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_NE(entry.path().filename().string().rfind(".zeb", 0), 0u) << entry.path();
    }
}

// Two runs make the same five edits in separate directories. The first undoes them and never
// saves, so the undone state is judged from the screen; the second undoes, redoes and saves, so
// the redone state is judged from the files.
TEST(KitTitleFiles, EveryKindOfEditUndoesToTheFilesAsOpenedAndRedoes) {
    // A name, a text, a face and an edge colour and the stars: five edits.
    const std::string edits =
        "at 10 key e\n"
        "at 20 type ZAP\nat 25 key Enter Down\n"
        "at 30 type NEON RAID\nat 35 key Right\n"
        "at 40 type 12\nat 45 key Right\n"
        "at 50 type 5\nat 55 key Enter\n"
        "at 60 key Down Down Down Down Down Space\n"
        "at 70 snap edited\n";
    // One Ctrl+Z for each edit, at times 100 to 104, after the edits end at 70 and before the redo
    // starts at 200.
    std::string undo_all;
    for (int i = 0; i < 5; ++i) undo_all += "at " + std::to_string(100 + i) + " key Ctrl+Z\n";
    std::string redo_all;
    for (int i = 0; i < 5; ++i) redo_all += "at " + std::to_string(200 + i) + " key Ctrl+Y\n";

    const fs::path dir = e2e_kit::kit_dir("kit_title_undo");
    const std::string title_before = read_all(dir / "zeb_t.dat"), name_before = read_all(dir / "dosname.dat");
    // Also the base for what the second run should save, which relies on both kit directories
    // starting with the same zeb_t.dat.
    const formats::TitleFile opened = title_of(dir / "zeb_t.dat");
    const auto undone = e2e_kit::run_zeb(dir, edits + undo_all +
                                                  "at 150 snap undone\nat 160 key Ctrl+Z\nat 170 snap nothing\n"
                                                  "at 180 key Esc\nat 190 snap menu\nat 195 key q\n");
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_NE(text_line(read_all(undone.snapshots / "edited.txt"), 13).find("(changed, not saved)"), std::string::npos);
    const std::string all_undone = read_all(undone.snapshots / "undone.txt");
    // Undo goes from the newest edit to the oldest, so the fifth names the first edit, the file
    // name.
    EXPECT_EQ(message_of(all_undone), "Undone: Game file name.");
    EXPECT_EQ(text_line(all_undone, 13).find("changed"), std::string::npos);
    EXPECT_NE(text_line(all_undone, 3).find(" VESPER "), std::string::npos);
    EXPECT_EQ(message_of(read_all(undone.snapshots / "nothing.txt")), "Nothing to undo: the title is as it was opened.");
    EXPECT_NE(read_all(undone.snapshots / "menu.txt").find("Main Menu"), std::string::npos);  // nothing asked
    // The one bell is the sixth Ctrl+Z, which finds nothing to undo.
    EXPECT_EQ(trace_events(undone.trace), std::vector<std::string>{"bell"});
    EXPECT_EQ(read_all(dir / "zeb_t.dat"), title_before);
    EXPECT_EQ(read_all(dir / "dosname.dat"), name_before);

    const fs::path again = e2e_kit::kit_dir("kit_title_redo");
    // Ctrl+S comes before Esc so that leaving asks nothing and q reaches the menu.
    const auto redone = e2e_kit::run_zeb(again, edits + undo_all + redo_all + "at 250 key Ctrl+S Esc q\n");
    ASSERT_EQ(redone.status, 0) << redone.err;
    EXPECT_EQ(read_all(again / "dosname.dat"), "ZAP\r\n");
    // Starting from a copy of the opened title means that items no edit touched must come through
    // the undo, redo and save unchanged as well.
    formats::TitleFile expected = opened;
    expected.title.text = "NEON RAID";
    expected.title.face = 12;
    expected.title.edge = 5;
    // Space toggles the stars, so the expected flag depends on the opened one: 1 becomes 0,
    // anything else becomes 1.
    expected.star_flag = opened.star_flag == 1 ? 0 : 1;
    EXPECT_EQ(title_of(again / "zeb_t.dat"), expected);
}

}  // namespace
