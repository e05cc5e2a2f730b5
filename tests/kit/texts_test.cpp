// The texts editor's files: lines split as the runner reads them and joined as the runner's files
// are written, so a file opened and saved unchanged keeps its bytes.
#include <gtest/gtest.h>

#include "kit/text_lines.h"

TEST(KitTextFiles, LinesAsTheRunnerReadsThemAndBackAsItsFilesAreWritten) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> lines;
        std::string written;  // the file saved unchanged
    } cases[] = {
        {"CR LF lines", "one\r\ntwo\r\n", {"one", "two"}, "one\r\ntwo\r\n"},
        {"an empty line last", "one\r\n\r\n", {"one", ""}, "one\r\n\r\n"},
        {"no line end last", "one\r\ntwo", {"one", "two"}, "one\r\ntwo\r\n"},
        {"line feeds alone", "one\ntwo\n", {"one", "two"}, "one\r\ntwo\r\n"},
        {"commas, quotes and code page 437", "a, \"b\"\r\n\x82t\xE9\r\n", {"a, \"b\"", "\x82t\xE9"},
         "a, \"b\"\r\n\x82t\xE9\r\n"},
        // The runner stops at an end-of-file mark; what follows it is kept as it was.
        {"an end-of-file mark", "one\r\n\x1atail\r\n", {"one"}, "one\r\n\x1atail\r\n"},
        {"empty", "", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const kit::TextFile file = kit::split_text("story.txt", c.bytes);
        EXPECT_EQ(file.lines, c.lines);
        EXPECT_EQ(kit::joined_text(file), c.written);
    }
}
