// Fuzzes the harness's input script parser. A script is either refused with the number, text and
// reason of its first bad line and no events, or read into events in time order, each whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/harness/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const platform::Script script = platform::parse_script(text);
    if (!script.ok) {
        if (script.bad_line < 1 || script.reason.empty() || !script.events.empty()) std::abort();
        return 0;
    }
    uint32_t previous_ms = 0;
    for (const platform::ScriptEvent& event : script.events) {
        if (event.time_ms < previous_ms || event.line < 1) std::abort();
        previous_ms = event.time_ms;
        switch (event.kind) {
        case platform::ScriptEventKind::key:
            if (event.keys.empty()) std::abort();
            for (const std::string& key : event.keys) {
                // One character, or a zero byte and a scan code.
                if (key.empty() || key.size() > 2 || (key.size() == 2 && key[0] != '\0')) std::abort();
            }
            break;
        case platform::ScriptEventKind::mouse:
            if (event.x < 0 || event.x > 319 || event.y < 0 || event.y > 199 || event.buttons & ~7) std::abort();
            break;
        case platform::ScriptEventKind::joy:
            if (event.x < 0 || event.x > 511 || event.y < 0 || event.y > 511 || event.buttons & ~15) std::abort();
            break;
        case platform::ScriptEventKind::snap:
            if (event.name.empty() || event.name.find('/') != std::string::npos || event.page < -1 || event.page > 7)
                std::abort();
            break;
        case platform::ScriptEventKind::close: break;
        }
    }
    return 0;
}
