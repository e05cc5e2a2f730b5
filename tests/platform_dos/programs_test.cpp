// How a program ends: the error report, the normal end and starting another program in place.
#include "dos_fixture.h"
#include "platform/dos.h"

namespace dos_test {
namespace {

using ::testing::ExitedWithCode;

TEST_F(DosTest, FailReportsOneLineAndEndsWithStatusOne) {
    EXPECT_EXIT(platform::fail("zeb_t.dat: ends before item 5"), ExitedWithCode(1),
                "^zebtest: zeb_t\\.dat: ends before item 5\n$");
    // A message holding a line end still makes one line.
    EXPECT_EXIT(platform::fail("bad\nname"), ExitedWithCode(1), "^zebtest: bad name\n$");
    // Bytes from a file never reach the terminal raw, and a NUL does not cut the line short.
    const char raw[] = "ship.lst: \x1b[2J\0\xff.EBL: file not found";
    EXPECT_EXIT(platform::fail(std::string(raw, sizeof raw - 1)), ExitedWithCode(1),
                "^zebtest: ship\\.lst: \\\\x1B\\[2J\\\\x00\\\\xFF\\.EBL: file not found\n$");
    EXPECT_EQ(platform::report_text(std::string(100, 'a') + "\t"), std::string(60, 'a') + "...");
    EXPECT_EQ(platform::report_text("a\tb\x7f"), "a\\x09b\\x7F");
    // The platform was finished on the way out: the last screen was written.
    EXPECT_TRUE(fs::exists(root_ / "snapshots" / "last.txt"));
}

TEST_F(DosTest, EndProgramFinishesWithTheStatusGiven) {
    platform::text_print_line("goodbye");
    EXPECT_EXIT(platform::end_program(0), ExitedWithCode(0), "^$");
    EXPECT_EXIT(platform::end_program(4), ExitedWithCode(4), "^$");
    std::ifstream last(root_ / "snapshots" / "last.txt");
    std::string first_line;
    std::getline(last, first_line);
    EXPECT_EQ(first_line.substr(0, 7), "goodbye");
}

TEST_F(DosTest, StartInPlaceRunsTheProgramFoundWithOrWithoutItsExtension) {
    struct Case {
        std::string on_disk, given;
    };
    const std::vector<Case> cases{
        {"zeb", "zeb.exe"}, {"ZEB.EXE", "zeb.exe"}, {"Zeb", "ZEB.EXE"}, {"zeb.exe", "zeb"}, {"zeb", "zeb"}};
    setenv("ZEB_MARK", "kept", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on_disk + " started as " + c.given);
        // The program records its arguments and the environment it was given, then ends with 7.
        write_script(c.on_disk, "echo \"$# $ZEB_MARK\" > started.txt\nexit 7");
        EXPECT_EXIT(platform::start_in_place(c.given), ExitedWithCode(7), "");
        EXPECT_EQ(read("started.txt"), "0 kept\n");
        EXPECT_NE(trace().find(" start " + c.given + "\n"), std::string::npos) << trace();
        fs::remove(dir_ / c.on_disk);
        fs::remove(dir_ / "started.txt");
    }
    unsetenv("ZEB_MARK");
}

TEST_F(DosTest, StartInPlaceWithNoProgramThereEndsNormally) {
    // A packed game on a player's machine: no kit menu beside it, and a folder of its name is no program.
    fs::create_directory(dir_ / "zeb");
    platform::text_print_line("One moment...");
    EXPECT_EXIT(platform::start_in_place("zeb.exe"), ExitedWithCode(0), "^$");
    EXPECT_EQ(trace().find(" start "), std::string::npos) << trace();
    std::ifstream last(root_ / "snapshots" / "last.txt");
    std::string first_line;
    std::getline(last, first_line);
    EXPECT_EQ(first_line.substr(0, 13), "One moment...");
}

TEST_F(DosTest, StartInPlaceOfAProgramThatCannotRunFailsNamingIt) {
    write("zeb.txt", "not a program");
    write("zeb.exe", "MZ not executable here", 0644);
    EXPECT_EXIT(platform::start_in_place("zeb.exe"), ExitedWithCode(1), "^zebtest: cannot start zeb\\.exe: .*\n$");
    EXPECT_EXIT(platform::start_in_place("../zeb.exe"), ExitedWithCode(1), "cannot start \\.\\./zeb\\.exe");
    EXPECT_EQ(trace().find(" start "), std::string::npos) << trace();
}

}  // namespace
}  // namespace dos_test
