// The -lh5- parse: hash chains over three-byte prefixes find the longest earlier match within the
// window; a match waits one byte, and gives way to a literal and the match found there when those
// spend fewer bits a byte (lazy matching, by the costs of the last block). Symbols go out a block
// at a time.
#include "archivers/lharc/lh5_encoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "archivers/lharc/lh5_internal.h"

namespace archive {

namespace {

constexpr int hash_bits = 15;
constexpr size_t chain_ring = 2 * lh5_window_bytes;  // no chain link is overwritten while in reach
constexpr int max_chain = 128;      // candidates tried per position
constexpr size_t good_match = 32;   // after a match this long, the next search tries a quarter
constexpr size_t costed_match = 8;  // a match up to this long must cost less than its literals
constexpr size_t nice_match = 128;  // a match this long ends the search
constexpr uint32_t no_position = UINT32_MAX;  // the end of a chain (inputs stay below 4 GiB)

struct MatchFinder {
    const uint8_t* data = nullptr;
    size_t size = 0;
    std::vector<uint32_t> head = std::vector<uint32_t>(size_t(1) << hash_bits, no_position);
    std::vector<uint32_t> previous = std::vector<uint32_t>(chain_ring, no_position);
};

uint32_t hash_at(const uint8_t* p) {
    const uint32_t prefix = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    return (prefix * 2654435761u) >> (32 - hash_bits);
}

// Links position into its chain; returns the chain's previous head (no_position when none).
uint32_t insert(MatchFinder& finder, size_t position) {
    if (position + lh5_min_match > finder.size) return no_position;
    const uint32_t h = hash_at(finder.data + position);
    const uint32_t before = finder.head[h];
    finder.previous[position % chain_ring] = before;
    finder.head[h] = static_cast<uint32_t>(position);
    return before;
}

size_t common_length(const uint8_t* a, const uint8_t* b, size_t limit) {
    size_t n = 0;
    while (n + 8 <= limit) {
        uint64_t x, y;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) return n + (__builtin_ctzll(x ^ y) >> 3);
        n += 8;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

struct Match {
    size_t length = 0;
    size_t distance = 0;
};

// The longest match at position among the chain from candidate, longer than at_least to count.
Match longest_match(const MatchFinder& finder, size_t position, uint32_t candidate, size_t at_least) {
    Match best;
    const size_t limit = std::min(lh5_max_match, finder.size - position);
    if (limit < lh5_min_match) return best;
    best.length = at_least;
    int chain = at_least >= good_match ? max_chain / 4 : max_chain;
    const uint8_t* here = finder.data + position;
    while (candidate != no_position && chain-- > 0) {
        const size_t distance = position - static_cast<size_t>(candidate);
        if (distance > lh5_window_bytes) break;
        const uint8_t* there = finder.data + candidate;
        if (there[best.length < limit ? best.length : limit - 1] == here[best.length < limit ? best.length : limit - 1] &&
            there[0] == here[0] && there[1] == here[1]) {
            const size_t length = common_length(here, there, limit);
            if (length > best.length) {
                best.length = length;
                best.distance = distance;
                if (length >= nice_match || length == limit) break;
            }
        }
        candidate = finder.previous[static_cast<size_t>(candidate) % chain_ring];
    }
    if (best.distance == 0) best.length = 0;
    return best;
}

struct Output {
    BitWriter writer;
    std::vector<Lh5Symbol> symbols;
    Lh5Costs costs;
};

unsigned match_bits(const Lh5Costs& costs, const Match& match) {
    const int code = std::bit_width(match.distance - 1);
    unsigned bits = costs.literal_bits[256 + match.length - lh5_min_match] + costs.position_bits[code];
    if (code >= 2) bits += code - 1;
    return bits;
}

// Lazy matching by cost: the literal before here and the match here beat the waiting match when
// they spend fewer bits a byte; a match three or more bytes longer always does.
bool better_later(const Lh5Costs& costs, uint8_t literal, const Match& waiting, const Match& here) {
    if (here.length < lh5_min_match) return false;
    if (here.length > waiting.length + 2) return true;
    const uint64_t waiting_bits = match_bits(costs, waiting);
    const uint64_t later_bits = costs.literal_bits[literal] + match_bits(costs, here);
    return later_bits * waiting.length < waiting_bits * (here.length + 1);
}

// A short match far back can cost more than the bytes it stands for.
bool worth_taking(const Lh5Costs& costs, const uint8_t* here, const Match& match) {
    if (match.length < lh5_min_match) return false;
    if (match.length > costed_match) return true;
    const unsigned match_bits = archive::match_bits(costs, match);
    unsigned literal_bits = 0;
    for (size_t i = 0; i < match.length; ++i) literal_bits += costs.literal_bits[here[i]];
    return match_bits < literal_bits;
}

void emit(Output& output, uint16_t code, uint16_t position) {
    output.symbols.push_back(Lh5Symbol{code, position});
    if (output.symbols.size() == lh5_block_symbols) {
        write_lh5_block(output.writer, output.symbols, output.costs);
        output.symbols.clear();
    }
}

void emit_literal(Output& output, uint8_t byte) { emit(output, byte, 0); }

void emit_match(Output& output, const Match& match) {
    emit(output, static_cast<uint16_t>(256 + match.length - lh5_min_match), static_cast<uint16_t>(match.distance - 1));
}

}  // namespace

std::vector<uint8_t> lh5_encode(const uint8_t* data, size_t size) {
    std::vector<uint8_t> stream;
    if (size == 0) return stream;
    MatchFinder finder;
    finder.data = data;
    finder.size = size;
    Output output{BitWriter{stream}, {}, {}};
    output.symbols.reserve(lh5_block_symbols);

    // waiting: the match found at position - 1, not yet taken, when have_waiting is set.
    Match waiting;
    bool have_waiting = false;
    size_t position = 0;
    while (position < size) {
        const uint32_t candidate = insert(finder, position);
        Match here;
        if (candidate != no_position) here = longest_match(finder, position, candidate, have_waiting ? waiting.length : 0);
        if (here.length > 0 && !worth_taking(output.costs, data + position, here)) here = Match{};
        if (have_waiting && waiting.length >= lh5_min_match && !better_later(output.costs, data[position - 1], waiting, here)) {
            emit_match(output, waiting);
            const size_t end = position - 1 + waiting.length;
            for (size_t p = position + 1; p < end; ++p) insert(finder, p);
            position = end;
            have_waiting = false;
            waiting = Match{};
            continue;
        }
        if (have_waiting) emit_literal(output, data[position - 1]);
        waiting = here;
        have_waiting = true;
        ++position;
    }
    if (have_waiting) emit_literal(output, data[size - 1]);
    if (!output.symbols.empty()) write_lh5_block(output.writer, output.symbols, output.costs);
    finish_bits(output.writer);
    return stream;
}

}  // namespace archive
