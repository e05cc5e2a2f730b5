// What packing leaves and refuses: the settings file a packed game starts with, the floppy copy
// that did not happen (the archive stays), keys typed ahead of a floppy question, and the faults
// that end the packer with a report.
#include <gtest/gtest.h>

#include "packer_dir.h"

namespace packer_test {
namespace {

using Rows = std::vector<std::string>;

const std::string default_config =
    "0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n"
    "\"SoundBlaster\"\r\n20\r\n";

// LZH archive file, no floppy.
const std::string pack_lzh_archive = "at 100 key a a c a\nat 200 snap done\nat 300 key Space\nat 400 key q\n";

TEST(PackedSettings, TheAuthorsSettingsFileIsReplacedByTheDefaultsWhateverItsCase) {
    for (const std::string name : {"Game.CFG", "GAME.CFG", "game.cfg", ""}) {
        SCOPED_TRACE(name.empty() ? "no settings file" : name);
        PackerDir game;
        const std::string scores = game.files["Game.CFG"];
        game.files.erase("Game.CFG");
        if (!name.empty()) game.files[name] = scores;
        const fs::path dir = game.write("packer_settings");
        const RunResult r = run_zebwrap(dir, pack_lzh_archive);
        ASSERT_EQ(r.status, 0) << r.err;
        // One settings file, under the author's name, holding the defaults.
        Rows settings;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string found = entry.path().filename().string();
            std::transform(found.begin(), found.end(), found.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (found == "game.cfg") settings.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(settings, Rows{name.empty() ? "game.cfg" : name});
        EXPECT_EQ(read_all(dir / settings.front()), default_config);
    }
}

TEST(FloppyCopy, ACopyThatDidNotHappenKeepsTheArchiveOnTheHardDisk) {
    const struct {
        std::string what;
        std::string keys;             // method, kind, floppy choice A (remove), drive
        Rows kept;                    // what stays on the hard disk
        std::string copy_message;     // what copy said
    } cases[] = {
        {"no drive A:", "a a a a", {"SPACEWAR.LZH"}, "Not ready reading drive A"},
        {"no drive B:, self-extracting", "a b a b", {"SPACEWA_.EXE", "SPACEWA_.LZH"}, "Not ready reading drive B"},
        {"a folder of that name on the floppy", "b a a a", {"A:", "SPACEWAR.ZIP"}, "Cannot write SPACEWAR.ZIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackerDir game;
        const fs::path dir = game.write("packer_floppy_failed");
        if (c.what.find("folder") != std::string::npos) fs::create_directories(dir / "A:" / "SPACEWAR.ZIP");
        const RunResult r =
            run_zebwrap(dir, "at 100 key " + c.keys + " a\nat 200 key Space\nat 300 snap done\nat 400 key Space\nat 500 key q\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(listing(dir, game), c.kept);
        const Rows done = screen_text(r, "done");
        ASSERT_EQ(done.size(), 14u);
        const std::string drive = std::string(1, char(std::toupper(c.keys.back()))) + ":";
        EXPECT_EQ(done[2], " Insert floppy disk to receive archive file in floppy drive " + drive);
        EXPECT_EQ(done[6], "Copying...");
        EXPECT_EQ(done[7].substr(0, c.copy_message.size()), c.copy_message);
        EXPECT_EQ(done[8], "        0 file(s) copied");
        EXPECT_EQ(done[9], "");
        EXPECT_EQ(done[10], "The copy on floppy drive " + drive + " is missing or differs:");
        EXPECT_EQ(done[11], "archive file kept on hard drive.");
        EXPECT_EQ(done[13], "Game packing complete! Press any key...");
    }
}

TEST(FloppyCopy, ADriveLinkedToAFolderElsewhereTakesTheCopy) {
    // A: as a link to a USB stick's mount point, or any folder.
    PackerDir game;
    const fs::path dir = game.write("packer_linked_drive");
    const fs::path stick = test_support::fresh_dir("packer_stick");
    fs::create_directory_symlink(stick, dir / "A:");
    const RunResult r = run_zebwrap(dir, "at 100 key b a a a a\nat 200 key Space\nat 300 snap done\nat 400 key Space\nat 500 key q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(listing(stick, game), Rows{"SPACEWAR.ZIP"});
    EXPECT_EQ(test_support::lines_of(read_all(stick / "SPACEWAR.ZIP")).size(), 24u);
    EXPECT_EQ(listing(dir, game), Rows{"A:"});
    EXPECT_EQ(screen_text(r, "done")[9], "Archive file removed from hard drive.");
}

TEST(FloppyCopy, KeysTypedAheadOfTheFloppyQuestionsAreDropped) {
    PackerDir game("ace");
    const fs::path dir = game.write("packer_typed_ahead");
    fs::create_directory(dir / "B:");
    // Pack is chosen with two more keys behind it, and the copy's key with one: all are dropped.
    const RunResult r = run_zebwrap(dir,
                                    "at 100 key a a b b\nat 200 key a Space Space\nat 300 snap waiting\n"
                                    "at 400 key Space x\nat 500 snap closing\nat 600 key Space\nat 700 key q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(screen_text(r, "waiting").back(), "Press any key to start copy procedure...");
    EXPECT_EQ(screen_text(r, "closing").back(), "Game packing complete! Press any key...");
    EXPECT_EQ(listing(dir / "B:", game), Rows{"ACE.LZH"});
    const Rows events = test_support::trace_events(r.trace);
    EXPECT_EQ(events.back(), "start zeb.exe");
}

TEST(PackerFaults, AMissingOrUnusableFileEndsThePackerWithAReport) {
    const struct {
        std::string what;
        std::string change;   // the fixture's file to drop or replace
        std::string bytes;    // its new bytes ("" drops it)
        size_t commands_run;  // the command lines handed out before the end
        std::string report;   // what standard error names
    } cases[] = {
        {"no dosname.dat", "dosname.dat", "", 0, "dosname.dat"},
        {"an empty dosname.dat", "dosname.dat", "\r\n", 0, "dosname.dat"},
        {"a game name with a blank", "dosname.dat", "my game\r\n", 0, "dosname.dat: the game name \"MY GAME\""},
        {"a game name with a path", "dosname.dat", "../up\r\n", 0, "dosname.dat: the game name \"../UP\""},
        // The ship list's names are all checked before the first command.
        {"no ship.lst", "ship.lst", "", 0, "ship.lst"},
        {"a short ship.lst", "ship.lst", "A.EBL,B.EBL\r\n", 0, "ship.lst"},
        {"a ship.lst item that is two words", "ship.lst", "A.EBL,B.EBL,C.EBL,D.EBL,E.EBL,F.EBL,G H.EBL\r\n", 0,
         "ship.lst: item 7 \"G H.EBL\" holds a blank"},
        {"a ship.lst item with a path", "ship.lst", "A.EBL,B.EBL,C.EBL,../D.EBL,E.EBL,F.EBL,G.EBL\r\n", 0,
         "ship.lst: item 4 \"../D.EBL\" is not a plain file name"},
        // Copying the runner fails, so the game program that is deleted after adding it is not there.
        {"no runner in the kit", runner_file, "", 2, "SPACEWAR.exe: cannot be deleted"},
        // The archiver made no archive, so there is none to remove after the floppy copy.
        {"no archive made", "lharc", "#!/bin/sh\nexit 0\n", 26, "SPACEWAR.LZH: cannot be deleted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackerDir game;
        if (c.bytes.empty()) {
            game.files.erase(c.change);
        } else {
            game.files[c.change] = c.bytes;
        }
        const fs::path dir = game.write("packer_faults");
        fs::create_directory(dir / "A:");
        const RunResult r = run_zebwrap(dir, "at 100 key a a a a a\nat 200 key Space\nat 300 key Space\nat 400 key q\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.substr(0, 9 + c.report.size()), "zebwrap: " + c.report) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        EXPECT_EQ(commands(r).size(), c.commands_run);
        if (c.commands_run == 0) {
            // Refused before anything was made: no archive, no game program, the settings untouched.
            for (const char* made : {"SPACEWAR.LZH", "SPACEWAR.exe"}) EXPECT_FALSE(fs::exists(dir / made)) << made;
            EXPECT_EQ(read_all(dir / "Game.CFG"), game.files.at("Game.CFG"));
        }
        const Rows events = test_support::trace_events(r.trace);
        EXPECT_EQ(std::count(events.begin(), events.end(), "start zeb.exe"), 0);
    }
}

}  // namespace
}  // namespace packer_test
