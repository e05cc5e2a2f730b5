// The -lh5- decompressor. Each block: its symbol count, the pre-tree, the literal-or-length tree
// coded through it, the position tree, then the symbols. A tree is decoded through a table of its
// codes up to table_bits long; a longer code is found by its length among the canonical codes.
#include "archivers/lharc/lh5_decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "archivers/lharc/lh5_internal.h"

namespace archive {

namespace {

constexpr int max_code_bits = 16;
constexpr size_t literal_codes = lh5_literal_codes;
constexpr size_t position_codes = lh5_position_codes;
constexpr size_t length_codes = lh5_length_codes;
constexpr int literal_count_bits = lh5_literal_count_bits;
constexpr int length_count_bits = lh5_length_count_bits;
constexpr int position_count_bits = lh5_position_count_bits;
constexpr unsigned max_match = 256;

// Bits most significant first, the next one at the top of bits; count of them are the stream's.
// The packed bytes come into buffer a piece at a time; past the end of the data come zero bits,
// and consumed_past_end tells when they were used.
struct BitReader {
    PackedInput* input = nullptr;
    uint64_t stream_size = 0;
    std::array<uint8_t, member_piece_size> buffer;
    size_t size = 0;      // the bytes in buffer
    size_t position = 0;  // the next byte of buffer to load
    uint64_t before = 0;  // the stream's bytes before buffer[0]
    uint64_t bits = 0;
    int count = 0;
};

// Moves what is left of buffer to its front and reads more behind it.
void reload(BitReader& reader) {
    const size_t kept = reader.size - reader.position;
    std::memmove(reader.buffer.data(), reader.buffer.data() + reader.position, kept);
    reader.before += reader.position;
    reader.position = 0;
    reader.size = kept + read_packed(*reader.input, reader.buffer.data() + kept, reader.buffer.size() - kept);
}

// Leaves at least 56 bits in the buffer.
inline void refill(BitReader& reader) {
    if (reader.position + 8 > reader.size && reader.input->left > 0) reload(reader);
    if (reader.position + 8 <= reader.size) {
        uint64_t word;
        std::memcpy(&word, reader.buffer.data() + reader.position, 8);
        reader.bits |= __builtin_bswap64(word) >> reader.count;
        const int bytes = (63 - reader.count) >> 3;
        reader.position += static_cast<size_t>(bytes);
        reader.count += bytes * 8;
        return;
    }
    while (reader.count <= 56) {
        const uint64_t byte = reader.position < reader.size ? reader.buffer[reader.position] : 0;
        reader.bits |= byte << (56 - reader.count);
        ++reader.position;
        reader.count += 8;
    }
}

inline void consume(BitReader& reader, int bits) {
    reader.bits <<= bits;
    reader.count -= bits;
}

// 1 to 16 bits; the buffer must hold them.
inline unsigned take(BitReader& reader, int bits) {
    const unsigned value = static_cast<unsigned>(reader.bits >> (64 - bits));
    consume(reader, bits);
    return value;
}

inline bool consumed_past_end(const BitReader& reader) {
    return (reader.before + reader.position) * 8 - static_cast<uint64_t>(reader.count) > reader.stream_size * 8;
}

// A canonical code: shorter codes first, codes of one length in symbol order.
template <int TableBits, size_t Symbols>
struct HuffmanTable {
    std::array<uint16_t, 1 << TableBits> entries{};  // symbol << 5 | length; 0 for a longer code
    std::array<uint32_t, max_code_bits + 1> first_code{};
    std::array<uint16_t, max_code_bits + 1> first_index{};
    std::array<uint16_t, max_code_bits + 1> count{};
    std::array<uint16_t, Symbols> sorted{};  // the symbols by code
    int single = -1;                         // the one symbol of a tree in the zero-length form
};

// False for a code that is incomplete or over-full.
template <int TableBits, size_t Symbols>
bool build_table(HuffmanTable<TableBits, Symbols>& table, const std::array<uint8_t, Symbols>& lengths) {
    table.single = -1;
    table.count.fill(0);
    for (uint8_t length : lengths) ++table.count[length];
    table.count[0] = 0;
    uint32_t kraft = 0;
    for (int bits = 1; bits <= max_code_bits; ++bits) kraft += uint32_t(table.count[bits]) << (max_code_bits - bits);
    if (kraft != uint32_t(1) << max_code_bits) return false;
    uint32_t code = 0;
    uint16_t index = 0;
    for (int bits = 1; bits <= max_code_bits; ++bits) {
        table.first_code[bits] = code;
        table.first_index[bits] = index;
        code = (code + table.count[bits]) << 1;
        index = static_cast<uint16_t>(index + table.count[bits]);
    }
    std::array<uint16_t, max_code_bits + 1> next = table.first_index;
    for (size_t s = 0; s < Symbols; ++s)
        if (lengths[s] != 0) table.sorted[next[lengths[s]]++] = static_cast<uint16_t>(s);
    table.entries.fill(0);
    for (int bits = 1; bits <= TableBits; ++bits) {
        const int span = 1 << (TableBits - bits);
        for (int k = 0; k < table.count[bits]; ++k) {
            const uint16_t entry = static_cast<uint16_t>(table.sorted[table.first_index[bits] + k] << 5 | bits);
            const uint32_t start = (table.first_code[bits] + uint32_t(k)) << (TableBits - bits);
            std::fill_n(table.entries.begin() + start, span, entry);
        }
    }
    return true;
}

// The next symbol; the buffer must hold 16 bits. The code is complete, so every bit pattern is one.
template <int TableBits, size_t Symbols>
inline int decode_symbol(BitReader& reader, const HuffmanTable<TableBits, Symbols>& table) {
    if (table.single >= 0) return table.single;
    const uint32_t top = static_cast<uint32_t>(reader.bits >> (64 - max_code_bits));
    const uint16_t entry = table.entries[top >> (max_code_bits - TableBits)];
    if ((entry & 31) != 0) {
        consume(reader, entry & 31);
        return entry >> 5;
    }
    for (int bits = TableBits + 1; bits <= max_code_bits; ++bits) {
        const uint32_t offset = (top >> (max_code_bits - bits)) - table.first_code[bits];
        if (offset < table.count[bits]) {
            consume(reader, bits);
            return table.sorted[table.first_index[bits] + offset];
        }
    }
    return -1;
}

template <int TableBits, size_t Symbols>
bool read_single(BitReader& reader, HuffmanTable<TableBits, Symbols>& table, int count_bits) {
    const unsigned symbol = take(reader, count_bits);
    if (symbol >= Symbols) return false;
    table.single = static_cast<int>(symbol);
    return true;
}

// The pre-tree and the position tree: their lengths in 3 bits, where 7 continues in unary; after
// the special-th length, 2 bits say how many of the next ones are 0.
template <int TableBits, size_t Symbols>
bool read_small_tree(BitReader& reader, HuffmanTable<TableBits, Symbols>& table, int count_bits, int special) {
    refill(reader);
    const unsigned n = take(reader, count_bits);
    if (n == 0) return read_single(reader, table, count_bits);
    if (n > Symbols) return false;
    std::array<uint8_t, Symbols> lengths{};
    unsigned i = 0;
    while (i < n) {
        refill(reader);
        unsigned length = take(reader, 3);
        if (length == 7) {
            while (take(reader, 1) == 1)
                if (++length > max_code_bits) return false;
        }
        lengths[i++] = static_cast<uint8_t>(length);
        if (i == unsigned(special)) {
            const unsigned zeros = take(reader, 2);
            if (i + zeros > n) return false;
            i += zeros;
        }
    }
    return build_table(table, lengths);
}

struct BlockTables {
    HuffmanTable<7, length_codes> pre_tree;
    HuffmanTable<12, literal_codes> literals;
    HuffmanTable<8, position_codes> positions;
};

// The literal tree's lengths as pre-tree symbols: 0 one zero length, 1 three to 18 of them (4 more
// bits), 2 twenty or more (9 more bits), 3..18 a length of 1..16.
bool read_literal_tree(BitReader& reader, BlockTables& tables) {
    refill(reader);
    const unsigned n = take(reader, literal_count_bits);
    if (n == 0) return read_single(reader, tables.literals, literal_count_bits);
    if (n > literal_codes) return false;
    std::array<uint8_t, literal_codes> lengths{};
    unsigned i = 0;
    while (i < n) {
        refill(reader);
        const int symbol = decode_symbol(reader, tables.pre_tree);
        if (symbol > 2) {
            lengths[i++] = static_cast<uint8_t>(symbol - 2);
            continue;
        }
        const unsigned zeros = symbol == 0 ? 1 : symbol == 1 ? take(reader, 4) + 3 : take(reader, 9) + 20;
        if (i + zeros > n) return false;
        i += zeros;
    }
    return build_table(tables.literals, lengths);
}

// The decoded bytes: the last history_size of them stay in the window for the matches, the rest
// are handed on whenever a match might not fit.
constexpr size_t history_size = 8192;
struct Window {
    std::array<uint8_t, member_piece_size + history_size> bytes;
    size_t at = 0;       // where the next byte goes
    size_t flushed = 0;  // bytes[flushed, at) are still to hand on
};

bool flush(Window& window, DecodedData& out) {
    if (!put_decoded(out, window.bytes.data() + window.flushed, window.at - window.flushed)) return false;
    const size_t kept = std::min(window.at, history_size);
    std::memmove(window.bytes.data(), window.bytes.data() + window.at - kept, kept);
    window.at = window.flushed = kept;
    return true;
}

}  // namespace

Decoded lh5_decode(PackedInput& input, uint64_t original_size, DecodedData& out) {
    // About 140 KiB of state, on the heap: the stub's stack is the player's.
    struct State {
        BitReader reader;
        BlockTables tables;
        Window window;
    };
    auto state = std::make_unique<State>();
    BitReader& reader = state->reader;
    reader.input = &input;
    reader.stream_size = input.left;
    BlockTables& tables = state->tables;
    Window& window = state->window;
    uint64_t written = 0;
    bool ok = true;
    while (ok && written < original_size) {
        refill(reader);
        const unsigned symbols = take(reader, 16);
        ok = symbols > 0 && read_small_tree(reader, tables.pre_tree, length_count_bits, 3) &&
             read_literal_tree(reader, tables) &&
             read_small_tree(reader, tables.positions, position_count_bits, -1) && !consumed_past_end(reader);
        for (unsigned left = symbols; ok && left > 0; --left) {
            if (window.at + max_match > window.bytes.size() && !flush(window, out)) return Decoded::output_failed;
            uint8_t* base = window.bytes.data();
            refill(reader);
            const int code = decode_symbol(reader, tables.literals);
            if (code < 256) {
                ok = written < original_size;
                if (ok) base[window.at++] = static_cast<uint8_t>(code), ++written;
                continue;
            }
            const unsigned length = static_cast<unsigned>(code) - 253;
            const int position_code = decode_symbol(reader, tables.positions);
            const uint64_t distance =
                (position_code <= 1 ? unsigned(position_code)
                                    : (1u << (position_code - 1)) | take(reader, position_code - 1)) + 1;
            ok = distance <= written && length <= original_size - written;
            if (!ok) break;
            uint8_t* to = base + window.at;
            const uint8_t* from = to - distance;
            if (distance >= length) std::memcpy(to, from, length);
            else if (distance == 1) std::memset(to, *from, length);
            else
                for (unsigned k = 0; k < length; ++k) to[k] = from[k];
            window.at += length;
            written += length;
        }
        ok = ok && !consumed_past_end(reader);
    }
    if (!flush(window, out)) return Decoded::output_failed;
    return ok && input.error == 0 ? Decoded::ok : Decoded::damaged;
}

bool lh5_decode(const uint8_t* packed, size_t packed_size, uint64_t original_size, std::vector<uint8_t>& out) {
    out.clear();
    PackedInput input;
    input.memory = packed;
    input.left = packed_size;
    MemberOutput output;
    output.kept = &out;
    DecodedData data;
    data.output = &output;
    return lh5_decode(input, original_size, data) == Decoded::ok;
}

}  // namespace archive
