// The packer's own command lines, through our command interpreter as the packer hands them over:
// "Lharc a", "Lharc s /x", "Pkzip -ex" and "zip2exe -j", the archivers found in the current
// directory without regard to case, as they lie in the kit directory.
#include <stdlib.h>

#include "archivers/archive_fixture.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "support/headless_platform.h"

namespace archive_test {
namespace {

// The 24 files a packed game holds, in the packer's order, with small contents of their own.
std::vector<std::pair<std::string, std::string>> game_files() {
    std::vector<std::pair<std::string, std::string>> files = {
        {"SPACEWAR.exe", read_all(tool("lharc_sfx"))},  // any native program stands in for the runner
        {"wave.\xFF\xFF\xFF", std::string(2000, '\x01') + "waves"},
        {"game.cfg", "0,\"\"\r\n\"SoundBlaster\"\r\n20\r\n"},
    };
    for (const char* name : {"zeb_t.dat", "zeb_i.dat", "zeb_m.dat", "story.txt", "victory.txt", "readme.txt", "ship.lst"})
        files.push_back({name, std::string("the text of ") + name + "\r\n"});
    for (const char* ship : {"KESTREL", "GNAT", "WASP", "MANTIS", "TORTOISE", "NEEDLE", "LANTERN"})
        files.push_back({std::string(ship) + ".EBL", std::string(427, ship[0])});
    for (const char* ship : {"KESTREL", "GNAT", "WASP", "MANTIS", "TORTOISE", "NEEDLE", "LANTERN"})
        files.push_back({std::string(ship) + ".DEF", std::string("\"") + ship + "\",3,1\r\n"});
    return files;
}

class PackerLines : public ArchiveTest {
protected:
    void SetUp() override {
        ArchiveTest::SetUp();
        old_dir_ = fs::current_path();
        for (const char* program : {"lharc", "pkzip", "zip2exe"}) fs::copy_file(tool(program), dir_ / program);
        for (const auto& [name, bytes] : game_files()) write(name, bytes, name == "SPACEWAR.exe" ? 0755 : 0644);
        fs::current_path(dir_);
        test_support::start_headless_platform("zebwrap", {{"ZEB_TRACE", (root_ / "trace.txt").string()}});
    }
    void TearDown() override {
        platform::finish_platform();
        fs::current_path(old_dir_);
        ArchiveTest::TearDown();
    }

    // Runs the archive's lines for every file, then the line that makes the program.
    void pack(const std::string& add, const std::string& make) {
        for (const auto& file : game_files()) EXPECT_EQ(platform::run_command(add + " " + file.first), 0) << file.first;
        EXPECT_EQ(platform::run_command(make), 0) << make;
    }

    fs::path old_dir_;
};

TEST_F(PackerLines, LzhLinesMakeAProgramThatGivesBackTheGame) {
    pack("Lharc a SPACEWA_.LZH", "Lharc s /x SPACEWA_.LZH");
    ASSERT_TRUE(fs::exists(dir_ / "SPACEWA_.EXE"));
    const fs::path player = make_dir("player");
    fs::copy_file(dir_ / "SPACEWA_.EXE", player / "SPACEWA_.EXE");
    fs::permissions(player / "SPACEWA_.EXE", fs::perms(0755));
    const Outcome run = run_in(root_, player, {"./SPACEWA_.EXE"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("24 files extracted"), std::string::npos) << run.out;
    for (const auto& [name, bytes] : game_files()) EXPECT_EQ(read_all(player / name), bytes) << name;
    EXPECT_EQ(mode_of(player / "SPACEWAR.exe"), 0755u);
    EXPECT_EQ(run_in(root_, dir_, {"7zz", "t", "SPACEWA_.LZH"}).status, 0);
}

TEST_F(PackerLines, ZipLinesMakeAProgramThatUnzipAcceptsAndThatGivesBackTheGame) {
    pack("Pkzip -ex SPACEWA_.ZIP", "zip2exe -j SPACEWA_.ZIP");
    const Outcome names = run_in(root_, dir_, {"unzip", "-Z1", "SPACEWA_.EXE"});
    EXPECT_EQ(count_of(names.out, "\n"), 24u) << names.out;
    EXPECT_EQ(run_in(root_, dir_, {"unzip", "-t", "SPACEWA_.EXE"}).status, 0);
    const fs::path player = make_dir("player");
    fs::copy_file(dir_ / "SPACEWA_.EXE", player / "SPACEWA_.EXE");
    fs::permissions(player / "SPACEWA_.EXE", fs::perms(0755));
    const Outcome run = run_in(root_, player, {"./SPACEWA_.EXE"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("24 files extracted"), std::string::npos) << run.out;
    for (const auto& [name, bytes] : game_files()) EXPECT_EQ(read_all(player / name), bytes) << name;
    EXPECT_EQ(mode_of(player / "SPACEWAR.exe"), 0755u);
}

}  // namespace
}  // namespace archive_test
