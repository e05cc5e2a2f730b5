// The pure rules of the browser page's keyboard: a key-down as the browser names it (its code, the
// physical key, and its key, what it means in the layout) to the DOS key text, as the window gives it.
#pragma once
#include <string>

namespace platform {

struct WebKey {
    std::string code;     // "ArrowUp", "Numpad8", "KeyA", ...
    std::string key;      // "ArrowUp", "8", "a", "Enter", "Unidentified", ...
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
};

// The DOS key text of a key-down, or "" when the key gives none (a modifier alone, a dead key, a
// browser shortcut with Ctrl, Alt or the system key).
std::string web_key_text(const WebKey& key);

}  // namespace platform
