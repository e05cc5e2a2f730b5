// The page's keys as DOS key texts: the browser's code (where the key is) and key (what it means in
// the layout) give what the window gives for the same key.
#include <gtest/gtest.h>

#include "platform/web/web_keys.h"

namespace {

using platform::web_key_text;
using platform::WebKey;

std::string extended(int scan_code) { return std::string(1, '\0') + char(scan_code); }

TEST(WebKeys, KeysGiveTheTextsTheBiosGave) {
    const struct {
        WebKey key;
        std::string text;
    } cases[] = {
        {{"ArrowUp", "ArrowUp"}, extended(72)},
        {{"ArrowLeft", "ArrowLeft"}, extended(75)},
        {{"PageDown", "PageDown"}, extended(81)},
        {{"Delete", "Delete"}, extended(83)},
        {{"F1", "F1"}, extended(59)},
        {{"F10", "F10"}, extended(68)},
        {{"F11", "F11"}, ""},
        {{"Enter", "Enter"}, "\r"},
        {{"NumpadEnter", "Enter"}, "\r"},
        {{"Escape", "Escape"}, "\x1b"},
        {{"Backspace", "Backspace"}, "\b"},
        {{"Tab", "Tab"}, "\t"},
        {{"Tab", "Tab", true}, extended(15)},
        // The keypad: the digit with Num Lock, the cursor key without (the browser names it so).
        {{"Numpad8", "8"}, "8"},
        {{"Numpad8", "ArrowUp"}, extended(72)},
        {{"Numpad5", "5"}, "5"},
        {{"Numpad5", "Clear"}, extended(76)},
        {{"Numpad9", "PageUp"}, extended(73)},
        {{"NumpadDecimal", "Delete"}, extended(83)},
        {{"NumpadDecimal", ","}, ","},
        {{"NumpadAdd", "+"}, "+"},
        // Characters as the layout types them, Shift and AltGr applied by the browser.
        {{"KeyA", "a"}, "a"},
        {{"KeyA", "A", true}, "A"},
        {{"Space", " "}, " "},
        {{"Digit2", "\""}, "\""},
        {{"KeyE", "\xC3\xA9"}, "\x82"},  // é, code page 437's 0x82
        {{"KeyQ", "@", false, true, true}, "@"},  // AltGr reported as Ctrl and Alt
        // What gives no key text: modifiers, dead keys, shortcuts, characters code page 437 lacks.
        {{"ShiftLeft", "Shift", true}, ""},
        {{"BracketLeft", "Dead"}, ""},
        {{"KeyR", "r", false, true}, ""},
        {{"KeyX", "x", false, false, true}, ""},
        {{"KeyZ", "\xE2\x82\xAC"}, ""},  // the euro sign
        {{"", "Unidentified"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.code + " / " + c.key.key);
        EXPECT_EQ(web_key_text(c.key), c.text);
    }
}

}  // namespace
