// lharc a: packs the files and rewrites the archive with them, a member of the same name (without
// regard to case) replaced where it stood, new ones at the end. The new archive goes to a
// temporary file renamed over the old one.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/dos_internal.h"
#include "archivers/lharc/lharc_commands.h"
#include "archivers/lharc/lzh_member.h"
#include "archivers/lharc/lzh_program.h"
#include "archivers/lharc/lzh_reader.h"
#include "archivers/sfx/extract_file.h"

namespace lharc {

namespace {

bool read_whole_file(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

struct KeptMember {
    std::string name;
    std::vector<uint8_t> bytes;  // header and data as they stand
};

// The members of an existing archive, as raw bytes; false with a reason when it is damaged.
bool read_existing(const std::string& path, std::vector<KeptMember>& members, std::string& reason) {
    std::vector<uint8_t> whole;
    if (!read_whole_file(path, whole)) {
        reason = "cannot be read";
        return false;
    }
    if (archive::program_image_size(path) > 0) {
        reason = "is a self-extracting program, not an archive";
        return false;
    }
    archive::ArchiveReader reader;
    if (!archive::open_archive(reader, path, 0, reason)) return false;
    archive::ArchiveEntry entry;
    while (archive::next_member(reader, entry, reason)) {
        if (entry.end_offset > whole.size()) {
            reason = "the archive is truncated";
            break;
        }
        members.push_back({entry.name, std::vector<uint8_t>(whole.begin() + entry.header_offset, whole.begin() + entry.end_offset)});
    }
    archive::close_archive(reader);
    return reason.empty();
}

}  // namespace

int add_files(const Request& request) {
    if (request.files.empty()) return report_error("no files to add to " + request.archive);
    const std::string path = archive_path(request.archive);
    std::vector<KeptMember> members;
    std::string reason;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && !read_existing(path, members, reason)) return report_error(path + ": " + reason);

    // Every file is found before anything is packed, so a missing one changes nothing.
    std::vector<std::string> found;
    for (const std::string& given : request.files) {
        const std::string directory = directory_of(given);
        const std::string name = platform::find_in_directory(directory, name_of(given), false);
        if (name.empty()) return report_error(given + ": file not found");
        if (!archive::member_name_is_safe(name) || name.size() > 255) return report_error(given + ": not a plain file name");
        found.push_back(directory.empty() ? name : directory + "/" + name);
    }
    for (const std::string& file : found) {
        std::vector<uint8_t> data;
        if (!read_whole_file(file, data) || stat(file.c_str(), &info) != 0) return report_error(file + ": cannot be read");
        if (data.size() > 0xFFFFFFFFu) return report_error(file + ": too large for an LZH archive");
        const archive::LzhMember member = archive::pack_member(name_of(file), data, info.st_mtime, info.st_mode);
        const double ratio = data.empty() ? 100.0 : 100.0 * double(member.packed.size()) / double(data.size());
        std::printf("%-14s %10zu -> %10zu  %5.1f%%  %s\n", member.name.c_str(), data.size(), member.packed.size(), ratio,
                    member.method.c_str());
        std::fflush(stdout);
        KeptMember packed{member.name, archive::member_bytes(member)};
        bool replaced = false;
        for (KeptMember& old : members) {
            if (platform::same_name(old.name, packed.name)) {
                old = packed;
                replaced = true;
                break;
            }
        }
        if (!replaced) members.push_back(packed);
    }

    std::vector<uint8_t> bytes;
    for (const KeptMember& member : members) bytes.insert(bytes.end(), member.bytes.begin(), member.bytes.end());
    bytes.push_back(archive::archive_end_mark);
    if (!platform::write_replacing(directory_of(path), name_of(path), bytes, 0666, reason))
        return report_error(path + ": cannot write: " + reason);
    return 0;
}

}  // namespace lharc
