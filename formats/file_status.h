// The outcome of an image or ship definition file operation: 0, or the DOS error number the editor
// shows after "ERROR:", with a one-line reason naming the file for the runner's report.
#pragma once
#include <cstdint>
#include <string>

#include "platform/dos.h"

namespace formats {

constexpr int16_t error_none = 0;
constexpr int16_t error_type_mismatch = 13;   // an item that is not a 16-bit number
constexpr int16_t error_file_not_found = 53;
constexpr int16_t error_not_image_file = 54;  // first byte not 0xFD, or not the block the caller needs
constexpr int16_t error_device_io = 57;       // the file could not be read or written
constexpr int16_t error_disk_full = 61;
constexpr int16_t error_past_end = 62;        // the file ends before its data
constexpr int16_t error_bad_file_name = 64;   // not a plain name of the current directory
constexpr int16_t error_access_denied = 75;   // a read-only file ("Path/File access error")

struct FileStatus {
    int16_t code = error_none;
    std::string reason;  // "" on success; else "NAME: what is wrong"
    bool ok() const { return code == error_none; }
};

// The name may come from a data file (a ship.lst item): it is shown as report_text shows it.
inline FileStatus file_error(int16_t code, const std::string& name, const std::string& what) {
    return FileStatus{code, platform::report_text(name) + ": " + what};
}

// A file that could not be read: 53 when it is missing, 57 when it is something else or too big.
inline FileStatus read_failure(const std::string& name, platform::ReadResult result) {
    const int16_t code = result == platform::ReadResult::missing ? error_file_not_found : error_device_io;
    return file_error(code, name, platform::read_result_reason(result));
}

// A file that could not be written, by the reason replace_file gave: 61 for a full disk, 75 for a
// read-only file, 57 for anything else.
inline FileStatus write_failure(const std::string& name, const std::string& reason) {
    const int16_t code = reason == platform::disk_full_reason       ? error_disk_full
                         : reason == platform::access_denied_reason ? error_access_denied
                                                                    : error_device_io;
    return file_error(code, name, reason);
}

}  // namespace formats
