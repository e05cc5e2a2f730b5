// DOS services: files of the current directory matched without regard to case, directory search,
// safe replacement of files, starting a program in place, and our own command interpreter.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A plain name: no "/", "\\" or "..". Names from data files are checked with this before use.
bool plain_name(const std::string& name);
// The characters a DOS file name holds besides letters and digits.
inline constexpr const char* dos_name_symbols = "!#$%&'()-@^_`{}~";
// A letter, a digit, one of dos_name_symbols, or a byte past ASCII (the code page's characters,
// which DOS names allowed too).
bool dos_name_character(char c);
// The name of the existing file in the current directory matching name without regard to case,
// or "" when there is none.
std::string find_file(const std::string& name);
bool file_exists(const std::string& name);
// Whole-file reads and writes. read_file returns false when the file is missing or unreadable.
bool read_file(const std::string& name, std::vector<uint8_t>& bytes);
bool read_text_file(const std::string& name, std::string& text);
// The same for a file on a floppy drive ("A:", the directory of that name here, as copy sees it);
// false when the drive or the file is missing or unreadable.
bool read_drive_file(const std::string& drive, const std::string& name, std::vector<uint8_t>& bytes);
// The most a data file or an input script may hold. The kit's files are a few kilobytes; a bigger
// one is refused before it is read.
constexpr size_t data_file_limit_bytes = size_t(4) * 1024 * 1024;
enum class ReadResult { ok, missing, not_a_file, too_large, unreadable };
// Reads a data file of the current directory whole (found without regard to case). A directory,
// pipe or device in its place is not_a_file; one over the limit too_large; text is then empty.
ReadResult read_data_file(const std::string& name, std::string& text);
// What a result says after the file's name in a report: "file not found", "is not a file", ...
std::string read_result_reason(ReadResult result);
// Writes to a temporary file in the same directory and renames it over the old one (the existing
// name's case is kept). False with a reason when it failed; the old file is then untouched.
// A read-only file (no write permission: DOS's read-only attribute) is refused with
// access_denied_reason, a full disk with disk_full_reason.
bool replace_file(const std::string& name, const std::vector<uint8_t>& bytes, std::string& reason);
bool replace_file(const std::string& name, const std::string& text, std::string& reason);
inline constexpr const char* disk_full_reason = "disk full";
inline constexpr const char* access_denied_reason = "access denied";
// True when the file of that name (found without regard to case) is there and read-only.
bool file_read_only(const std::string& name);
// Files that belong together (name, contents), replaced as one: every new file is written in full
// before any old one is replaced, so a failure leaves all of them as they were. The reason then
// starts with the name of the file that failed ("dosname.dat: is a directory").
bool replace_files(const std::vector<std::pair<std::string, std::string>>& files, std::string& reason);
// Reads a file named on a tool's command line (a path, as given) whole: a directory or a pipe is
// not_a_file (a pipe with no writer would wait for ever), more than data_file_limit_bytes
// too_large. A device named on purpose is read.
ReadResult read_path(const std::string& path, std::string& text);
// The same replacement for a path given on a tool's command line: written exactly as named (a link
// is followed to its file), a directory refused; a device or pipe (/dev/stdout) is written into.
bool replace_path(const std::string& path, const std::vector<uint8_t>& bytes, std::string& reason);
// Paths outside the game directory, for the kit's menu. The directory of the running program's
// file ("." when it cannot be told), and lib/zeb beside the bin/ it lies in, where an installed kit
// keeps the programs only the packer runs and the players' runner ("" when there is none).
std::string program_directory();
std::string kit_library_directory();
// A path a person typed, with a leading "~" or "~name" expanded as a shell would ("~/game" is game
// in $HOME); any other path, or an unknown name, as it is.
std::string expand_home(const std::string& path);
// Copies the file at source_path to target_path (paths as given) by the road of replace_path, the
// source's permission bits kept, of any size. False with a reason naming the path ("...: disk full").
bool copy_path(const std::string& source_path, const std::string& target_path, std::string& reason);

bool delete_file(const std::string& name);
// Names in the current directory matching a DOS pattern such as "*.ebl" (case-insensitive),
// sorted as the directory lists them.
std::vector<std::string> find_files(const std::string& pattern);

// A file name as text, the way the browser's file system holds names: each byte past ASCII as the
// Unicode character of that number (the wave file's three 0xFF are three U+00FF), in UTF-8.
std::string name_as_text(const std::string& name);
// Text of the machine (code page 437) as UTF-8, for what leaves it as text (a web page's title).
std::string utf8_of_dos_text(const std::string& text);
// Ends the program after an error: one line on standard error naming the file or device and what
// is wrong (after the program's name: "zebrun: game.cfg: file not found"), the last snapshot
// written, exit status 1.
// Control bytes and bytes past ASCII in the message show as \xNN, so nothing from a file reaches
// the terminal raw and a NUL cannot cut the line short.
[[noreturn]] void fail(const std::string& message);
// A text taken from a file, ready to quote in a report: at most its first most_characters (with
// "..." when cut), control bytes and bytes past ASCII as \xNN.
std::string report_text(const std::string& text, size_t most_characters = 60);
// Ends the program normally with status 0 (writes the last snapshot).
[[noreturn]] void end_program(int status = 0);
// Starts program (found case-insensitively in the current directory, with or without ".exe") in
// place of this one. When no file of that name is there (a packed game has no kit menu beside it)
// the program ends normally with status 0; one that is there but cannot be run fails with a report.
// In a script run, the program started goes on with the same script after the events this one
// took, its times counted on from this program's clock.
[[noreturn]] void start_in_place(const std::string& program);
// True when start_in_place would find the program.
bool program_exists(const std::string& program);
// True when a file by one of the program's names is here at all, runnable or not: without one,
// start_in_place ends the program normally.
bool program_file_here(const std::string& program);
// Our command interpreter: splits the line into words, runs "copy" itself, runs other programs
// found in the current directory, then in the kit's lib/zeb (kit_library_directory), then on
// PATH. Returns the program's exit status; prints
// "Bad command or file name" and returns 1 when there is none. Never a shell.
// Blanks separate words and double quotes group them; a program's output goes to the console, its
// input is empty, and one that cannot be run gives 127. "copy SOURCE [DEST]" takes plain names only;
// DEST may be a file, a directory here, or a drive "A:" (the directory named "A:" here); 0 when
// copied, 1 with DOS's message otherwise.
int run_command(const std::string& line);

}  // namespace platform

namespace platform {

// A program that runs another program's routines inside itself (the kit's menu playing a wave by
// the runner's own code) must not end when those routines meet a fault they would end their own
// program for. While a FailureTrap lives, fail() throws Failed with the report's text instead.
struct Failed {
    std::string message;
};
class FailureTrap {
public:
    FailureTrap();
    ~FailureTrap();
    FailureTrap(const FailureTrap&) = delete;
    FailureTrap& operator=(const FailureTrap&) = delete;
};

// A scratch directory: a fresh, private directory under the system's temporary directory, "" with
// a reason when none can be made. It holds copies only and goes when remove_scratch_directory is
// called with its path (nothing else is ever removed through it).
std::string make_scratch_directory(std::string& reason);
void remove_scratch_directory(const std::string& path);
// The current directory, in which every file of the DOS services is found, and changing it; false
// with a reason when the directory cannot be entered.
std::string current_directory();
bool change_directory(const std::string& path, std::string& reason);

}  // namespace platform
