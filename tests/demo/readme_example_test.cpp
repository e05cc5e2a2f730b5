// The README's example of running by script, taken from README.md as it stands and run as a reader
// would: from the top of a tree whose build/kit/ is a fresh copy of the kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// The first code block after the heading.
std::string example_of(const std::string& readme, const std::string& heading) {
    const size_t section = readme.find("\n" + heading + "\n");
    if (section == std::string::npos) return "";
    const size_t fence = readme.find("\n```", section);
    const size_t body = readme.find('\n', fence + 1);
    const size_t end = readme.find("\n```", body);
    if (fence == std::string::npos || body == std::string::npos || end == std::string::npos) return "";
    return readme.substr(body + 1, end - body);
}

TEST(ReadmeExample, RunningByScriptPlaysAShortGameAndEndsWithStatusZero) {
    const std::string example = example_of(read_all(fs::path(ZEB_SOURCE_DIR) / "README.md"), "## Running by script");
    ASSERT_NE(example.find("./zebrun"), std::string::npos) << "no example in README.md";

    const fs::path tree = fresh_dir("readme_example");
    fs::create_directories(tree / "build");
    fs::rename(fresh_kit("readme_example_kit"), tree / "build" / "kit");
    fs::create_directories(tree / "tmp");
    write_all(tree / "example.sh", example);
    // The reader's shell has none of the harness's variables set.
    const std::string command = "cd '" + tree.string() + "' && env -u ZEB_TIME_LIMIT -u ZEB_AUDIO -u ZEB_SEED -u ZEB_CLOCK TMPDIR='" +
                                (tree / "tmp").string() + "' bash example.sh > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string out = read_all(tree / "out.txt"), err = read_all(tree / "err.txt");
    EXPECT_NE(out.find("status 0,"), std::string::npos) << out << err;
    EXPECT_EQ(err, "");

    // The pictures it names, of the menu and of the play.
    std::vector<fs::path> made;
    for (const auto& entry : fs::directory_iterator(tree / "tmp")) made.push_back(entry.path());
    ASSERT_EQ(made.size(), 1u);
    Picture menu, play;
    ASSERT_TRUE(read_picture(made[0] / "menu.png", menu));
    ASSERT_TRUE(read_picture(made[0] / "play.png", play));
    EXPECT_EQ(play.at(0, 0), 9) << "no status bar in the play picture";
    const std::vector<std::string> events = trace_events(made[0] / "trace");
    EXPECT_NE(std::find(events.begin(), events.end(), "start zeb.exe"), events.end());
}

// docs/SCRIPTING.md's first run, from the kit directory as it says; its /tmp files go to the
// test's own directory.
TEST(ReadmeExample, TheScriptingGuidesFirstRunQuitsThroughTheMenuWithStatusZero) {
    std::string example = example_of(read_all(fs::path(ZEB_SOURCE_DIR) / "docs" / "SCRIPTING.md"), "## A first run");
    ASSERT_NE(example.find("./zebrun"), std::string::npos) << "no example in docs/SCRIPTING.md";
    const fs::path kit = fresh_kit("scripting_first_run");
    const fs::path tmp = kit.parent_path() / "scripting_first_run_tmp";
    fs::remove_all(tmp);
    fs::create_directories(tmp);
    for (size_t at = example.find("/tmp/"); at != std::string::npos; at = example.find("/tmp/", at + 1))
        example.replace(at, 5, tmp.string() + "/");
    write_all(kit / "example.sh", example);
    const std::string command = "cd '" + kit.string() + "' && env -u ZEB_TIME_LIMIT -u ZEB_AUDIO -u ZEB_SEED -u ZEB_CLOCK " +
                                "ZEB_TRACE='" + (tmp / "trace").string() + "' bash example.sh > out.txt 2> err.txt";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(read_all(kit / "out.txt"), "0\n") << read_all(kit / "err.txt");
    Picture menu;
    EXPECT_TRUE(read_picture(tmp / "snaps" / "menu.png", menu));
    const std::vector<std::string> events = trace_events(tmp / "trace");
    EXPECT_NE(std::find(events.begin(), events.end(), "start zeb.exe"), events.end()) << "the kit's menu quit it";
}

}  // namespace
