// Program start and end on the platform: the harness variables read and checked once, the input
// script parsed, the machine put into its start state, and at the end the last snapshot.
#include "platform/program.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <cstdlib>
#include <sstream>

#include "platform/clock.h"
#include "platform/console_internal.h"
#include "platform/dos_internal.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"

namespace platform {

namespace {

std::string absolute_path(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const std::filesystem::path whole = std::filesystem::absolute(path, error);
    return error ? path : whole.string();
}

[[noreturn]] void start_error(const std::string& message) {
    // Whole and on one line whatever it quotes: a NUL or an escape of a script line shows as \xNN.
    const std::string line = report_text(message, message.size()) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
    std::exit(1);
}

// A variable's value; an empty value counts as not set.
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool digits_only(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool read_unsigned(const std::string& text, uint64_t max, uint64_t& value) {
    if (!digits_only(text)) return false;
    value = std::stoull(text);
    return value <= max;
}

void read_simulate(const std::string& list, HarnessSettings& s) {
    std::istringstream in(list);
    for (std::string entry; std::getline(in, entry, ',');) {
        // "no-ems, no-mouse" reads as the list it was meant as.
        size_t first = entry.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        entry = entry.substr(first, entry.find_last_not_of(' ') - first + 1);
        uint64_t n = 0;
        if (entry == "no-display") s.no_display = true;
        else if (entry == "no-ems") s.no_ems = true;
        else if (entry == "no-mouse") s.no_mouse = true;
        else if (entry == "disk-full") s.disk_full = true;
        else if (entry.rfind("buffers=", 0) == 0 && read_unsigned(entry.substr(8), 32767, n)) s.buffer_limit = int(n);
        else start_error("ZEB_SIMULATE: unknown entry \"" + entry + "\"");
    }
}

HarnessSettings read_settings() {
    HarnessSettings s;
    std::string video = variable("ZEB_VIDEO");
    if (video == "headless") s.video = Backend::headless;
    else if (video.empty() || video == "sdl") s.video = display_backend();
    else start_error("ZEB_VIDEO: \"" + video + "\" is neither sdl nor headless");
    bool headless = s.video == Backend::headless;

    std::string clock = variable("ZEB_CLOCK");
    if (clock.empty()) s.clock = headless ? ClockKind::virtual_clock : ClockKind::real;
    else if (clock == "real") s.clock = ClockKind::real;
    else if (clock == "virtual") s.clock = ClockKind::virtual_clock;
    else start_error("ZEB_CLOCK: \"" + clock + "\" is neither real nor virtual");

    std::string seed = variable("ZEB_SEED");
    if (!seed.empty()) {
        bool negative = seed[0] == '-';
        uint64_t value = 0;
        if (!read_unsigned(negative ? seed.substr(1) : seed, negative ? 2147483648u : UINT32_MAX, value))
            start_error("ZEB_SEED: \"" + seed + "\" is not a 32-bit integer");
        s.seed = negative ? uint32_t(0u - uint32_t(value)) : uint32_t(value);
        s.seed_given = true;
    } else if (headless) {
        s.seed = 1;  // a headless run repeats itself unless told otherwise
        s.seed_given = true;
    }

    s.input = variable("ZEB_INPUT");
    // Snapshots are written all through the run: their directory is taken from the directory the
    // program starts in, whichever it works in later (the kit's menu plays a tried wave in a scratch
    // copy of the game). The trace and the WAV file are opened at the start.
    s.snapshots = absolute_path(variable("ZEB_SNAPSHOTS"));
    s.trace = variable("ZEB_TRACE");

    std::string audio = variable("ZEB_AUDIO");
    if (audio.empty()) s.audio = headless ? AudioKind::none : AudioKind::sdl;
    else if (audio == "sdl") s.audio = AudioKind::sdl;
    else if (audio == "none") s.audio = AudioKind::none;
    else if (audio.rfind("wav:", 0) == 0 && audio.size() > 4) {
        s.audio = AudioKind::wav;
        s.wav_file = audio.substr(4);
    } else start_error("ZEB_AUDIO: \"" + audio + "\" is not sdl, none or wav:FILE");

    read_simulate(variable("ZEB_SIMULATE"), s);

    std::string limit = variable("ZEB_TIME_LIMIT");
    uint64_t limit_ms = 0;
    if (!limit.empty()) {
        if (!read_unsigned(limit, UINT32_MAX, limit_ms))
            start_error("ZEB_TIME_LIMIT: \"" + limit + "\" is not a number of milliseconds");
        s.time_limit_ms = uint32_t(limit_ms);
    }
    s.time_limit_given = !limit.empty();
    return s;
}

Script read_script(const std::string& path) {
    if (path.empty()) return Script{};
    // A pipe is a script too (a shell's process substitution); a directory is none.
    std::string text;
    switch (read_bounded(path, text, ReadableKind::anything_but_a_directory)) {
    case ReadResult::ok: break;
    case ReadResult::not_a_file: start_error(path + ": the input script is not a file");
    case ReadResult::too_large: start_error(path + ": the input script " + read_result_reason(ReadResult::too_large));
    case ReadResult::missing:
    case ReadResult::unreadable: start_error(path + ": cannot read the input script");
    }
    Script script = parse_script(text);
    if (!script.ok)
        start_error(path + " line " + std::to_string(script.bad_line) + ": " + script.reason + ": \"" +
                    script.bad_text + "\"");
    return script;
}

void finish_at_exit() { finish_platform(); }

// The machine record made afresh where it stands: a temporary of its size would take half a
// megabyte of stack.
void fresh_machine() {
    std::destroy_at(&machine);
    std::construct_at(&machine);
}

}  // namespace

std::string started_name(const char* argument0, const std::string& usual) {
    const std::string path = argument0 != nullptr ? argument0 : "";
    const std::string name = path.substr(path.find_last_of('/') + 1);
    return name.empty() ? usual : name;
}

void start_platform(const std::string& program_name) {
    HarnessSettings settings = read_settings();
    Script script = read_script(settings.input);
    // Started in place by a program that ran the same script: go on where it stopped.
    uint64_t taken = 0, clock_ms = 0;
    bool handed_on = !settings.input.empty() && read_unsigned(variable(script_taken_variable), UINT32_MAX, taken) &&
                     read_unsigned(variable(script_clock_variable), UINT32_MAX, clock_ms);
    if (handed_on) continue_script(script, size_t(taken), uint32_t(clock_ms));

    if (harness.trace) std::fclose(harness.trace);
    harness = HarnessState{};
    harness.script = std::move(script);
    if (handed_on) harness.clock_offset_ms = uint32_t(clock_ms);
    // The events count from 0 again in this program's own list.
    harness.taken_before = handed_on ? size_t(taken) : 0;
    if (!settings.trace.empty()) {
        // Close-on-exec: a program started in place opens the trace again for itself.
        harness.trace = std::fopen(settings.trace.c_str(), "ae");
        if (!harness.trace) start_error(settings.trace + ": cannot open the trace for writing");
    }

    // The machine at power-on of the program: 80 x 25 text in light grey on black, cursor home and
    // shown, an empty keyboard buffer, the clock at 0.
    fresh_machine();
    machine.settings = settings;
    machine.program_name = program_name;
    machine.text_chars.fill(' ');
    machine.text_attrs.fill(0x07);
    machine.real_start = std::chrono::steady_clock::now();
    console = ConsoleState{};
    seed_random(time_of_day_seed());

    backend_start();
    audio_start();

    static bool exit_hook = false;
    if (!exit_hook) {
        exit_hook = true;
        std::atexit(finish_at_exit);
    }
    // Events at time 0 are due as the program starts.
    apply_due_events(0);
}

void start_tool(const std::string& program_name) {
    fresh_machine();
    machine.program_name = program_name;
    read_simulate(variable("ZEB_SIMULATE"), machine.settings);
}

void harness_failure(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    // Finished: nothing more is written, not even the last snapshot (it may be what failed).
    harness.finished = true;
    if (harness.trace) std::fflush(harness.trace);
    // Not exit(): this may run inside the exit handlers, or with the sound lock held.
    std::_Exit(1);
}

void finish_platform() {
    if (harness.finished) return;
    harness.finished = true;
    write_snapshot("last");
    audio_stop();
    backend_stop();
    if (harness.trace) std::fflush(harness.trace);
}

}  // namespace platform
