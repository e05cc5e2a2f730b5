// Extracting an LZH archive into a directory, for `lharc e` (through liblhasa, ArchiveReader) and
// the self-extracting program (our own decoder, ArchiveImage): every member checked against its
// CRC before anything is written, asked about before an existing file is replaced, its run bit and
// time restored. A member is decoded into memory, then handed to place_file, which writes it
// through a temporary file so that a failed member never leaves a partial file.
#pragma once
#include <string>
#include <vector>

#include "archivers/lharc/lzh_header.h"
#include "archivers/sfx/extract_file.h"

namespace archive {

// Extracts every member of the open archive into directory. False with a one-line reason (naming
// the member) at the first member that cannot be extracted; the members before it stay written.
template <class Reader>
bool extract_archive(Reader& reader, const std::string& directory, const ExtractOptions& options,
                     ExtractResult& result, std::string& reason) {
    ArchiveEntry entry;
    std::vector<uint8_t> data;
    while (next_member(reader, entry, reason)) {
        if (!member_name_allowed(entry.name, reason)) return false;
        if (entry.directory) {
            skip_directory_entry(entry.name, options, result);
            continue;
        }
        if (!read_member(reader, entry, data, reason)) {
            reason = entry.name + ": " + reason + ", not extracted";
            return false;
        }
        const ExtractedFile file{entry.name, entry.has_mode, entry.mode, entry.modified_s};
        if (!place_file(directory, file, data, options, result, reason)) return false;
    }
    return reason.empty();
}

}  // namespace archive
