// The command interpreter: copy done by us, programs searched in the current directory and on PATH
// and run with the words as arguments, and nothing of the line ever read as shell syntax.
#include <sys/stat.h>

#include "dos_fixture.h"
#include "platform/dos.h"

namespace dos_test {
namespace {

using platform::run_command;

// Writes each argument on a line of its own into args.txt and ends with the status given.
const char* record_arguments = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args.txt";

TEST_F(DosTest, CopyMakesTheGameProgramUnderItsNewName) {
    // The source name has a byte above ASCII, and the contents hold a zero byte and 0xff. The
    // length is given as 13 (6 + 1 + 5 + 1) because a string built from the bare literal would end
    // at the zero with 6 bytes.
    write("the\xffgame.dat", std::string("runner\0bytes\xff", 13), 0755);
    const std::string line = "copy the\xffgame.dat SPACEWAR.exe";
    EXPECT_EQ(run_command(line), 0);
    EXPECT_EQ(read("SPACEWAR.exe"), std::string("runner\0bytes\xff", 13));
    struct stat info {};
    ASSERT_EQ(stat((dir_ / "SPACEWAR.exe").c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IXUSR);  // the copied runner can be run
    EXPECT_TRUE(screen_has("        1 file(s) copied"));
    // The log must hold the line byte for byte as it was given, including the 0xff in the name.
    EXPECT_NE(trace().find(" command " + line + "\n"), std::string::npos) << trace();
}

TEST_F(DosTest, CopyDestinations) {
    struct Case {
        const char* line;
        fs::path made;  // the file that must now hold the source's bytes
    };
    const std::vector<Case> cases{
        {"copy ace_.exe A:", "A:/ace_.exe"},
        {"copy ACE_.EXE a:", "A:/ace_.exe"},     // source and drive found without regard to case
        {"copy ace_.exe A:GAME.EXE", "A:/GAME.EXE"},
        {"copy ace_.exe Floppy", "floppy/ace_.exe"},
        {"copy ace_.exe other.exe", "other.exe"},
        {"copy ace_.exe OLD.EXE", "old.exe"},    // an existing file keeps its name
        {"copy /b ace_.exe \"with blank.exe\" /v", "with blank.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The cases share one directory, so each begins by emptying it; otherwise a destination
        // made by an earlier case could pass for this one's. remove_all is needed because A: and
        // floppy are folders with files in them.
        for (const std::string& name : listing()) fs::remove_all(dir_ / name);
        // A drive is a folder of the current directory named with its letter and colon.
        fs::create_directory(dir_ / "A:");
        fs::create_directory(dir_ / "floppy");
        write("ace_.exe", "archive");
        write("old.exe", "old");
        EXPECT_EQ(run_command(c.line), 0);
        EXPECT_EQ(read(c.made), "archive");
    }
    // This looks at what the last case left: /b and /v were taken as switches, not file names, and
    // the quotes kept the blank inside one name without becoming part of it.
    EXPECT_EQ(listing(), (std::vector<std::string>{"A:", "ace_.exe", "floppy", "old.exe", "with blank.exe"}));
}

TEST_F(DosTest, CopyRefusalsLeaveEverythingAsItWas) {
    struct Case {
        const char* line;
        const char* message;
    };
    const std::vector<Case> cases{
        {"copy", "Required parameter missing"},
        {"copy missing.txt y.txt", "File not found - missing.txt"},
        {"copy x.txt", "File cannot be copied onto itself"},
        {"copy x.txt X.TXT", "File cannot be copied onto itself"},
        {"copy x.txt B:", "Not ready reading drive B"},
        {"copy ../outside.txt y.txt", "Not a plain file name - ../outside.txt"},
        {"copy x.txt ../y.txt", "Not a plain file name - ../y.txt"},
        {"copy x.txt sub/y.txt", "Not a plain file name - sub/y.txt"},
        {"copy x.txt y.txt z.txt", "Too many parameters - z.txt"},
    };
    // The file really exists, so the refusal of ../outside.txt comes from the form of the name and
    // not from a failed search.
    std::ofstream(root_ / "outside.txt") << "outside";
    write("x.txt", "source");
    fs::create_directory(dir_ / "sub");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Without clearing, the count line of the case before would still be on the screen and
        // satisfy the check below.
        platform::text_clear();
        EXPECT_EQ(run_command(c.line), 1);
        EXPECT_TRUE(screen_has(c.message));
        EXPECT_TRUE(screen_has("        0 file(s) copied"));
    }
    // The directory is not reset between cases, so these checks cover the whole list: damage done
    // by one refusal would still show here.
    EXPECT_EQ(read("x.txt"), "source");
    EXPECT_EQ(listing(), (std::vector<std::string>{"sub", "x.txt"}));
    EXPECT_TRUE(listing("sub").empty());
    EXPECT_FALSE(fs::exists(root_ / "y.txt"));
}

TEST_F(DosTest, CopyOnAFullDiskKeepsTheOldDestination) {
    write("x.txt", "new");
    write("y.txt", "old");
    platform::machine.settings.disk_full = true;
    EXPECT_EQ(run_command("copy x.txt y.txt"), 1);
    EXPECT_EQ(run_command("copy x.txt z.txt"), 1);
    platform::machine.settings.disk_full = false;
    EXPECT_TRUE(screen_has("Insufficient disk space"));
    EXPECT_EQ(read("y.txt"), "old");
    // Neither z.txt nor a partly written temporary may remain.
    EXPECT_EQ(listing(), (std::vector<std::string>{"x.txt", "y.txt"}));
}

TEST_F(DosTest, ProgramsOnPathGiveTheirStatus) {
    EXPECT_EQ(run_command("true"), 0);
    EXPECT_EQ(run_command("false"), 1);
    EXPECT_EQ(run_command("TRUE"), 0);   // found without regard to case on PATH too
    EXPECT_EQ(run_command("  true  "), 0);
    EXPECT_EQ(run_command("cat"), 0);    // reads no keyboard: its input is empty, so it cannot hang
}

TEST_F(DosTest, ProgramsOfTheCurrentDirectoryComeFirst) {
    // The statuses 3 and 5 differ from what a system program of the same name would give: true
    // from PATH ends with 0, so a 5 proves that the local script ran.
    write_script("lharc", std::string(record_arguments) + "\nexit 3");
    write_script("true", "exit 5");
    fs::create_directory(root_ / "bin");
    std::string bin = (root_ / "bin").string();
    write_script("../bin/pkzip", std::string(record_arguments) + "\nexit 0");
    write_script("../bin/zip2exe", "echo converted > converted.txt");
    // The new folder stands before the old PATH, so an installed pkzip cannot run in place of the
    // script.
    setenv("PATH", (bin + ":" + old_path_).c_str(), 1);

    EXPECT_EQ(run_command("true"), 5);
    EXPECT_EQ(run_command("Lharc a SPACEWAR.LZH game.cfg"), 3);
    EXPECT_EQ(read("args.txt"), "a\nSPACEWAR.LZH\ngame.cfg\n");
    // The quotes are removed and the bytes above ASCII reach the program unchanged.
    EXPECT_EQ(run_command("Pkzip -ex SPACEWA_.ZIP \"wave.\xff\xff\xff\""), 0);
    EXPECT_EQ(read("args.txt"), "-ex\nSPACEWA_.ZIP\nwave.\xff\xff\xff\n");
    // The file is called zip2exe, so the typed .EXE has to be dropped as well as the case ignored.
    EXPECT_EQ(run_command("ZIP2EXE.EXE -j SPACEWA_.ZIP"), 0);
    EXPECT_EQ(read("converted.txt"), "converted\n");
}

TEST_F(DosTest, ShellSyntaxIsNotInterpreted) {
    write_script("echoargs", record_arguments);
    EXPECT_EQ(run_command("echoargs a;b | c > out.txt $HOME `id` &"), 0);
    // Words are split at blanks only: a;b stays one argument, and the pipe, redirection, variable
    // and backquotes arrive as plain text, eight arguments in all.
    EXPECT_EQ(read("args.txt"), "a;b\n|\nc\n>\nout.txt\n$HOME\n`id`\n&\n");
    // A shell would go on to touch and return its 0.
    EXPECT_EQ(run_command("false; touch made.txt"), 1);
    EXPECT_EQ(run_command("true && touch made.txt"), 0);
    // The tab separates words but the semicolon does not, so touch makes a single file named
    // made;txt.
    EXPECT_EQ(run_command("touch\tmade;txt"), 0);
    EXPECT_EQ(listing(), (std::vector<std::string>{"args.txt", "echoargs", "made;txt"}));
}

TEST_F(DosTest, WhatAProgramWritesIsShownOnTheConsole) {
    // One line goes to standard output with a DOS line end, the other to standard error; both must
    // reach the screen, and the status 2 must still come back.
    write_script("lharc", "printf 'Adding: GAME.CFG\\r\\n'\necho 'no such file' >&2\nexit 2");
    EXPECT_EQ(run_command("lharc a X.LZH game.cfg"), 2);
    EXPECT_TRUE(screen_has("Adding: GAME.CFG"));
    EXPECT_TRUE(screen_has("no such file"));
}

TEST_F(DosTest, NoProgramGivesBadCommandOrFileName) {
    write("plain.txt", "not executable", 0644);
    // The first name does not exist, the second lacks execute permission, and the other three
    // contain a path separator, which is refused even where a program exists at that path.
    const std::vector<const char*> lines{"Nosuchprog a b", "plain.txt", "/bin/true", "../bin/true", "sub\\x"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        platform::text_clear();
        EXPECT_EQ(run_command(line), 1);
        EXPECT_TRUE(screen_has("Bad command or file name"));
        EXPECT_NE(trace().find(std::string(" command ") + line + "\n"), std::string::npos);
    }
    // An empty line runs nothing and says nothing.
    platform::text_clear();
    EXPECT_EQ(run_command("   "), 0);
    EXPECT_EQ(screen()[0], "");
}

TEST_F(DosTest, AFileThatCannotBeRunIsReported) {
    write("OLD.EXE", "MZ, a DOS program", 0755);
    // The typed name matches OLD.EXE without its case or extension, and the execute permission
    // lets the search accept it; only starting it fails. That gives 127, distinct from the 1 of a
    // name not found, and the message repeats the name as typed.
    EXPECT_EQ(run_command("old a"), 127);
    EXPECT_TRUE(screen_has("Cannot run old (not a program for this system)"));
}

}  // namespace
}  // namespace dos_test
