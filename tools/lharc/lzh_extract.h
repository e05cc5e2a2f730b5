// Extracting an LZH archive into a directory, for `lharc e` and the self-extracting program: every
// member checked against its CRC before anything is written, asked about before an existing file
// is replaced, its run bit and time restored.
#pragma once
#include <string>

#include "tools/lharc/lzh_reader.h"
#include "tools/sfx/extract_file.h"

namespace archive {

// Extracts every member of the open archive into directory. False with a one-line reason (naming
// the member) at the first member that cannot be extracted; the members before it stay written.
bool extract_archive(ArchiveReader& reader, const std::string& directory, const ExtractOptions& options,
                     ExtractResult& result, std::string& reason);

}  // namespace archive
