// The packing run through the wizard, with stand-in archivers: the exact command lines for each
// method, kind and floppy choice, the files left on the hard disk and the floppy, the settings
// file a packed game starts with, and the floppy copy that fails.
#include <gtest/gtest.h>

#include "packer_dir.h"

namespace packer_test {
namespace {

// The keys from the method screen to a finished packing run and out again: method, kind, floppy
// choice, the drive when asked, Pack, the floppy's key when copying, the closing key, Quit.
std::string packing_script(const std::string& method, const std::string& kind, const std::string& floppy,
                           const std::string& drive) {
    std::string script = "at 100 key " + method + "\nat 200 key " + kind + "\nat 300 key " + floppy + "\n";
    if (!drive.empty()) script += "at 400 key " + drive + "\n";
    script += "at 500 key a\n";
    if (!drive.empty()) script += "at 600 snap insert\nat 700 key Space\n";
    return script + "at 800 snap done\nat 900 key Space\nat 1000 key q\n";
}

struct PackingCase {
    std::string game_name;
    std::string keys[4];                  // method, kind, floppy, drive ("" when not asked)
    std::string add;                      // "Lharc a ARCHIVE" or "Pkzip -ex ARCHIVE"
    std::string game_program;
    std::vector<std::string> last_steps;  // the command lines after the 24 additions
    std::vector<std::string> left;        // what the run leaves in the game directory
    std::vector<std::string> on_a, on_b;  // what it leaves on the floppies
    std::string closing;                  // the line above the empty one before "Game packing complete!"
};

TEST(Packing, EachMethodKindAndFloppyChoiceRunsTheCommandsAndLeavesTheFiles) {
    const std::vector<PackingCase> cases{
        // What the archiver printed last stays on the screen above the closing question.
        {"spacewar2", {"a", "a", "c", ""}, "Lharc a SPACEWAR.LZH", "SPACEWAR.exe", {}, {"SPACEWAR.LZH"}, {}, {},
         "lharc: C2.def added"},
        {"spacewar2", {"a", "b", "b", "a"}, "Lharc a SPACEWA_.LZH", "SPACEWAR.exe",
         {"Lharc s /x SPACEWA_.LZH", "copy SPACEWA_.EXE A:"}, {"SPACEWA_.EXE", "SPACEWA_.LZH"}, {"SPACEWA_.EXE"}, {},
         "        1 file(s) copied"},
        {"spacewar2", {"b", "b", "a", "b"}, "Pkzip -ex SPACEWA_.ZIP", "SPACEWAR.exe",
         {"zip2exe -j SPACEWA_.ZIP", "copy SPACEWA_.EXE B:"}, {}, {}, {"SPACEWA_.EXE"},
         "Archive file removed from hard drive."},
        {"Ace", {"B", "A", "A", "A"}, "Pkzip -ex ACE.ZIP", "ACE.exe", {"copy ACE.ZIP A:"}, {}, {"ACE.ZIP"}, {},
         "Archive file removed from hard drive."},
        {"ace", {"a", "b", "c", ""}, "Lharc a ACE_.LZH", "ACE.exe", {"Lharc s /x ACE_.LZH"}, {"ACE_.EXE", "ACE_.LZH"},
         {}, {}, "lharc: ACE_.EXE made"},
        {"ace", {"a", "a", "b", "b"}, "Lharc a ACE.LZH", "ACE.exe", {"copy ACE.LZH B:"}, {"ACE.LZH"}, {}, {"ACE.LZH"},
         "        1 file(s) copied"},
    };
    for (const PackingCase& c : cases) {
        SCOPED_TRACE(c.game_name + " " + c.keys[0] + c.keys[1] + c.keys[2] + c.keys[3]);
        PackerDir game(c.game_name);
        const fs::path dir = game.write("packer_packing");
        fs::create_directory(dir / "A:");
        fs::create_directory(dir / "b:");
        const RunResult r = run_zebwrap(dir, packing_script(c.keys[0], c.keys[1], c.keys[2], c.keys[3]));
        ASSERT_EQ(r.status, 0) << r.err;

        std::vector<std::string> expected{"copy " + runner_file + " " + c.game_program};
        for (const std::string& file : packed_files(c.game_program)) expected.push_back(c.add + " " + file);
        expected.insert(expected.end(), c.last_steps.begin(), c.last_steps.end());
        EXPECT_EQ(commands(r), expected);

        // The game program was there, with its run bit, when it was added, and is gone after. The
        // stand-ins' archives and programs list their members, so any one of them shows it.
        fs::path archive = dir / c.add.substr(c.add.rfind(' ') + 1);
        for (const fs::path& floppy : {dir / "A:", dir / "b:"})
            for (const auto& entry : fs::directory_iterator(floppy))
                if (!fs::exists(archive)) archive = entry.path();
        const std::vector<std::string> members = test_support::lines_of(read_all(archive));
        ASSERT_EQ(members.size(), 24u) << archive;
        EXPECT_EQ(members[0], c.game_program + " x");
        EXPECT_FALSE(fs::exists(dir / c.game_program));
        std::vector<std::string> left = c.left;
        left.insert(left.end(), {"A:", "b:"});
        std::sort(left.begin(), left.end());
        EXPECT_EQ(listing(dir, game), left);
        EXPECT_EQ(listing(dir / "A:", game), c.on_a);
        EXPECT_EQ(listing(dir / "b:", game), c.on_b);

        // The end: the floppy's lines, when there was one, and the closing question; every step
        // that asks for attention beeps (two with a floppy, one without).
        const std::vector<std::string> done = screen_text(r, "done");
        ASSERT_GE(done.size(), 2u);
        EXPECT_EQ(done.back(), "Game packing complete! Press any key...");
        EXPECT_EQ(done[done.size() - 2], "");
        if (!c.closing.empty()) EXPECT_EQ(done[done.size() - 3], c.closing);
        // The self-extracting step clears the screen and draws no header.
        EXPECT_EQ(done[0], c.closing == "lharc: ACE_.EXE made" ? c.closing : " ZEB Ver 1.1 - The Game Packer");
        EXPECT_EQ(bells(r), c.keys[3].empty() ? 1 : 2);
        EXPECT_EQ(test_support::trace_events(r.trace).back(), "start zeb.exe");
    }
}

}  // namespace
}  // namespace packer_test
