// One -lh5- block: the symbol count, the pre-tree, the literal-or-length tree coded through it,
// the position tree, then the symbols. A tree of fewer than two symbols takes the zero-length
// form (a count of 0 and the one symbol), since a one-leaf tree would be incomplete.
#include <bit>
#include <cstddef>

#include "archivers/lharc/lh5_huffman.h"
#include "archivers/lharc/lh5_internal.h"

namespace archive {

namespace {

constexpr int literal_count_bits = lh5_literal_count_bits;
constexpr int length_count_bits = lh5_length_count_bits;
constexpr int position_count_bits = lh5_position_count_bits;

int position_code(uint16_t position) { return std::bit_width(position); }

struct Tree {
    std::vector<uint8_t> lengths;
    std::vector<uint16_t> codes;
    int used = 0;
    int single = 0;  // the one symbol when used < 2
};

Tree make_tree(const std::vector<uint32_t>& frequencies) {
    Tree tree;
    tree.used = build_code_lengths(frequencies, tree.lengths);
    for (size_t s = 0; s < frequencies.size(); ++s)
        if (frequencies[s] != 0) tree.single = static_cast<int>(s);
    build_codes(tree.lengths, tree.codes);
    return tree;
}

void put_symbol(BitWriter& writer, const Tree& tree, int symbol) {
    if (tree.used >= 2) put_bits(writer, tree.lengths[symbol], tree.codes[symbol]);
}

int trimmed_count(const std::vector<uint8_t>& lengths) {
    int n = static_cast<int>(lengths.size());
    while (n > 0 && lengths[n - 1] == 0) --n;
    return n;
}

// The pre-tree and the position tree list their lengths directly: 3 bits, where 7 continues in
// unary (a 1 bit for each length more, then a 0). After the third length of the pre-tree, 2 bits
// say how many of the next three are 0.
void write_small_tree(BitWriter& writer, const Tree& tree, int count_bits, int special) {
    if (tree.used < 2) {
        put_bits(writer, count_bits, 0);
        put_bits(writer, count_bits, tree.single);
        return;
    }
    const int n = trimmed_count(tree.lengths);
    put_bits(writer, count_bits, n);
    int i = 0;
    while (i < n) {
        const int length = tree.lengths[i++];
        if (length <= 6) put_bits(writer, 3, length);
        else put_bits(writer, length - 3, (1u << (length - 3)) - 2);
        if (i == special) {
            int zeros = 0;
            while (i < n && i < 6 && tree.lengths[i] == 0) ++i, ++zeros;
            put_bits(writer, 2, zeros);
        }
    }
}

// The literal tree's lengths as pre-tree symbols: 3..18 a length of 1..16, 0 one zero length,
// 1 three to 18 of them (4 more bits), 2 twenty or more (9 more bits); nineteen is 0 then 1.
// With writer null only the pre-tree symbols are counted.
void code_literal_lengths(const std::vector<uint8_t>& lengths, std::vector<uint32_t>* counts, BitWriter* writer,
                          const Tree* pre_tree) {
    const int n = trimmed_count(lengths);
    auto emit = [&](int symbol, int extra_bits, uint32_t extra) {
        if (counts) ++(*counts)[symbol];
        if (writer) {
            put_symbol(*writer, *pre_tree, symbol);
            if (extra_bits > 0) put_bits(*writer, extra_bits, extra);
        }
    };
    int i = 0;
    while (i < n) {
        const int length = lengths[i++];
        if (length != 0) {
            emit(length + 2, 0, 0);
            continue;
        }
        int zeros = 1;
        while (i < n && lengths[i] == 0) ++i, ++zeros;
        if (zeros <= 2) {
            for (int k = 0; k < zeros; ++k) emit(0, 0, 0);
        } else if (zeros <= 18) {
            emit(1, 4, zeros - 3);
        } else if (zeros == 19) {
            emit(0, 0, 0);
            emit(1, 4, 15);
        } else {
            emit(2, literal_count_bits, zeros - 20);
        }
    }
}

// A symbol the block did not use is taken as dear; the one symbol of a one-symbol tree as 1 bit.
template <size_t N>
void take_costs(const Tree& tree, std::array<uint8_t, N>& bits) {
    for (size_t s = 0; s < N; ++s) bits[s] = tree.used >= 2 ? (tree.lengths[s] ? tree.lengths[s] : 14) : 14;
    if (tree.used == 1) bits[tree.single] = 1;
}

}  // namespace

void write_lh5_block(BitWriter& writer, const std::vector<Lh5Symbol>& symbols, Lh5Costs& costs) {
    std::vector<uint32_t> literal_frequencies(lh5_literal_codes, 0), position_frequencies(lh5_position_codes, 0);
    for (const Lh5Symbol& symbol : symbols) {
        ++literal_frequencies[symbol.code];
        if (symbol.code >= 256) ++position_frequencies[position_code(symbol.position)];
    }
    const Tree literals = make_tree(literal_frequencies);
    const Tree positions = make_tree(position_frequencies);

    put_bits(writer, 16, static_cast<uint32_t>(symbols.size()));
    if (literals.used >= 2) {
        std::vector<uint32_t> length_frequencies(lh5_length_codes, 0);
        code_literal_lengths(literals.lengths, &length_frequencies, nullptr, nullptr);
        const Tree pre_tree = make_tree(length_frequencies);
        write_small_tree(writer, pre_tree, length_count_bits, 3);
        put_bits(writer, literal_count_bits, trimmed_count(literals.lengths));
        code_literal_lengths(literals.lengths, nullptr, &writer, &pre_tree);
    } else {
        put_bits(writer, length_count_bits, 0);
        put_bits(writer, length_count_bits, 0);
        put_bits(writer, literal_count_bits, 0);
        put_bits(writer, literal_count_bits, literals.single);
    }
    write_small_tree(writer, positions, position_count_bits, -1);

    for (const Lh5Symbol& symbol : symbols) {
        put_symbol(writer, literals, symbol.code);
        if (symbol.code < 256) continue;
        const int code = position_code(symbol.position);
        put_symbol(writer, positions, code);
        if (code >= 2) put_bits(writer, code - 1, symbol.position);
    }
    take_costs(literals, costs.literal_bits);
    take_costs(positions, costs.position_bits);
}

}  // namespace archive
