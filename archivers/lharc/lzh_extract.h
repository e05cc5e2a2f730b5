// Extracting an LZH archive into a directory, for `lharc e` and the self-extracting program: each
// member unpacked into a temporary file and checked against its CRC before it takes its name,
// asked about before an existing file is replaced, its run bit and time restored. A member that
// cannot be extracted (a refused name, a method not known here, damaged data) is left out with a
// line and named again at the end; the others are extracted all the same.
#pragma once
#include <string>

#include "archivers/lharc/lzh_reader.h"
#include "archivers/sfx/extract_file.h"

namespace archive {

// Extracts every member of the open archive into directory. False with a one-line reason when the
// archive cannot be read on (a damaged header) or a file cannot be written (a full disk); the
// members before stay written. The members left out are in result.left_out.
bool extract_archive(ArchiveReader& reader, const std::string& directory, const ExtractOptions& options,
                     ExtractResult& result, std::string& reason);

}  // namespace archive
