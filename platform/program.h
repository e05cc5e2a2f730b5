// Program start and the harness settings: every program calls start_platform first.
#pragma once
#include <string>

namespace platform {

// Reads the harness variables, chooses the backend and prepares the machine: text mode, an empty
// keyboard buffer, the clock at 0. A malformed input script ends the program with status 1.
void start_platform(const std::string& program_name);
// The name a program was started by (the last part of its first argument), for its reports;
// usual when there is none.
std::string started_name(const char* argument0, const std::string& usual);

// The start of a command-line run that shows no screen (zeb --new DIR): only ZEB_SIMULATE is
// read, so its file faults (disk-full) apply to the run's writes as to a program's.
void start_tool(const std::string& program_name);

// Names the window (the game's name); until then it bears the current directory's name. Headless
// runs have no window to name.
void set_window_title(const std::string& title);

}  // namespace platform

namespace platform {

// Thrown from a poll or a delay when the person closed the window; a program catches it at its top
// and quits the way its own quit does.
struct CloseRequested {};

}  // namespace platform
