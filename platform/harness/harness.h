// The harness behind a headless run: the input script's events, the trace file and code page 437
// for texts that leave or enter the machine. Only platform code includes this.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

enum class ScriptEventKind { key, mouse, joy, snap, close };

// One line of the input script. Keys (and typed text) are held as DOS key texts in order.
struct ScriptEvent {
    uint32_t time_ms = 0;
    int line = 0;
    ScriptEventKind kind = ScriptEventKind::key;
    std::vector<std::string> keys;
    int16_t x = 0, y = 0;
    int16_t buttons = 0;  // mouse: bit 0 left, 1 right, 2 middle; joy: bit n button bn
    std::string name;     // snap
    int page = -1;        // snap page P, -1 for the shown page
};

// What the parser makes of a script: the events in the order they take effect, or the first
// malformed line.
struct Script {
    std::vector<ScriptEvent> events;
    bool ok = true;
    int bad_line = 0;
    std::string bad_text;
    std::string reason;
};

Script parse_script(const std::string& text);
// The DOS key text a script key token stands for ("a", "Enter", "F3"), or "" for none.
std::string key_text_for_token(const std::string& token);

struct HarnessState {
    Script script;
    size_t next_event = 0;
    FILE* trace = nullptr;
    bool finished = false;  // finish_platform ran
    // A program started in place by another one goes on with the same script where that one
    // left it: the events it took are skipped and the times of the rest count from its start.
    uint32_t clock_offset_ms = 0;
    size_t taken_before = 0;
};

// The variables that hand the script on to a program started in place.
inline const char* const script_taken_variable = "ZEB_INPUT_TAKEN";
inline const char* const script_clock_variable = "ZEB_INPUT_CLOCK";
// Skips the events an earlier program of the chain took and moves the rest back by its clock.
void continue_script(Script& script, size_t taken, uint32_t clock_ms);

extern HarnessState harness;

// The clock time of the next script event still to come, or UINT32_MAX when none is left.
uint32_t next_event_time();
// Applies every script event whose time has come (time <= now), in order. True when one of them
// was input a waiting program wakes for.
bool apply_due_events(uint32_t now_ms);

// Code page 437: the Unicode code point each byte shows, and back (-1 for a code point it lacks).
uint32_t cp437_code_point(uint8_t byte);
int cp437_byte(uint32_t code_point);
std::string utf8_of_cp437(const uint8_t* bytes, size_t count);
// Decodes UTF-8 text to code page 437 bytes; false when a character has none.
bool cp437_of_utf8(const std::string& text, std::string& bytes);

}  // namespace platform
