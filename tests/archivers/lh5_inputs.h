// The table of inputs every -lh5- check runs over: the window's, block's and method's edges, and
// the runner itself; with the method lharc a gives each.
#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "archivers/archive_fixture.h"
#include "archivers/lharc/lh5_encoder.h"

namespace archive_test {

inline std::string random_bytes(size_t size, uint32_t seed, int alphabet = 256) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(alphabet == 256 ? random() & 0xFF : 'a' + random() % alphabet);
    return bytes;
}

// A de Bruijn sequence over 32 letters: no three-byte string comes twice, so every byte codes as a
// literal and the byte count is the symbol count.
inline std::string literals_only(size_t size) {
    const int k = 32, n = 3;
    std::vector<int> a(k * n, 0);
    std::string out;
    std::function<void(int, int)> db = [&](int t, int p) {
        if (t > n) {
            if (n % p == 0)
                for (int j = 1; j <= p; ++j) out += static_cast<char>('0' + a[j]);
            return;
        }
        a[t] = a[t - p];
        db(t + 1, p);
        for (int j = a[t - p] + 1; j < k; ++j) {
            a[t] = j;
            db(t + 1, t);
        }
    };
    db(1, 1);
    return out.substr(0, size);
}

inline std::string text(size_t size) {
    static const char* const words[] = {"the ", "ring ", "pulses ", "from ", "zero ", "to ", "seven, ", "ships ",
                                        "fly ", "their ", "patterns\r\n", "and ", "fire ", "lasers "};
    std::mt19937 random(7);
    std::string out;
    while (out.size() < size) out += words[random() % 14];
    return out.substr(0, size);
}

struct Case {
    std::string name;
    std::string bytes;
    std::string method;
};

inline std::vector<Case> round_trip_cases() {
    std::vector<Case> cases = {
        {"EMPTY.DAT", "", "-lh0-"},
        {"ONE.DAT", "x", "-lh0-"},
        {"W8191.TXT", text(8191), "-lh5-"},
        {"W8192.TXT", text(8192), "-lh5-"},
        {"W8193.TXT", text(8193), "-lh5-"},
        {"RANDOM.DAT", random_bytes(65536, 5), "-lh0-"},
        {"SAME.DAT", std::string(1 << 20, 'Z'), "-lh5-"},
        {"TEXT.TXT", text(200000), "-lh5-"},
        {"BLOCK.DAT", literals_only(archive::lh5_block_symbols), "-lh5-"},
        {"BLOCK1.DAT", literals_only(archive::lh5_block_symbols + 1), "-lh5-"},
        {"RUNNER.EXE", read_all(fs::path(ZEB_BUILD_DIR) / "runner" / "zebrun"), "-lh5-"},
    };
    return cases;
}

}  // namespace archive_test
