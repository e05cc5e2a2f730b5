// The text question with a default: where its parts stand and what Enter alone leaves on the screen.
#include <cstdio>

#include "form_fixture.h"
#include "platform/machine.h"

namespace {

using form_test::FormTest;

std::string screen_text(int16_t row, int16_t first, int16_t last) {
    std::string text;
    for (int16_t column = first; column <= last; ++column) text += char(platform::text_char_at(row, column));
    return text;
}

std::string screen_attrs(int16_t row, int16_t first, int16_t last) {
    std::string attrs;
    for (int16_t column = first; column <= last; ++column) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", platform::text_attr_at(row, column));
        attrs += hex;
    }
    return attrs;
}

TEST_F(FormTest, EnterAloneWritesTheOldValueIntoTheBlueField) {
    start({"key Enter"});
    platform::set_display_mode(0);
    platform::text_clear();
    std::string value = "Old ship";
    editor::prompt_with_default("Define ship name.", "Name of ship ", value, 16);
    EXPECT_EQ(value, "Old ship");
    EXPECT_EQ(screen_text(3, 1, 22), "Default=>     Old ship") << "the old value starts at column 15";
    // Row 4: the prompt in white on blue, "?" over its last blank, the old value written back at
    // column 15 inside the blue field of 16, then "<" and " 16 " in red.
    EXPECT_EQ(screen_text(4, 1, 35), "Name of ship? Old ship        < 16 ");
    EXPECT_EQ(screen_attrs(4, 1, 14), "1F1F1F1F1F1F1F1F1F1F1F1F1F1F");
    EXPECT_EQ(screen_attrs(4, 15, 22), "1F1F1F1F1F1F1F1F") << "the old value in white on blue";
    EXPECT_EQ(screen_attrs(4, 23, 30), "1010101010101010") << "the rest of the field stays blue";
    EXPECT_EQ(screen_attrs(4, 31, 35), "0404040404");
    EXPECT_FALSE(platform::machine.cursor_visible) << "the cursor is hidden again";
}

}  // namespace
