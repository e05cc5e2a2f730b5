// Shared between the DOS service files: name matching, the replace-by-rename write into any
// directory, and the program search of start_in_place and the command interpreter.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos.h"

namespace platform {

// The name the host's file system knows a file by, and the DOS name of one it lists: the same
// bytes natively; in the browser, where names are text, bytes past ASCII as the characters of those
// numbers. Every path handed to the host and every name read from it goes through these.
std::string host_name(const std::string& name);
std::string dos_name_of_host(const std::string& host);
// directory/name, or name alone for the current directory.
std::string join_path(const std::string& directory, const std::string& name);
// Letters compared without regard to ASCII case; other bytes as they are.
bool same_name(const std::string& a, const std::string& b);
// The entry of directory matching name without regard to case ("" when none). An exact match
// wins over others; directories are taken only when want_directory is set.
std::string find_in_directory(const std::string& directory, const std::string& name, bool want_directory);
// The same for an entry of any kind (file, directory, pipe, device).
std::string find_any_in_directory(const std::string& directory, const std::string& name);
// A DOS pattern with * and ? against a name, without regard to case. A name without a dot also
// matches as if it ended in one, so "*.*" finds README and "*." finds only names without one.
bool dos_pattern_match(const std::string& pattern, const std::string& name);
// A plain file that this program may not write: no write permission at all (DOS's read-only
// attribute, which binds the superuser too), or none for this user.
bool read_only_path(const std::string& path);
// Writes bytes as directory/name through a temporary file, fsync and rename. The existing file's
// permissions are kept; a new file gets mode (before the umask). Honours the disk-full setting.
bool write_replacing(const std::string& directory, const std::string& name, const std::vector<uint8_t>& bytes,
                     unsigned mode, std::string& reason);
// Writes bytes as exactly directory/file_name by the same road, without the name matching; refuses
// a directory or any other non-file in its place. Temporaries a gone program left are removed first.
bool write_exact(const std::string& directory, const std::string& file_name, const std::vector<uint8_t>& bytes,
                 unsigned mode, std::string& reason);
// Reads the file at path whole, of any size (a program copied too); false when it cannot be read.
bool read_whole_path(const std::string& path, std::vector<uint8_t>& bytes);
// What read_bounded takes besides a plain file.
enum class ReadableKind { plain_file, file_or_device, anything_but_a_directory };
// Reads path whole, refusing a directory, what the kind does not take (as not_a_file) and more
// than data_file_limit_bytes.
ReadResult read_bounded(const std::string& path, std::string& text, ReadableKind kind);
// The path of an executable regular file named program (as given, without its ".exe" or ".com",
// or with one of them added) in directory, matched without regard to case; "" when none.
std::string find_program_in(const std::string& directory, const std::string& program);
// True while a FailureTrap lives: fail() throws instead of ending the program.
bool failures_trapped();

}  // namespace platform
