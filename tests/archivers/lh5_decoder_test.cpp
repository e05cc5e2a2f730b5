// Our -lh5- decoder (the self-extracting program's) against liblhasa's on the table of inputs, its
// refusals of damaged streams, and the self-extracting program over headers of every level and
// over damaged archives, where it must say what lharc e (through liblhasa) says.
#include <lhasa.h>

#include <cstring>

#include "archivers/archive_fixture.h"
#include "archivers/lh5_inputs.h"
#include "archivers/lharc/crc16.h"
#include "archivers/lharc/lh5_decoder.h"
#include "archivers/lharc/lh5_internal.h"
#include "archivers/lharc/lzh_member.h"

namespace archive_test {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes encode(const std::string& s) { return archive::lh5_encode(reinterpret_cast<const uint8_t*>(s.data()), s.size()); }

bool ours(const Bytes& stream, uint64_t size, Bytes& out) { return archive::lh5_decode(stream.data(), stream.size(), size, out); }

struct LhasaStream {
    const Bytes* bytes = nullptr;
    size_t position = 0;
};

size_t lhasa_read(void* buffer, size_t size, void* handle) {
    LhasaStream& stream = *static_cast<LhasaStream*>(handle);
    const size_t n = std::min(size, stream.bytes->size() - stream.position);
    std::memcpy(buffer, stream.bytes->data() + stream.position, n);
    stream.position += n;
    return n;
}

Bytes lhasa(const Bytes& stream, size_t size) {
    LhasaStream source{&stream, 0};
    LHADecoder* decoder = lha_decoder_new(lha_decoder_for_name(const_cast<char*>("-lh5-")), lhasa_read, &source, size);
    Bytes out(size);
    size_t got = 0;
    while (decoder != nullptr && got < size) {
        const size_t n = lha_decoder_read(decoder, out.data() + got, size - got);
        if (n == 0) break;
        got += n;
    }
    if (decoder != nullptr) lha_decoder_free(decoder);
    out.resize(got);
    return out;
}

TEST(Lh5Decoder, GivesBackEveryInputAsLiblhasaDoes) {
    for (const Case& c : round_trip_cases()) {
        const Bytes stream = encode(c.bytes);
        Bytes decoded;
        EXPECT_TRUE(ours(stream, c.bytes.size(), decoded)) << c.name;
        EXPECT_TRUE(decoded == bytes_of(c.bytes)) << c.name;
        if (!c.bytes.empty()) {
            EXPECT_TRUE(lhasa(stream, c.bytes.size()) == decoded) << c.name;
        }
    }
}

// Hand-made blocks, bit by bit: the symbol count, then the three trees.
struct Block {
    Bytes bytes;
    archive::BitWriter bits{bytes};
};

// A block of count symbols all one literal (or length) code and one position code, every tree in
// the zero-length form.
void put_single_symbol_block(Block& block, unsigned count, unsigned code, unsigned position_code = 0) {
    put_bits(block.bits, 16, count);
    put_bits(block.bits, 5, 0), put_bits(block.bits, 5, 0);      // pre-tree: none
    put_bits(block.bits, 9, 0), put_bits(block.bits, 9, code);   // literals: the one code
    put_bits(block.bits, 4, 0), put_bits(block.bits, 4, position_code);
}

Bytes single_symbol_block(unsigned count, unsigned code, unsigned position_code = 0) {
    Block block;
    put_single_symbol_block(block, count, code, position_code);
    finish_bits(block.bits);
    return block.bytes;
}

// A block whose pre-tree has the given lengths (3 bits each, 7 and more in unary), the zero-count
// field after the third.
Bytes pre_tree_block(const std::vector<int>& lengths) {
    Block block;
    put_bits(block.bits, 16, 1);
    put_bits(block.bits, 5, static_cast<uint32_t>(lengths.size()));
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (lengths[i] <= 6) put_bits(block.bits, 3, lengths[i]);
        else put_bits(block.bits, lengths[i] - 3, (1u << (lengths[i] - 3)) - 2);
        if (i == 2) put_bits(block.bits, 2, 0);
    }
    for (int i = 0; i < 8; ++i) put_bits(block.bits, 8, 0);
    finish_bits(block.bits);
    return block.bytes;
}

TEST(Lh5Decoder, RefusesDamagedStreamsCleanly) {
    // The hand-made form is right: three times the literal 'A'; three-byte matches one back.
    Bytes out;
    ASSERT_TRUE(ours(single_symbol_block(3, 'A'), 3, out));
    EXPECT_EQ(out, bytes_of("AAA"));
    EXPECT_EQ(lhasa(single_symbol_block(3, 'A'), 3), bytes_of("AAA"));
    Block literal_then_matches;
    put_single_symbol_block(literal_then_matches, 1, 'B');
    put_single_symbol_block(literal_then_matches, 2, 256);
    finish_bits(literal_then_matches.bits);
    ASSERT_TRUE(ours(literal_then_matches.bytes, 7, out));
    EXPECT_EQ(out, bytes_of("BBBBBBB"));

    const std::string text_bytes = text(20000);
    const Bytes good = encode(text_bytes);
    const Bytes half(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    struct Damage {
        const char* what;
        Bytes stream;
        uint64_t size;
    };
    const std::vector<Damage> damages = {
        {"no stream at all", {}, 5},
        {"a block of no symbols", {0, 0, 0, 0, 0, 0, 0, 0}, 5},
        {"a match before the start of the data", single_symbol_block(1, 256), 3},
        {"a position code past the window", single_symbol_block(1, 'A', 14), 1},
        {"a literal code past the alphabet", single_symbol_block(1, 510), 1},
        {"an over-full code", pre_tree_block({1, 1, 1}), 1},
        {"an incomplete code", pre_tree_block({1, 0}), 1},
        {"a code length over 16", pre_tree_block({17, 1}), 1},
        {"more symbols than the member's size", single_symbol_block(4, 'A'), 3},
        {"a match past the member's size", single_symbol_block(1, 300), 10},
        {"the stream cut in half", half, text_bytes.size()},
        {"a size beyond the stream", good, text_bytes.size() + 1},
    };
    for (const Damage& damage : damages) {
        Bytes decoded;
        EXPECT_FALSE(ours(damage.stream, damage.size, decoded)) << damage.what;
        EXPECT_LE(decoded.size(), damage.size) << damage.what;
    }
    // Any byte changed: refused, or decoded to no more than the size (the CRC then tells).
    const Bytes small = encode(text(3000));
    for (size_t at = 0; at < small.size(); ++at) {
        Bytes damaged = small;
        damaged[at] ^= static_cast<uint8_t>(0x5A + at);
        Bytes decoded;
        if (ours(damaged, 3000, decoded)) EXPECT_EQ(decoded.size(), 3000u) << at;
        else EXPECT_LE(decoded.size(), 3000u) << at;
    }
}

void put16(Bytes& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void put32(Bytes& out, uint32_t value) { put16(out, value & 0xFFFF), put16(out, value >> 16); }

// A member behind a level 0 header with the Unix area, or a level 2 header with the name and mode
// extensions: the forms this archiver does not write but the stub reads.
Bytes member_of_level(int level, const std::string& name, const std::string& data, unsigned mode, uint32_t time) {
    const Bytes packed = encode(data);
    const uint16_t crc = archive::crc16(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    Bytes h;
    if (level == 0) {
        h = {0, 0, '-', 'l', 'h', '5', '-'};
        put32(h, static_cast<uint32_t>(packed.size())), put32(h, static_cast<uint32_t>(data.size()));
        put32(h, archive::dos_time_of(time));
        h.push_back(0x20), h.push_back(0), h.push_back(static_cast<uint8_t>(name.size()));
        h.insert(h.end(), name.begin(), name.end());
        put16(h, crc);
        h.push_back('U'), h.push_back(0), put32(h, time), put16(h, mode), put16(h, 0), put16(h, 0);
        h[0] = static_cast<uint8_t>(h.size() - 2);
        unsigned sum = 0;
        for (size_t i = 2; i < h.size(); ++i) sum += h[i];
        h[1] = static_cast<uint8_t>(sum);
    } else {
        h = {0, 0, '-', 'l', 'h', '5', '-'};
        put32(h, static_cast<uint32_t>(packed.size())), put32(h, static_cast<uint32_t>(data.size()));
        put32(h, time);
        h.push_back(0x20), h.push_back(2), put16(h, crc), h.push_back('U');
        put16(h, static_cast<uint32_t>(3 + name.size()));
        h.push_back(0x01), h.insert(h.end(), name.begin(), name.end()), put16(h, 5);
        h.push_back(0x50), put16(h, mode), put16(h, 0);
        h[0] = static_cast<uint8_t>(h.size()), h[1] = static_cast<uint8_t>(h.size() >> 8);
    }
    h.insert(h.end(), packed.begin(), packed.end());
    return h;
}

using SelfExtractorReading = ArchiveTest;

// The stub alone: its own file is the program; the archive is glued behind it.
void make_program(const fs::path& path, const Bytes& archive) {
    std::string bytes = read_all(tool("lharc_sfx"));
    bytes.append(archive.begin(), archive.end());
    write_all(path, bytes);
    fs::permissions(path, fs::perms(0755));
}

TEST_F(SelfExtractorReading, HeadersOfLevelsZeroAndTwoAsLiblhasaReadsThem) {
    const std::string program = "#!/bin/sh\n" + text(30000);
    Bytes archive = member_of_level(0, "RUN.EXE", program, 0100755, 1700000000);
    const Bytes second = member_of_level(2, "Notes.txt", text(500), 0100640, 1600000000);
    archive.insert(archive.end(), second.begin(), second.end());
    archive.push_back(archive::archive_end_mark);
    write_all(dir_ / "LEVELS.LZH", std::string(archive.begin(), archive.end()));
    make_program(dir_ / "LEVELS.EXE", archive);
    const fs::path ours_dir = make_dir("ours"), theirs_dir = make_dir("theirs");
    fs::copy_file(dir_ / "LEVELS.EXE", ours_dir / "LEVELS.EXE");
    const Outcome by_stub = run_in(root_, ours_dir, {"./LEVELS.EXE"});
    ASSERT_EQ(by_stub.status, 0) << by_stub.err;
    EXPECT_NE(by_stub.out.find("2 files extracted"), std::string::npos) << by_stub.out;
    ASSERT_EQ(run({tool("lharc"), "e", "LEVELS.LZH", "theirs"}).status, 0);
    for (const char* name : {"RUN.EXE", "Notes.txt"}) {
        EXPECT_EQ(read_all(ours_dir / name), read_all(theirs_dir / name)) << name;
        EXPECT_EQ(mode_of(ours_dir / name), mode_of(theirs_dir / name)) << name;
        EXPECT_EQ(fs::last_write_time(ours_dir / name), fs::last_write_time(theirs_dir / name)) << name;
    }
    EXPECT_EQ(read_all(ours_dir / "RUN.EXE"), program);
    EXPECT_EQ(mode_of(ours_dir / "RUN.EXE"), 0755u);
}

// A damaged archive: the program ends with the line lharc e gives for the same program, and
// leaves nothing of the member that failed.
TEST_F(SelfExtractorReading, DamageEndsWithTheLineLharcGives) {
    write("A.TXT", text(40000));
    write("B.TXT", text(9000));
    ASSERT_EQ(run({tool("lharc"), "a", "GOOD.LZH", "A.TXT", "B.TXT"}).status, 0);
    const std::string good = read("GOOD.LZH");
    const size_t second = good.find("B.TXT") - 22;  // the second member's header
    struct Damage {
        const char* what;
        std::string archive;
    };
    std::string bad_crc = good, bad_data = good, bad_header = good;
    bad_crc[22 + 5] ^= 1;  // the first member's CRC, its header's checksum made right again
    bad_crc[1] = static_cast<char>(bad_crc[1] + (bad_crc[27] & 1 ? 1 : -1));
    bad_data[second - 100] ^= 0xFF;   // inside the first member's data
    bad_header[second + 1] ^= 0x40;   // the second header's checksum
    const std::vector<Damage> damages = {
        {"a CRC that does not match", bad_crc},
        {"damaged data", bad_data},
        {"a damaged second header", bad_header},
        {"cut inside the first member", good.substr(0, second - 50)},
        {"cut inside the second header", good.substr(0, second + 10)},
        {"no archive behind the stub", "this is not an archive"},
    };
    for (const Damage& damage : damages) {
        const fs::path player = dir_ / "player", by_lharc = dir_ / "by_lharc";
        fs::remove_all(player), fs::remove_all(by_lharc);
        fs::create_directories(player), fs::create_directories(by_lharc);
        make_program(player / "CASE.EXE", Bytes(damage.archive.begin(), damage.archive.end()));
        const Outcome stub = run_in(root_, player, {"./CASE.EXE"});
        const Outcome lharc = run({tool("lharc"), "e", "player/CASE.EXE", "by_lharc"});
        EXPECT_EQ(stub.status, 1) << damage.what;
        const std::string reason = lharc.err.substr(lharc.err.find(": ") + 2);
        // Damaged data that liblhasa decodes to the wrong bytes, ours may refuse as it decodes.
        const std::string refused = "A.TXT: data damaged or truncated, not extracted\n";
        if (damage.archive != bad_data || stub.err != "./CASE.EXE: " + refused) {
            EXPECT_EQ(stub.err, "./CASE.EXE: " + reason) << damage.what;
        }
        EXPECT_FALSE(reason.empty()) << damage.what;
        size_t files = 0;
        for (const auto& entry : fs::directory_iterator(player)) files += entry.path().filename() != "CASE.EXE";
        size_t theirs = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(by_lharc)) ++theirs;
        EXPECT_EQ(files, theirs) << damage.what;
    }
}

}  // namespace
}  // namespace archive_test
