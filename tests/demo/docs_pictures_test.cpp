// The pictures of the flight patterns in the authors' guide are what the runner's own pattern code
// flies now: drawn again, they match the committed ones pixel for pixel (make pattern-pictures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

TEST(DocsPictures, PatternPicturesAreWhatTheRunnerFlies) {
    const fs::path dir = fresh_dir("pattern_pictures");
    const std::string command =
        (fs::path(ZEB_BUILD_DIR) / "tools" / "patterns" / "zeb_pattern_pictures").string() + " '" + dir.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const fs::path committed = fs::path(ZEB_SOURCE_DIR) / "docs" / "patterns";
    for (int pattern = 1; pattern <= 31; ++pattern) {
        const std::string name = (pattern < 10 ? "pattern-0" : "pattern-") + std::to_string(pattern) + ".png";
        SCOPED_TRACE(name);
        Picture drawn, kept;
        ASSERT_TRUE(read_picture(dir / name, drawn));
        ASSERT_TRUE(read_picture(committed / name, kept)) << "not in docs/patterns: run make pattern-pictures";
        ASSERT_EQ(drawn.width, kept.width);
        ASSERT_EQ(drawn.height, kept.height);
        EXPECT_TRUE(drawn.index == kept.index) << "the pattern flies otherwise now: run make pattern-pictures";
        // The path (yellow) shows.
        EXPECT_GT(std::count(drawn.index.begin(), drawn.index.end(), 14), 40);
    }
}

}  // namespace
