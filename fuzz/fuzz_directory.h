// The fuzz targets that read files by name work in a temporary directory of their own, made the
// current directory at the first input and removed when the fuzzer ends.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline void enter_scratch_directory() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    // In memory where the machine has it: the fuzzer writes a file for every input.
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path();
    std::string pattern = (base / "zeb-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    static std::filesystem::path scratch = pattern;
    std::filesystem::current_path(scratch);
    std::atexit([] {
        std::error_code error;
        std::filesystem::current_path(scratch.parent_path(), error);
        std::filesystem::remove_all(scratch, error);
    });
}

inline void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) std::abort();
}

// A report is one readable line: no control bytes, and no item quoted at length.
inline bool readable_report(const std::string& text) {
    if (text.empty() || text.size() > 400) return false;
    for (char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
    }
    return true;
}

}  // namespace fuzz
