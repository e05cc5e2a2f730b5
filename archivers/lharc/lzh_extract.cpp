// The extraction loop over the members.
#include "archivers/lharc/lzh_extract.h"

namespace archive {

// Takes each member through start_member, read_member and end_member, with FileInProgress carrying
// its output between them.
bool extract_archive(ArchiveReader& reader, const std::string& directory, const ExtractOptions& options,
                     ExtractResult& result, std::string& reason) {
    ArchiveEntry entry;
    while (next_member(reader, entry, reason)) {
        const ExtractedFile file{entry.name, entry.has_mode, entry.mode, entry.modified_s};
        FileInProgress progress;
        const Placing placing = start_member(directory, file, entry.directory, options, result, progress, reason);
        if (placing == Placing::skip) continue;
        if (placing == Placing::fail) return false;
        std::string why;
        const bool read = read_member(reader, entry, progress.output, why);
        // A failed read does not end the loop by itself: end_member gets read and why, and its
        // result decides whether the next member follows.
        if (!end_member(read, why, file, progress, options, result, reason)) return false;
    }
    return reason.empty();
}

}  // namespace archive
