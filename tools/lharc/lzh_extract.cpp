// Extraction: decode a member into memory, check its CRC, then hand it to place_file, which
// writes it through a temporary file so that a failed member never leaves a partial file.
#include "tools/lharc/lzh_extract.h"

#include <vector>

namespace archive {

bool extract_archive(ArchiveReader& reader, const std::string& directory, const ExtractOptions& options,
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
