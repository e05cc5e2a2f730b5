// Self-extracting programs: the stub (a native program) followed by the archive. The archive
// starts where the stub's own file image ends, which its ELF headers tell.
#pragma once
#include <cstdint>
#include <string>

namespace archive {

// The size of the ELF program at the start of the file, or 0 when the file does not start with
// one (a plain archive).
uint64_t program_image_size(const std::string& path);

}  // namespace archive
