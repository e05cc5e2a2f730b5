// A small archive that unpacks to a large file (made by fixtures/make_bomb.py): lharc t, lharc e
// and both self-extracting programs decode it a piece at a time, so their memory stays flat
// whatever the member's size; and a member larger than the room on the disk fails with one line,
// leaving nothing of itself.
#include "archivers/archive_fixture.h"

namespace archive_test {
namespace {

using BoundedMemory = ArchiveTest;

// Large enough that a member held whole would show (the programs themselves take a few MiB).
constexpr uint64_t member_size = 200ull << 20;
constexpr long most_kib = 64 * 1024;

void make_bomb(const fs::path& io_dir, const fs::path& dir, const std::string& kind, const std::string& archive) {
    const std::string script = std::string(ZEB_SOURCE_DIR) + "/tests/archivers/fixtures/make_bomb.py";
    ASSERT_EQ(run_in(io_dir, dir, {"python3", script, kind, std::to_string(member_size), "zero.bin", archive}).status, 0);
    ASSERT_LT(fs::file_size(dir / archive), 1u << 20);
}

// What is in dir besides the programs and archives named.
std::vector<std::string> left_in(const fs::path& dir, const std::vector<std::string>& known) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename();
        if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
    }
    return names;
}

struct Program {
    const char* what;
    std::vector<std::string> words;
    bool writes;  // extracts zero.bin into the directory
};

TEST_F(BoundedMemory, EveryReaderDecodesInPiecesAndAFullDiskLeavesNothing) {
    make_bomb(root_, dir_, "lzh", "BOMB_.LZH");
    make_bomb(root_, dir_, "zip", "BOMB_.ZIP");
    ASSERT_EQ(run({tool("lharc"), "s", "/x", "BOMB_.LZH"}).status, 0);
    fs::rename(dir_ / "BOMB_.EXE", dir_ / "LZH.EXE");
    const Outcome zip = run({tool("zip2exe"), "-j", "BOMB_.ZIP"});
    ASSERT_EQ(zip.status, 0) << zip.err;
    fs::rename(dir_ / "BOMB_.EXE", dir_ / "ZIP.EXE");
    const std::vector<std::string> known = {"BOMB_.LZH", "BOMB_.ZIP", "LZH.EXE", "ZIP.EXE"};
    const std::vector<Program> programs = {
        {"lharc t", {tool("lharc"), "t", "BOMB_.LZH"}, false},
        {"lharc e", {tool("lharc"), "e", "BOMB_.LZH"}, true},
        {"the LZH self-extracting program", {"./LZH.EXE"}, true},
        {"the ZIP self-extracting program", {"./ZIP.EXE"}, true},
    };
    for (const Program& p : programs) {
        long peak_kib = 0;
        const Outcome r = run_limited(root_, dir_, p.words, "", 0, &peak_kib);
        EXPECT_EQ(r.status, 0) << p.what << ": " << r.err;
        EXPECT_LT(peak_kib, most_kib) << p.what;
        if (p.writes) {
            EXPECT_EQ(fs::file_size(dir_ / "zero.bin"), member_size) << p.what;
            fs::remove(dir_ / "zero.bin");
        }
        EXPECT_EQ(left_in(dir_, known), std::vector<std::string>{}) << p.what;
    }
    // Room for 1 MiB only: the write fails, the member's temporary file goes, and the line says why.
    for (const Program& p : programs) {
        if (!p.writes) continue;
        long peak_kib = 0;
        const Outcome r = run_limited(root_, dir_, p.words, "", 1 << 20, &peak_kib);
        EXPECT_EQ(r.status, 1) << p.what;
        EXPECT_NE(r.err.find("zero.bin: cannot write: File too large"), std::string::npos) << p.what << ": " << r.err;
        EXPECT_EQ(count_of(r.err, "\n"), 1u) << p.what << ": " << r.err;
        EXPECT_EQ(left_in(dir_, known), std::vector<std::string>{}) << p.what;
    }
}

}  // namespace
}  // namespace archive_test
