// Huffman code lengths limited to 16 bits, and the canonical codes the readers rebuild from them.
#include "archivers/lharc/lh5_huffman.h"

#include <algorithm>
#include <array>

namespace archive {

namespace {

struct Node {
    uint64_t weight = 0;
    int parent = -1;
};

// Depth of every leaf in a Huffman tree over the used symbols (sorted by rising weight), built
// with the two-queue method: leaves in order, joined nodes in the order they are made.
std::vector<int> leaf_depths(const std::vector<uint64_t>& sorted_weights) {
    const size_t leaves = sorted_weights.size();
    std::vector<Node> nodes(leaves);
    for (size_t i = 0; i < leaves; ++i) nodes[i].weight = sorted_weights[i];
    nodes.reserve(2 * leaves);
    size_t next_leaf = 0, next_joined = leaves;
    auto take_smallest = [&]() {
        if (next_leaf < leaves && (next_joined >= nodes.size() || nodes[next_leaf].weight <= nodes[next_joined].weight))
            return static_cast<int>(next_leaf++);
        return static_cast<int>(next_joined++);
    };
    for (size_t joins = 0; joins + 1 < leaves; ++joins) {
        const int a = take_smallest();
        const int b = take_smallest();
        Node joined;
        joined.weight = nodes[a].weight + nodes[b].weight;
        nodes.push_back(joined);
        nodes[a].parent = nodes[b].parent = static_cast<int>(nodes.size() - 1);
    }
    // Parents come after their children, so depths fill from the root downwards.
    std::vector<int> depth(nodes.size(), 0);
    for (size_t i = nodes.size() - 1; i-- > 0;) depth[i] = depth[nodes[i].parent] + 1;
    depth.resize(leaves);
    return depth;
}

}  // namespace

int build_code_lengths(const std::vector<uint32_t>& frequencies, std::vector<uint8_t>& lengths) {
    lengths.assign(frequencies.size(), 0);
    std::vector<int> used;
    for (size_t s = 0; s < frequencies.size(); ++s)
        if (frequencies[s] != 0) used.push_back(static_cast<int>(s));
    if (used.size() < 2) return static_cast<int>(used.size());

    std::stable_sort(used.begin(), used.end(), [&](int a, int b) { return frequencies[a] < frequencies[b]; });
    std::vector<uint64_t> weights;
    for (int s : used) weights.push_back(frequencies[s]);
    const std::vector<int> depth = leaf_depths(weights);

    // Count the leaves per length, fold the over-long ones into the longest length and then take
    // leaves away at the bottom, splitting a shorter one each time, until the sum is exactly 1.
    std::array<uint32_t, 64> count{};
    for (int d : depth) ++count[std::min(d, lh5_max_code_bits)];
    uint64_t kraft = 0;
    for (int bits = 1; bits <= lh5_max_code_bits; ++bits) kraft += uint64_t(count[bits]) << (lh5_max_code_bits - bits);
    while (kraft > (uint64_t(1) << lh5_max_code_bits)) {
        --count[lh5_max_code_bits];
        for (int bits = lh5_max_code_bits - 1; bits > 0; --bits) {
            if (count[bits] != 0) {
                --count[bits];
                count[bits + 1] += 2;
                break;
            }
        }
        --kraft;
    }
    // The rarest symbols take the longest codes.
    size_t next = 0;
    for (int bits = lh5_max_code_bits; bits > 0; --bits)
        for (uint32_t i = 0; i < count[bits]; ++i) lengths[used[next++]] = static_cast<uint8_t>(bits);
    return static_cast<int>(used.size());
}

void build_codes(const std::vector<uint8_t>& lengths, std::vector<uint16_t>& codes) {
    std::array<uint32_t, lh5_max_code_bits + 2> count{}, next_code{};
    for (uint8_t length : lengths) ++count[length];
    count[0] = 0;
    uint32_t code = 0;
    for (int bits = 1; bits <= lh5_max_code_bits; ++bits) {
        code = (code + count[bits - 1]) << 1;
        next_code[bits] = code;
    }
    codes.assign(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s] != 0) codes[s] = static_cast<uint16_t>(next_code[lengths[s]]++);
}

}  // namespace archive
