// Scratch directories, the current directory and the failure trap, which the kit's menu uses to
// play a tried wave by the runner's routines in a copy of the game.
#include <cstdlib>
#include <fstream>

#include "dos_fixture.h"
#include "platform/dos.h"

namespace dos_test {
namespace {

TEST_F(DosTest, AScratchDirectoryIsFreshAndOnlyItIsEverRemoved) {
    const std::string old_tmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", dir_.c_str(), 1);
    std::string reason;
    const std::string a = platform::make_scratch_directory(reason), b = platform::make_scratch_directory(reason);
    if (old_tmp.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", old_tmp.c_str(), 1);
    ASSERT_FALSE(a.empty()) << reason;
    ASSERT_NE(a, b);
    EXPECT_TRUE(fs::is_directory(a));
    EXPECT_EQ(fs::path(a).parent_path(), dir_);
    write("keep.txt", "the author's");
    std::string here = platform::current_directory();
    ASSERT_TRUE(platform::change_directory(a, reason)) << reason;
    EXPECT_EQ(fs::path(platform::current_directory()), fs::path(a));
    std::ofstream("copy.txt") << "in the copy";
    EXPECT_TRUE(fs::exists(fs::path(a) / "copy.txt"));
    ASSERT_TRUE(platform::change_directory(here, reason));
    EXPECT_FALSE(platform::change_directory((dir_ / "no such").string(), reason));
    EXPECT_FALSE(reason.empty());
    // A directory not made as a scratch one is never removed through it.
    platform::remove_scratch_directory(dir_.string());
    EXPECT_TRUE(fs::exists(dir_ / "keep.txt"));
    platform::remove_scratch_directory(a);
    platform::remove_scratch_directory(b);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_FALSE(fs::exists(b));
}

TEST_F(DosTest, AFailureInsideATrapIsThrownWithItsReport) {
    {
        platform::FailureTrap trap;
        try {
            platform::fail("MANTIS.def: file not found");
            FAIL() << "fail returned";
        } catch (const platform::Failed& failed) {
            EXPECT_EQ(failed.message, "MANTIS.def: file not found");
        }
    }
    // Out of the trap fail ends the program with status 1, as always.
    EXPECT_EXIT(platform::fail("the end"), ::testing::ExitedWithCode(1), "the end");
}

}  // namespace
}  // namespace dos_test
