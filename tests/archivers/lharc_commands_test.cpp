// lharc's commands on good and bad archives: replacing members, catching damage, refusing names
// that would write outside the extraction directory, and the errors a person can make.
#include "archivers/archive_fixture.h"
#include "archivers/lharc/lzh_member.h"

namespace archive_test {
namespace {

using Lharc = ArchiveTest;

// An archive written straight from members, for names and bytes lharc a would never write.
std::string archive_of(const std::vector<archive::LzhMember>& members) {
    std::string bytes;
    for (const archive::LzhMember& member : members) {
        const std::vector<uint8_t> raw = archive::member_bytes(member);
        bytes.append(raw.begin(), raw.end());
    }
    return bytes + '\0';
}

archive::LzhMember member(const std::string& name, const std::string& text) {
    return archive::pack_member(name, std::vector<uint8_t>(text.begin(), text.end()), 1700000000, 0644);
}

TEST_F(Lharc, AddingAMemberOfTheSameNameReplacesItWhereItStood) {
    write("a.txt", "first version of a, first version of a");
    write("b.txt", "b stays as it was");
    ASSERT_EQ(run({tool("lharc"), "a", "GAME_.LZH", "a.txt", "b.txt"}).status, 0);
    write("a.txt", "second version");
    // Names are matched without regard to case: the file as typed, the member as stored.
    const Outcome again = run({tool("lharc"), "a", "game_.lzh", "A.TXT"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(fs::exists(dir_ / "game_.lzh"));
    const Outcome listing = run({"lhasa", "l", "GAME_.LZH"});
    EXPECT_EQ(count_of(listing.out, "a.txt"), 1u) << listing.out;
    EXPECT_NE(listing.out.find("2 files"), std::string::npos) << listing.out;
    EXPECT_LT(listing.out.find("a.txt"), listing.out.find("b.txt"));
    // A path from the root is a name like any other.
    EXPECT_NE(run({tool("lharc"), "l", (dir_ / "GAME_.LZH").string()}).out.find("2 files"), std::string::npos);
    make_dir("out");
    ASSERT_EQ(run({tool("lharc"), "e", "GAME_.LZH", "out"}).status, 0);
    EXPECT_EQ(read("out/a.txt"), "second version");
    EXPECT_EQ(read("out/b.txt"), "b stays as it was");
    EXPECT_EQ(run({"7zz", "t", "GAME_.LZH"}).status, 0);
    // Nothing but the archive and the two files is left in the directory.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(dir_)) entries += entry.path().filename() != "out";
    EXPECT_EQ(entries, 3);
}

TEST_F(Lharc, DamageIsCaughtAndNoDamagedFileIsLeft) {
    write("good.txt", "a file that stays good, a file that stays good");
    write("bad.txt", "this file's stored CRC will be wrong, this file's stored CRC will be wrong");
    ASSERT_EQ(run({tool("lharc"), "a", "D.LZH", "good.txt", "bad.txt"}).status, 0);
    std::string bytes = read("D.LZH");
    // The second header's CRC field (after the name), with its checksum kept right.
    const size_t header = bytes.find("bad.txt") - 22;
    const size_t crc_at = header + 22 + static_cast<uint8_t>(bytes[header + 21]);
    bytes[crc_at] ^= 0x55;
    unsigned sum = 0;
    for (size_t i = header + 2; i < header + 2 + static_cast<uint8_t>(bytes[header]); ++i) sum += static_cast<uint8_t>(bytes[i]);
    bytes[header + 1] = static_cast<char>(sum);
    write("D.LZH", bytes);

    const Outcome test = run({tool("lharc"), "t", "D.LZH"});
    EXPECT_EQ(test.status, 1);
    EXPECT_NE(test.out.find("bad.txt        CRC error"), std::string::npos) << test.out;
    EXPECT_NE(test.out.find("good.txt       OK"), std::string::npos) << test.out;
    EXPECT_EQ(count_of(test.err, "\n"), 1u) << test.err;
    make_dir("out");
    const Outcome extract = run({tool("lharc"), "e", "D.LZH", "out"});
    EXPECT_EQ(extract.status, 1);
    EXPECT_NE(extract.err.find("bad.txt: CRC error"), std::string::npos) << extract.err;
    EXPECT_TRUE(fs::exists(dir_ / "out/good.txt"));
    EXPECT_TRUE(fs::is_empty(dir_ / "out") == false && !fs::exists(dir_ / "out/bad.txt"));
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(dir_ / "out")) leftovers += entry.path().filename() != "good.txt";
    EXPECT_EQ(leftovers, 0);

    // Cut short, in the data or in a header, and with garbage in place of a header.
    for (size_t keep : {bytes.size() - 10, header + 10}) {
        write("CUT.LZH", bytes.substr(0, keep));
        const Outcome cut = run({tool("lharc"), "l", "CUT.LZH"});
        EXPECT_EQ(cut.status, 1) << keep;
        EXPECT_NE(cut.err.find("truncated"), std::string::npos) << keep << ": " << cut.err;
        // Nothing is added to an archive that is cut short: it stays as it was.
        const Outcome add = run({tool("lharc"), "a", "CUT.LZH", "good.txt"});
        EXPECT_EQ(add.status, 1) << keep;
        EXPECT_NE(add.err.find("truncated"), std::string::npos) << keep << ": " << add.err;
        EXPECT_EQ(read("CUT.LZH"), bytes.substr(0, keep));
    }
    write("JUNK.LZH", bytes.substr(0, header) + std::string(300, 'j'));
    EXPECT_NE(run({tool("lharc"), "t", "JUNK.LZH"}).err.find("damaged archive"), std::string::npos);
    write("NOTLZH.LZH", "plain text, no archive");
    EXPECT_NE(run({tool("lharc"), "l", "NOTLZH.LZH"}).err.find("not an LZH archive"), std::string::npos);
}

TEST_F(Lharc, NamesOutsideTheDirectoryAreRefused) {
    make_dir("deep/out");
    for (const std::string name : {"../x", "a/b", "a\\b", "/tmp/zeb-lharc-absolute", "C:x", ".."}) {
        write("BAD.LZH", archive_of({member("fine.txt", "fine"), member(name, "must not be written")}));
        const Outcome extract = run_in(root_, dir_ / "deep/out", {tool("lharc"), "e", "../../BAD.LZH"});
        EXPECT_EQ(extract.status, 1) << name;
        EXPECT_NE(extract.err.find(name + ": refused"), std::string::npos) << extract.err;
        EXPECT_EQ(count_of(extract.err, "\n"), 1u);
    }
    EXPECT_FALSE(fs::exists(dir_ / "deep/x"));
    EXPECT_FALSE(fs::exists(dir_ / "deep/out/a"));
    EXPECT_FALSE(fs::exists("/tmp/zeb-lharc-absolute"));
    // The members before the refused one were extracted; nothing else was.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir_ / "deep")) names.push_back(entry.path().filename());
    EXPECT_EQ(names, (std::vector<std::string>{"out", "fine.txt"}));
}

TEST_F(Lharc, MistakesGiveOneLineAndStatusOne) {
    write("here.txt", "here");
    struct Mistake {
        std::vector<std::string> words;
        std::string message;
    };
    const std::vector<Mistake> mistakes = {
        {{"a", "X.LZH", "here.txt", "missing.txt"}, "missing.txt: file not found"},
        {{"a", "nodir/X.LZH", "here.txt"}, "nodir/X.LZH: cannot write"},
        {{"l", "NONE.LZH"}, "NONE.LZH: archive not found"},
        {{"e", "X.LZH", "here.txt"}, "here.txt: no such directory"},
        {{"a", "/q", "X.LZH", "here.txt"}, "switch /q is not supported"},
    };
    for (const Mistake& m : mistakes) {
        std::vector<std::string> words = {tool("lharc")};
        words.insert(words.end(), m.words.begin(), m.words.end());
        const Outcome r = run(words);
        EXPECT_EQ(r.status, 1) << m.message;
        EXPECT_EQ(r.err.rfind("lharc: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(m.message), std::string::npos) << r.err;
        EXPECT_EQ(count_of(r.err, "\n"), 1u) << r.err;
    }
    // The missing file changed nothing: no archive was made.
    EXPECT_FALSE(fs::exists(dir_ / "X.LZH"));
}

}  // namespace
}  // namespace archive_test
