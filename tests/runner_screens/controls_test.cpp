// The controls screen: its lines fit over one another, the steps come two seconds apart, keys
// typed during the pauses are dropped, and the highlights land on their keys and words.
#include <map>
#include <string>

#include "runner/screens/screens.h"
#include "screens_fixture.h"

namespace {

using screens_test::ScreensTest;

// A line drawn again at the same y must have the same length, and each of its characters that is
// not a blank must be the character under it: otherwise the highlight lands beside its key.
TEST(ControlsLines, EveryHighlightLiesOnTheCharactersItRecolours) {
    std::map<int16_t, std::string> first_at;  // the first line drawn at each y
    int overlays = 0;
    for (const auto& step : runner::controls_steps()) {
        for (const runner::ControlsLine& line : step) {
            SCOPED_TRACE("y " + std::to_string(line.y) + ": \"" + line.text + "\"");
            auto found = first_at.find(line.y);
            if (found == first_at.end()) {
                first_at[line.y] = line.text;
                continue;
            }
            ++overlays;
            const std::string& under = found->second;
            ASSERT_EQ(line.text.size(), under.size());
            for (size_t i = 0; i < line.text.size(); ++i)
                if (line.text[i] != ' ') {
                    EXPECT_EQ(line.text[i], under[i]) << "column " << i;
                }
        }
    }
    EXPECT_EQ(overlays, 15);
    // The keyboard picture's rows, with the two fillers below the Enter keys, are one width.
    for (int16_t y : {19, 39, 49, 51, 59, 69, 76, 79}) EXPECT_EQ(first_at[y].size(), 36u) << y;
    EXPECT_EQ(runner::controls_steps().size(), 7u);
}

// The cell of column i of a line of n characters centred on x = 160 (the face pass reaches one
// pixel further, which the cell leaves to its neighbour).
struct Cell {
    int left, top;
};
Cell cell(int n, int i, int y) { return {160 - 4 * n + 8 * i, y - 4}; }

int colours_in_cell(const test_support::Picture& p, Cell c) {
    int bits = 0;
    for (int y = c.top; y < c.top + 8; ++y)
        for (int x = c.left; x < c.left + 8; ++x) bits |= 1 << p.at(x, y);
    return bits;
}

TEST_F(ScreensTest, StepsComeTwoSecondsApartAndKeysDuringThePausesAreDropped) {
    // Step s (1..7) is shown at about 2000 (s - 1) ms.
    feed("at 1000 snap step1\nat 1100 key a\n"
         "at 3000 snap step2\nat 5000 snap step3\nat 5100 key b c\n"
         "at 7000 snap step4\nat 9000 snap step5\nat 11000 snap step6\nat 11900 key d\n"
         "at 12500 snap step7\nat 14000 key e\n");
    runner::controls_screen();
    EXPECT_GE(platform::machine.virtual_ms, 14000u) << "only the key after the last step ends the screen";
    EXPECT_LT(platform::machine.virtual_ms, 14100u);
    EXPECT_TRUE(platform::machine.keys.empty());

    const struct {
        const char* what;
        int length, column, y;
        int colours[7];  // the colours in the cell after each step, as bit sets
    } cells[] = {
        // The keypad's up arrow: grey keyboard, then white.
        {"keypad up", 36, 31, 49, {1 | 1 << 7 | 1 << 8, 1 | 1 << 7 | 1 << 15, 1 | 1 << 7 | 1 << 15, 1 | 1 << 7 | 1 << 15,
                                   1 | 1 << 7 | 1 << 15, 1 | 1 << 7 | 1 << 15, 1 | 1 << 7 | 1 << 15}},
        // The arrow keys' up: yellow from step 3.
        {"arrow up", 36, 24, 69, {1 | 1 << 7 | 1 << 8, 1 | 1 << 7 | 1 << 8, 1 | 1 << 6 | 1 << 14, 1 | 1 << 6 | 1 << 14,
                                  1 | 1 << 6 | 1 << 14, 1 | 1 << 6 | 1 << 14, 1 | 1 << 6 | 1 << 14}},
        // The space bar's first block, a full cell: magenta from step 4.
        {"space bar", 36, 0, 79, {1 << 7 | 1 << 8, 1 << 7 | 1 << 8, 1 << 7 | 1 << 8, 1 << 4 | 1 << 13,
                                  1 << 4 | 1 << 13, 1 << 4 | 1 << 13, 1 << 4 | 1 << 13}},
        // The J key: green at the end.
        {"J key", 36, 7, 59, {1 | 1 << 7 | 1 << 8, 1 | 1 << 7 | 1 << 8, 1 | 1 << 7 | 1 << 8, 1 | 1 << 7 | 1 << 8,
                              1 | 1 << 7 | 1 << 8, 1 | 1 << 7 | 1 << 8, 1 | 1 << 10 | 1 << 2}},
        // "Num-Keypad" over "Use": white over its grey face from step 2; "U" stays grey.
        {"N of Num-Keypad", 33, 4, 100, {1, 1 | 1 << 7 | 1 << 15, 1 | 1 << 7 | 1 << 15, 1 | 1 << 7 | 1 << 15,
                                         1 | 1 << 7 | 1 << 15, 1 | 1 << 7 | 1 << 15, 1 | 1 << 7 | 1 << 15}},
        {"U of Use", 33, 0, 100, {1, 1 | 1 << 7, 1 | 1 << 7, 1 | 1 << 7, 1 | 1 << 7, 1 | 1 << 7, 1 | 1 << 7}},
        {"Q of quit", 23, 7, 130, {1, 1, 1, 1, 1 | 1 << 4 | 1 << 12, 1 | 1 << 4 | 1 << 12, 1 | 1 << 4 | 1 << 12}},
        {"J of re-calibrate", 31, 1, 190, {1, 1, 1, 1, 1, 1, 1 | 1 << 10 | 1 << 2}},
        {"stick's up arrow", 30, 2, 150, {1, 1, 1, 1, 1, 1 | 1 << 6 | 1 << 15, 1 | 1 << 6 | 1 << 15}},
    };
    for (int step = 1; step <= 7; ++step) {
        test_support::Picture p = snapshot("step" + std::to_string(step));
        for (const auto& c : cells) {
            SCOPED_TRACE(std::string(c.what) + " after step " + std::to_string(step));
            EXPECT_EQ(colours_in_cell(p, cell(c.length, c.column, c.y)), c.colours[step - 1]);
        }
    }
}

}  // namespace
