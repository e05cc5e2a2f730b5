// lharc a writes archives that lhasa (lenient), 7-Zip (strict) and lharc e all read back byte for
// byte: a table of inputs at the window's, block's and method's edges, and the runner itself.
#include <sstream>

#include "archivers/archive_fixture.h"
#include "archivers/lh5_inputs.h"
#include "archivers/lharc/crc16.h"
#include "archivers/lharc/lh5_encoder.h"
#include "archivers/lharc/lh5_huffman.h"

namespace archive_test {
namespace {

TEST(Lh5Format, CrcAndBlockLayoutFollowTheFormat) {
    const std::string check = "123456789";
    EXPECT_EQ(archive::crc16(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xBB3D);
    // One symbol past a full block: the stream opens with a full block's count, and a second
    // block follows.
    const std::string bytes = literals_only(archive::lh5_block_symbols + 1);
    const auto stream = archive::lh5_encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(stream[0] << 8 | stream[1], static_cast<int>(archive::lh5_block_symbols));
    EXPECT_TRUE(archive::lh5_encode(nullptr, 0).empty());
}

TEST(Lh5Format, CodesStayWithinSixteenBitsAndComplete) {
    // Fibonacci frequencies make the deepest Huffman tree: 30 symbols would need 29 bits.
    std::vector<uint32_t> frequencies = {1, 1};
    while (frequencies.size() < 30) frequencies.push_back(frequencies[frequencies.size() - 1] + frequencies[frequencies.size() - 2]);
    frequencies.push_back(0);  // an unused symbol gets no code
    for (const auto& table : {frequencies, std::vector<uint32_t>{5, 0, 9}, std::vector<uint32_t>(510, 1)}) {
        std::vector<uint8_t> lengths;
        const int used = archive::build_code_lengths(table, lengths);
        ASSERT_GE(used, 2);
        uint64_t kraft = 0;
        for (size_t s = 0; s < table.size(); ++s) {
            EXPECT_LE(lengths[s], 16);
            EXPECT_EQ(lengths[s] == 0, table[s] == 0) << s;
            if (lengths[s]) kraft += uint64_t(1) << (16 - lengths[s]);
        }
        EXPECT_EQ(kraft, uint64_t(1) << 16) << "the code must be complete";
    }
    std::vector<uint8_t> lengths;
    EXPECT_EQ(archive::build_code_lengths({0, 7, 0}, lengths), 1);
    EXPECT_EQ(lengths, (std::vector<uint8_t>{0, 0, 0}));
}

using LharcRoundTrip = ArchiveTest;

TEST_F(LharcRoundTrip, EveryInputReadsBackThroughLhaSevenZipAndLharc) {
    const std::vector<Case> cases = round_trip_cases();
    ASSERT_GT(cases.back().bytes.size(), 100000u) << "the runner is not built";
    std::vector<std::string> add = {tool("lharc"), "a", "TABLE.LZH"};
    for (const Case& c : cases) {
        write(c.name, c.bytes, c.name == "RUNNER.EXE" ? 0755 : 0644);
        add.push_back(c.name);
    }
    const Outcome packed = run(add);
    ASSERT_EQ(packed.status, 0) << packed.err;
    // A line a file as it goes: name, sizes and ratio.
    EXPECT_EQ(count_of(packed.out, "\n"), cases.size()) << packed.out;
    EXPECT_NE(packed.out.find("SAME.DAT"), std::string::npos);

    const Outcome lha_test = run({"lhasa", "t", "TABLE.LZH"});
    EXPECT_EQ(lha_test.status, 0) << lha_test.out << lha_test.err;
    const Outcome lha_list = run({"lhasa", "v", "TABLE.LZH"});
    EXPECT_NE(lha_list.out.find(std::to_string(cases.size()) + " files"), std::string::npos) << lha_list.out;
    const Outcome strict = run({"7zz", "t", "TABLE.LZH"});
    EXPECT_EQ(strict.status, 0) << strict.out << strict.err;
    EXPECT_NE(strict.out.find("Everything is Ok"), std::string::npos) << strict.out;

    make_dir("out");
    const Outcome extracted = run({tool("lharc"), "e", "TABLE.LZH", "out"});
    ASSERT_EQ(extracted.status, 0) << extracted.err;
    const Outcome listing = run({tool("lharc"), "l", "TABLE.LZH"});
    for (const Case& c : cases) {
        EXPECT_EQ(read("out/" + c.name), c.bytes) << c.name;
        const size_t line = listing.out.find(c.name);
        ASSERT_NE(line, std::string::npos) << c.name;
        EXPECT_NE(listing.out.substr(line, listing.out.find('\n', line) - line).find(c.method), std::string::npos)
            << c.name << " should be " << c.method << "\n" << listing.out;
    }
    EXPECT_EQ(mode_of(dir_ / "out/RUNNER.EXE"), 0755u);
    EXPECT_EQ(mode_of(dir_ / "out/TEXT.TXT"), 0644u);
    // lhasa extracts the same bytes (and the run bit) from the same archive.
    make_dir("by_lha");
    ASSERT_EQ(run({"lhasa", "xw=by_lha", "TABLE.LZH"}).status, 0);
    EXPECT_EQ(read("by_lha/RUNNER.EXE"), cases.back().bytes);
    EXPECT_EQ(mode_of(dir_ / "by_lha/RUNNER.EXE"), 0755u);
}

TEST_F(LharcRoundTrip, MatchesReachExactlyTheWindow) {
    // The repeat 8192 bytes back packs to far less than one 8193 bytes back, which cannot match.
    const std::string block = random_bytes(300, 3, 16);
    write("IN.DAT", block + random_bytes(8192 - 300, 4, 16) + block);
    write("OUT.DAT", block + random_bytes(8193 - 300, 4, 16) + block);
    ASSERT_EQ(run({tool("lharc"), "a", "W.LZH", "IN.DAT", "OUT.DAT"}).status, 0);
    const Outcome listing = run({tool("lharc"), "l", "W.LZH"});
    auto packed_size = [&](const std::string& name) {
        std::istringstream line(listing.out.substr(listing.out.find(name)));
        std::string n;
        long original = 0, packed = 0;
        line >> n >> original >> packed;
        return packed;
    };
    EXPECT_LT(packed_size("IN.DAT") + 100, packed_size("OUT.DAT")) << listing.out;
    EXPECT_EQ(run({"7zz", "t", "W.LZH"}).status, 0);
}

}  // namespace
}  // namespace archive_test
