// The archive reader over liblhasa. liblhasa finds and decodes the members; the stored name is
// taken from the raw header, because liblhasa quietly drops ".." parts that we must refuse.
#include "archivers/lharc/lzh_reader.h"

#include <lhasa.h>
#include <sys/stat.h>

#include <cstring>

#include "archivers/lharc/crc16.h"

namespace archive {

namespace {

int source_read(void* handle, void* buffer, size_t size) {
    ArchiveSource& source = *static_cast<ArchiveSource*>(handle);
    const size_t got = std::fread(buffer, 1, size, source.file);
    if (got < size) source.ended = true;
    source.position += got;
    return static_cast<int>(got);
}

int source_skip(void* handle, size_t size) {
    ArchiveSource& source = *static_cast<ArchiveSource*>(handle);
    if (fseeko(source.file, static_cast<off_t>(size), SEEK_CUR) != 0) return 0;
    source.position += size;
    return 1;
}

void source_close(void*) {}

const LHAInputStreamType source_type = {source_read, source_skip, source_close};

unsigned raw16(const uint8_t* p) { return p[0] | unsigned(p[1]) << 8; }

// The stored name from the raw header of levels 0 to 2; liblhasa's own for other levels.
std::string stored_name(const LHAFileHeader& header) {
    const uint8_t* raw = header.raw_data;
    const size_t raw_size = header.raw_data_len;
    HeaderExtensions extensions;
    if (raw != nullptr && raw_size >= 22 && raw[20] <= 1) {
        const size_t length = raw[21];
        if (22 + length <= raw_size) extensions.file.assign(reinterpret_cast<const char*>(raw + 22), length);
        const size_t base = size_t(raw[0]) + 2;
        if (raw[20] == 1 && base >= 2 && base <= raw_size) read_extensions(raw, raw_size, base, raw16(raw + base - 2), extensions);
    } else if (raw != nullptr && raw_size >= 26 && raw[20] == 2) {
        read_extensions(raw, raw_size, 26, raw16(raw + 24), extensions);
    } else {
        if (header.path != nullptr) extensions.directory = header.path;
        if (header.filename != nullptr) extensions.file = header.filename;
    }
    return archive::stored_name(extensions);
}

uint64_t file_size(FILE* file) {
    struct stat info {};
    return fstat(fileno(file), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

}  // namespace

bool open_archive(ArchiveReader& reader, const std::string& path, uint64_t start_offset, std::string& reason) {
    reader.path = path;
    reader.source.file = std::fopen(path.c_str(), "rb");
    if (reader.source.file == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    if (start_offset > 0 && fseeko(reader.source.file, static_cast<off_t>(start_offset), SEEK_SET) != 0) {
        reason = "cannot find the archive";
        close_archive(reader);
        return false;
    }
    reader.source.position = start_offset;
    reader.members_end = start_offset;
    reader.stream = lha_input_stream_new(&source_type, &reader.source);
    reader.reader = reader.stream ? lha_reader_new(reader.stream) : nullptr;
    if (reader.reader == nullptr) {
        reason = "out of memory";
        close_archive(reader);
        return false;
    }
    // A directory the LZH way would be made only after its files: take entries as they come.
    lha_reader_set_dir_policy(reader.reader, LHA_READER_DIR_PLAIN);
    return true;
}

void close_archive(ArchiveReader& reader) {
    if (reader.reader) lha_reader_free(reader.reader);
    if (reader.stream) lha_input_stream_free(reader.stream);
    if (reader.source.file) std::fclose(reader.source.file);
    reader.reader = nullptr;
    reader.stream = nullptr;
    reader.source.file = nullptr;
}

bool next_member(ArchiveReader& reader, ArchiveEntry& entry, std::string& reason) {
    reason.clear();
    const bool first = reader.members_read == 0;
    LHAFileHeader* header = lha_reader_next_file(reader.reader);
    reader.decoded = false;
    if (header == nullptr) {
        // The end: the archive's end mark, or the file's end right after the last member.
        const uint64_t size = file_size(reader.source.file);
        int mark = -1;
        if (reader.members_end < size && fseeko(reader.source.file, static_cast<off_t>(reader.members_end), SEEK_SET) == 0)
            mark = std::fgetc(reader.source.file);
        if (reader.members_end > size) reason = "the archive is truncated";
        else if (size == 0) reason = "not an LZH archive (empty file)";
        else if (reader.members_end < size && mark != 0 && first) reason = "not an LZH archive";
        else if (reader.members_end < size && mark != 0 && reader.source.ended) reason = "the archive is truncated";
        else if (reader.members_end < size && mark != 0)
            reason = "damaged archive (bad header at byte " + std::to_string(reader.members_end) + ")";
        return false;
    }
    entry = ArchiveEntry{};
    entry.name = stored_name(*header);
    entry.method.assign(header->compress_method, strnlen(header->compress_method, sizeof header->compress_method));
    entry.packed_size = header->compressed_length;
    entry.original_size = header->length;
    entry.crc = header->crc;
    entry.modified_s = header->timestamp;
    entry.has_mode = LHA_FILE_HAVE_EXTRA(header, LHA_FILE_UNIX_PERMS);
    entry.mode = header->unix_perms;
    entry.directory = entry.method == LHA_COMPRESS_TYPE_DIR;
    entry.header_offset = reader.source.position - header->raw_data_len;
    entry.end_offset = reader.source.position + header->compressed_length;
    reader.members_end = entry.end_offset;
    ++reader.members_read;
    return true;
}

bool read_member(ArchiveReader& reader, const ArchiveEntry& entry, std::vector<uint8_t>& data, std::string& reason) {
    data.clear();
    if (reader.decoded) {
        reason = "already read";
        return false;
    }
    reader.decoded = true;
    if (entry.directory) return true;
    // Decoded straight into data, a piece at a time, so a header that claims too much costs nothing.
    constexpr size_t piece = 65536;
    size_t have = 0;
    while (have < entry.original_size) {
        data.resize(have + piece);
        const size_t got = lha_reader_read(reader.reader, data.data() + have, piece);
        if (got == 0) break;
        have += got;
    }
    data.resize(have);
    if (data.size() != entry.original_size) {
        reason = data.empty() && entry.original_size > 0 && lha_decoder_for_name(const_cast<char*>(entry.method.c_str())) == nullptr
                     ? "method " + entry.method + " is not supported"
                     : "data damaged or truncated";
        return false;
    }
    if (crc16(data.data(), data.size()) != entry.crc) {
        reason = "CRC error";
        return false;
    }
    return true;
}

}  // namespace archive
