// The input script: one timed event a line, read once at start into events ordered by their time,
// and applied to the machine as the program's clock reaches them.
#include <algorithm>
#include <cctype>
#include <climits>
#include <sstream>

#include "platform/console.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"

namespace platform {

// Turns script text into a time-ordered list of events and feeds them to the machine as the clock
// passes them. parse_script splits each line into a time and an event, hands the event part to
// read_event, stops at the first malformed line and sorts the result. The list then sits in the
// shared harness state with next_event as its cursor. next_event_time tells the waiting code how
// far it may sleep or jump, and apply_due_events moves the cursor on and changes the keys, mouse,
// stick or close flag. continue_script relies on the sorted order, so it belongs after parsing.
HarnessState harness;

namespace {

// The cast to uint8_t matters: std::tolower is undefined for negative values, which a plain char
// holds for bytes past ASCII where char is signed.
std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(uint8_t(c)));
    return text;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The words of a text between blanks (a long script is thousands of lines: no stream for each).
std::vector<std::string> split_blanks(const std::string& text) {
    // Runs of blanks count as one separator and blanks at either end are dropped, so no word is
    // ever empty. The spacing is lost here, which is why typed text is cut from the line itself.
    std::vector<std::string> words;
    size_t at = 0;
    for (;;) {
        while (at < text.size() && is_blank(text[at])) ++at;
        if (at == text.size()) return words;
        size_t end = at;
        while (end < text.size() && !is_blank(text[end])) ++end;
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

// A decimal number without sign in 0..max.
bool read_number(const std::string& word, uint64_t max, uint64_t& value) {
    // Ten digits are enough for UINT32_MAX (4294967295), and the largest ten-digit number fits
    // easily in 64 bits, so the sum below cannot overflow. Leading zeros count towards the ten. On
    // failure value may hold a partial number.
    if (word.empty() || word.size() > 10) return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint64_t(c - '0');
    }
    return value <= max;
}

// The buttons named after the coordinates, each at most once; false for an unknown word.
bool read_buttons(const std::vector<std::string>& words, size_t first, const std::vector<std::string>& names,
                  int16_t& bits, std::string& reason) {
    bits = 0;
    for (size_t i = first; i < words.size(); ++i) {
        auto found = std::find(names.begin(), names.end(), lower(words[i]));
        if (found == names.end()) {
            reason = "unknown button \"" + words[i] + "\"";
            return false;
        }
        // A button's bit is its position in names: "left middle" gives 1 | 4 = 5, and "b3" gives
        // 8. No buttons named leaves 0, which is valid and means that none is held.
        int16_t bit = int16_t(1 << (found - names.begin()));
        if (bits & bit) {
            reason = "button \"" + words[i] + "\" named twice";
            return false;
        }
        bits = int16_t(bits | bit);
    }
    return true;
}

// Reads the event part of a line (everything after the time) into event.
bool read_event(const std::string& rest, ScriptEvent& event, std::string& reason) {
    // On failure event may be partly filled. That does no harm because parse_script returns
    // without storing it.
    std::vector<std::string> words = split_blanks(rest);
    if (words.empty()) {
        reason = "no event after the time";
        return false;
    }
    std::string name = words[0];
    if (name == "key") {
        event.kind = ScriptEventKind::key;
        if (words.size() < 2) {
            reason = "key without keys";
            return false;
        }
        for (size_t i = 1; i < words.size(); ++i) {
            std::string text = key_text_for_token(words[i]);
            if (text.empty()) {
                reason = "unknown key \"" + words[i] + "\"";
                return false;
            }
            event.keys.push_back(text);
        }
        return true;
    }
    if (name == "type") {
        event.kind = ScriptEventKind::key;
        // The text is everything after the one blank behind "type", blanks included.
        size_t at = rest.find("type");
        // Skips the four letters and one blank, so a second blank belongs to the text: "type  hi"
        // types a blank, h and i. With at + 4 inside the string, at + 5 is at most its size, which
        // substr accepts and answers with an empty text.
        std::string text = at + 4 < rest.size() ? rest.substr(at + 5) : "";
        if (at + 4 < rest.size() && rest[at + 4] != ' ') {
            reason = "type needs one blank before its text";
            return false;
        }
        std::string bytes;
        if (text.empty()) {
            reason = "type without text";
            return false;
        }
        if (!cp437_of_utf8(text, bytes)) {
            reason = "type text holds a character the keyboard cannot give";
            return false;
        }
        // One key text for each code page byte, so a character that takes several bytes in UTF-8
        // still arrives as one key press. Case is kept.
        for (char c : bytes) event.keys.push_back(std::string(1, c));
        return true;
    }
    if (name == "mouse" || name == "joy") {
        bool mouse = name == "mouse";
        event.kind = mouse ? ScriptEventKind::mouse : ScriptEventKind::joy;
        uint64_t x = 0, y = 0;
        uint64_t max_x = mouse ? 319 : 511, max_y = mouse ? 199 : 511;
        // The size test comes first because the other two index words[1] and words[2]. The upper
        // bounds also make the narrowing to int16_t below lossless.
        if (words.size() < 3 || !read_number(words[1], max_x, x) || !read_number(words[2], max_y, y)) {
            reason = mouse ? "mouse needs X 0..319 and Y 0..199" : "joy needs X and Y 0..511";
            return false;
        }
        event.x = int16_t(x);
        event.y = int16_t(y);
        static const std::vector<std::string> mouse_buttons = {"left", "right", "middle"};
        static const std::vector<std::string> stick_buttons = {"b0", "b1", "b2", "b3"};
        return read_buttons(words, 3, mouse ? mouse_buttons : stick_buttons, event.buttons, reason);
    }
    if (name == "snap") {
        event.kind = ScriptEventKind::snap;
        uint64_t page = 0;
        if (words.size() == 2 || (words.size() == 4 && words[2] == "page" && read_number(words[3], 7, page))) {
            event.name = words[1];
            // -1 leaves the choice to write_snapshot, which takes the page shown at the moment the
            // event is applied, not one known at parsing.
            event.page = words.size() == 4 ? int(page) : -1;
            // A snapshot name is a plain file name inside the snapshot directory.
            if (event.name.find('/') != std::string::npos || event.name.find('\\') != std::string::npos ||
                event.name == "." || event.name == "..") {
                reason = "snapshot name must be a plain name";
                return false;
            }
            return true;
        }
        reason = "snap needs NAME or NAME page P (0..7)";
        return false;
    }
    if (name == "close") {
        event.kind = ScriptEventKind::close;
        if (words.size() != 1) {
            reason = "close takes nothing more";
            return false;
        }
        return true;
    }
    reason = "unknown event \"" + name + "\"";
    return false;
}

}  // namespace

// The order of the tests matters. A single byte stands for itself with its case kept, so "f" is
// the letter and only longer tokens such as "F3" reach the key names, which ignore case. A blank
// needs the name "space" because the line is split at blanks.
std::string key_text_for_token(const std::string& token) {
    if (token.size() == 1) return token;
    // One character written in UTF-8 (a key of a national layout) is that character.
    std::string bytes;
    if (cp437_of_utf8(token, bytes) && bytes.size() == 1) return bytes;
    std::string name = lower(token);
    static const std::vector<std::pair<std::string, std::string>> names = {
        {"enter", key::enter},   {"esc", key::escape},     {"space", " "},
        {"backspace", key::backspace}, {"tab", key::tab},  {"up", key::up},
        {"down", key::down},     {"left", key::left},      {"right", key::right},
        {"home", key::home},     {"end", key::end},        {"pgup", key::page_up},
        {"pgdn", key::page_down}, {"ins", key::insert},    {"del", key::del},
        {"kp5", key::keypad_5}};
    for (const auto& [n, text] : names)
        if (n == name) return text;
    // Ctrl+A .. Ctrl+Z: the control characters 1 to 26, as DOS gave them.
    if (name.size() == 6 && name.compare(0, 5, "ctrl+") == 0 && name[5] >= 'a' && name[5] <= 'z')
        return key::control(name[5]);
    if (name.size() >= 2 && name[0] == 'f') {
        uint64_t n = 0;
        // The test for '0' rejects "f0" and spellings such as "f01", and the limit of 10 rejects
        // "f11".
        if (name[1] != '0' && read_number(name.substr(1), 10, n) && n >= 1) return key::function(int(n));
    }
    return "";
}

Script parse_script(const std::string& text) {
    Script script;
    std::istringstream in(text);
    uint32_t previous_ms = 0;
    int line_number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and '#' lines are skipped, so bad_line matches the line number an
        // editor shows.
        ++line_number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;

        ScriptEvent event;
        event.line = line_number;
        std::string reason;
        const std::vector<std::string> words = split_blanks(line);
        const std::string when = !words.empty() ? words[0] : "";
        const std::string amount = words.size() > 1 ? words[1] : "";
        uint64_t value = 0;
        bool ok = true;
        if ((when != "at" && when != "after") || !read_number(amount, UINT32_MAX, value)) {
            reason = "a line starts with \"at T\" or \"after D\" in milliseconds";
            ok = false;
        } else if (when == "after" && previous_ms + value > UINT32_MAX) {
            reason = "time beyond the clock's range";
            ok = false;
        } else {
            // "after" counts from the event line above it in the script, even if that one went
            // back in time: "at 100", "after 50", "at 20", "after 5" give 100, 150, 20 and 25. The
            // range check above is done in 64 bits, so this sum fits the 32-bit clock.
            event.time_ms = uint32_t(when == "at" ? value : previous_ms + value);
            // The rest is cut out of the line instead of joined from words, so that blanks inside
            // typed text survive: "after 20 type a  b" leaves "type a  b".
            size_t rest_at = line.find(amount, line.find(when) + when.size()) + amount.size();
            std::string rest = line.substr(rest_at);
            size_t start = rest.find_first_not_of(" \t");
            rest = start == std::string::npos ? "" : rest.substr(start);
            ok = read_event(rest, event, reason);
        }
        if (!ok) {
            script.ok = false;
            script.bad_line = line_number;
            script.bad_text = line;
            script.reason = reason;
            // A script is used whole or not at all: the events read before the bad line are
            // dropped too.
            script.events.clear();
            return script;
        }
        previous_ms = event.time_ms;
        script.events.push_back(event);
    }
    // An "at" may name an earlier time than the line before it: events take effect by time, and
    // events of the same time in the order of their lines.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time_ms < b.time_ms; });
    return script;
}

// With taken 2 and clock_ms 500, the first two events go, one at 700 moves to 200 and one at 300
// to 0, due at once. Clamping at 0 avoids an unsigned wrap and keeps the list sorted. The harness
// cursor is not adjusted here.
void continue_script(Script& script, size_t taken, uint32_t clock_ms) {
    if (taken > script.events.size()) taken = script.events.size();
    script.events.erase(script.events.begin(), script.events.begin() + long(taken));
    for (ScriptEvent& event : script.events) event.time_ms = event.time_ms > clock_ms ? event.time_ms - clock_ms : 0;
}

uint32_t next_event_time() {
    if (harness.next_event >= harness.script.events.size()) return UINT32_MAX;
    return harness.script.events[harness.next_event].time_ms;
}

// Looks only at the event under the cursor, which is enough because the list is sorted: at now
// 150, events at 100 and 150 are applied and one at 200 stays. A late call catches up on
// everything missed.
bool apply_due_events(uint32_t now_ms) {
    bool input = false;
    while (harness.next_event < harness.script.events.size() &&
           harness.script.events[harness.next_event].time_ms <= now_ms) {
        // The cursor moves on before the event is applied, so no event is applied twice.
        const ScriptEvent& event = harness.script.events[harness.next_event++];
        switch (event.kind) {
        case ScriptEventKind::key:
            // A script types as fast as the program reads: its keys are never lost to the
            // 16-key limit (a name of 30 characters typed in one line arrives whole). Keys
            // typed at the window still overflow as on DOS.
            for (const auto& k : event.keys) machine.keys.push_back(k);
            input = true;
            break;
        case ScriptEventKind::mouse:
            if (machine.mouse_x != event.x || machine.mouse_y != event.y) {
                machine.mouse_x = event.x;
                machine.mouse_y = event.y;
                // A redraw is asked for only if the position changed and the show level is not
                // negative.
                if (machine.mouse_show_level >= 0) machine.dirty = true;
            }
            take_mouse_buttons(event.buttons);
            input = true;
            break;
        case ScriptEventKind::joy:
            machine.stick_connected = true;
            machine.stick_axis[0] = event.x;
            machine.stick_axis[1] = event.y;
            // Each joy event gives the full state of all four buttons: a value of 5 presses b0 and
            // b2 and releases b1 and b3.
            for (int b = 0; b < 4; ++b) machine.stick_button[size_t(b)] = (event.buttons >> b) & 1;
            input = true;
            break;
        // The picture holds what the program had drawn by this sync point. input stays as it was,
        // so a snapshot alone does not end a wait.
        case ScriptEventKind::snap: write_snapshot(event.name, event.page); break;
        case ScriptEventKind::close:
            // Only a flag is set here. report_close throws CloseRequested once the sync point has
            // settled, so other events due now are still applied first.
            machine.close_requested = true;
            input = true;
            break;
        }
    }
    return input;
}

}  // namespace platform
