// Archives from other systems' LHA programs, written here header byte by header byte with the
// features that mattered: what lhasa extracts, lharc e and the self-extracting program extract to
// the same bytes; a member either cannot extract is left out, named, and the others still come.
#include "archivers/archive_fixture.h"
#include "archivers/lzh_headers.h"

#include <time.h>

#include <map>

namespace archive_test {
namespace {

using OtherSystems = ArchiveTest;

std::string text(size_t size, char seed = 'a') {
    std::string out;
    for (size_t i = 0; out.size() < size; ++i) out += std::string("line ") + char(seed + i % 20) + " of the file\n";
    return out.substr(0, size);
}

// The stub followed by the archive, as lharc s writes it but without its checks.
void make_program(const fs::path& path, const std::string& archive) {
    write_all(path, read_all(tool("lharc_sfx")) + archive);
    fs::permissions(path, fs::perms(0755));
}

// The files in dir, by name, with their bytes (a long file's shown by its size and a hash, so that
// a failure stays readable).
std::string digest(const std::string& bytes) {
    if (bytes.size() <= 40) return bytes;
    return std::to_string(bytes.size()) + " bytes, hash " + std::to_string(std::hash<std::string>{}(bytes));
}
std::map<std::string, std::string> files_in(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = digest(read_all(entry.path()));
    return files;
}
std::map<std::string, std::string> digests(const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> out;
    for (const auto& [name, bytes] : files) out[name] = digest(bytes);
    return out;
}

// MacBinary: the name, the two fork sizes and the dates (big-endian; the dates in seconds from 1904,
// local time, the member's own, which lhasa checks before it unwraps), the forks each padded to
// 128 bytes.
std::string mac_binary(const std::string& name, const std::string& data_fork, const std::string& resource_fork) {
    std::string head(128, '\0');
    head[1] = static_cast<char>(name.size());
    head.replace(2, name.size(), name);
    head.replace(65, 8, "TEXTttxt");
    const time_t moment = 1700000000;  // the time lzh_headers.h gives every member
    tm local{};
    localtime_r(&moment, &local);
    const uint32_t mac_time = static_cast<uint32_t>(moment + local.tm_gmtoff + 2082844800);
    for (int i = 0; i < 4; ++i) {
        head[83 + i] = static_cast<char>(data_fork.size() >> (24 - 8 * i));
        head[87 + i] = static_cast<char>(resource_fork.size() >> (24 - 8 * i));
        head[91 + i] = head[95 + i] = static_cast<char>(mac_time >> (24 - 8 * i));
    }
    auto padded = [](std::string fork) { return fork + std::string((128 - fork.size() % 128) % 128, '\0'); };
    return head + padded(data_fork) + padded(resource_fork);
}

struct Case {
    const char* what;
    std::vector<RawMember> members;
    std::map<std::string, std::string> files;  // what lhasa, lharc e and the stub all give
};

// Each archive: lhasa's files (flat: these hold no directory), lharc t, lharc e and the stub.
TEST_F(OtherSystems, EveryReaderGivesWhatLhasaGives) {
    const std::string fork = text(5000, 'd'), comment = "This is a comment on the file.";
    const std::vector<Case> cases = {
        // MacLHA keeps a file as MacBinary; readers give its data fork. Its CRC is the whole's.
        // A file with a resource fork is kept whole.
        {"MacLHA, level 1, -lh5-", {{1, "-lh5-", "gpl-2", "", 'm', mac_binary("gpl-2", fork, "")}}, {{"gpl-2", fork}}},
        {"MacLHA, a resource fork", {{1, "-lh5-", "gpl-2", "", 'm', mac_binary("gpl-2", fork, "rsrc")}},
         {{"gpl-2", mac_binary("gpl-2", fork, "rsrc")}}},
        {"MacLHA, level 2, -lh0-", {{2, "-lh0-", "gpl-2.gz", "", 'm', mac_binary("gpl-2.gz", fork, "")}},
         {{"gpl-2.gz", fork}}},
        // Amiga and MorphOS LHA put a file's comment after a NUL in its name.
        {"MorphOS, level 0, a comment", {{0, "-lh0-", "metadata.txt" + std::string(1, '\0') + comment, "", 'A', "data\n"}},
         {{"metadata.txt", "data\n"}}},
        {"MorphOS, level 1, a comment", {{1, "-lh5-", "metadata.txt" + std::string(1, '\0') + comment, "", 'A', fork}},
         {{"metadata.txt", fork}}},
        // Level 3 headers (4-byte sizes), and OS-9/68k's level 2 header size two bytes short.
        {"level 3", {{3, "-lh5-", "Long Filename.txt", "", 'M', fork}, {3, "-lh0-", "two.txt", "", 'M', "two\n"}},
         {{"Long Filename.txt", fork}, {"two.txt", "two\n"}}},
        {"OS-9/68k, level 2", {[] { RawMember m{2, "-lh5-", "gpl-2", "", 'K', ""}; m.short_header_size = true; return m; }()},
         {{"gpl-2", ""}}},
    };
    for (const Case& c : cases) {
        Case fixed = c;
        // The OS-9 member's data: set here, the brace form above keeps the other fields' order.
        if (fixed.members[0].short_header_size) fixed.members[0].data = fork, fixed.files["gpl-2"] = fork;
        const std::string archive = raw_archive(fixed.members);
        write("CASE.LZH", archive);
        for (const char* d : {"by_lhasa", "by_lharc", "by_stub"}) fs::remove_all(dir_ / d), make_dir(d);
        const Outcome lhasa = run({"lhasa", "xqw=by_lhasa", "CASE.LZH"});
        EXPECT_EQ(lhasa.status, 0) << c.what << ": " << lhasa.err;
        EXPECT_EQ(files_in(dir_ / "by_lhasa"), digests(fixed.files)) << c.what;
        const Outcome tested = run({tool("lharc"), "t", "CASE.LZH"});
        EXPECT_EQ(tested.status, 0) << c.what << ": " << tested.out << tested.err;
        const Outcome extracted = run({tool("lharc"), "e", "CASE.LZH", "by_lharc"});
        EXPECT_EQ(extracted.status, 0) << c.what << ": " << extracted.err;
        EXPECT_EQ(files_in(dir_ / "by_lharc"), digests(fixed.files)) << c.what << ": " << extracted.out;
        make_program(dir_ / "by_stub/CASE.EXE", archive);
        const Outcome stub = run_in(root_, dir_ / "by_stub", {"./CASE.EXE"});
        EXPECT_EQ(stub.status, 0) << c.what << ": " << stub.err;
        fs::remove(dir_ / "by_stub/CASE.EXE");
        EXPECT_EQ(files_in(dir_ / "by_stub"), digests(fixed.files)) << c.what << ": " << stub.out;
    }
}

// An Amiga LHA wrote a directory as an empty -lh0- file with no name, its path in the directory
// extension; the members after it are read on.
TEST_F(OtherSystems, ADirectoryWrittenAsAnEmptyFileIsPassedOver) {
    const std::string archive = raw_archive({
        {1, "-lh0-", "00_File.txt", "MainDir\xFF", 'A', "first\n"},
        {1, "-lh0-", "", "MainDir\xFF" "02_EmptyDir\xFF", 'A', ""},
        {1, "-lh0-", "04_File.txt", "", 'A', "after\n"},
    });
    write("DIRS.LZH", archive);
    const Outcome tested = run({tool("lharc"), "t", "DIRS.LZH"});
    EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
    EXPECT_NE(tested.out.find("3 files tested, all OK"), std::string::npos) << tested.out;
    make_dir("out");
    const Outcome extracted = run({tool("lharc"), "e", "DIRS.LZH", "out"});
    // The file in a folder is refused by name, the directory passed over, the last one extracted.
    EXPECT_EQ(extracted.status, 1);
    EXPECT_NE(extracted.out.find("Skipped MainDir/02_EmptyDir/ (a directory entry)"), std::string::npos) << extracted.out;
    EXPECT_EQ(extracted.err, "lharc: MainDir/00_File.txt: refused, the name is not a plain file name, not extracted\n");
    EXPECT_EQ(files_in(dir_ / "out"), (std::map<std::string, std::string>{{"04_File.txt", "after\n"}}));
}

// A member of a method the stub does not decode: it says so in its place, extracts the members
// after it, and ends naming it, with status 1. lharc s will not make such a program.
TEST_F(OtherSystems, TheStubGoesOnPastAMemberItCannotDecode) {
    const std::string archive = raw_archive({
        {1, "-lh5-", "first.txt", "", 'M', text(3000)},
        {1, "-lh6-", "middle.dat", "", 'M', "not really -lh6- data"},
        {2, "-lh0-", "last.txt", "", 'U', "last\n"},
    });
    const fs::path player = make_dir("player");
    make_program(player / "GAME_.EXE", archive);
    const Outcome stub = run_in(root_, player, {"./GAME_.EXE"});
    EXPECT_EQ(stub.status, 1);
    EXPECT_NE(stub.out.find("Not extracted middle.dat: method -lh6- is not supported\n"), std::string::npos) << stub.out;
    EXPECT_NE(stub.out.find("2 files extracted, 1 not extracted\n"), std::string::npos) << stub.out;
    EXPECT_EQ(stub.err, "./GAME_.EXE: middle.dat: method -lh6- is not supported, not extracted\n");
    EXPECT_EQ(read_all(player / "first.txt"), text(3000));
    EXPECT_EQ(read_all(player / "last.txt"), "last\n");
    EXPECT_FALSE(fs::exists(player / "middle.dat"));

    write("GAME_.LZH", archive);
    const Outcome made = run({tool("lharc"), "s", "/x", "GAME_.LZH"});
    EXPECT_EQ(made.status, 1);
    EXPECT_EQ(made.err, "lharc: GAME_.LZH: no self-extracting program made: middle.dat: packed with -lh6-, which the "
                        "self-extracting program cannot unpack\n");
    EXPECT_FALSE(fs::exists(dir_ / "GAME_.EXE"));
}

// lharc s makes no program that could not work: one of names the stub refuses, one of a damaged
// member, or one around what is already a self-extracting program (ours, or another system's).
TEST_F(OtherSystems, LharcSRefusesAProgramThatCouldNotWork) {
    write("a.txt", text(2000));
    ASSERT_EQ(run({tool("lharc"), "a", "GOOD_.LZH", "a.txt"}).status, 0);
    ASSERT_EQ(run({tool("lharc"), "s", "/x", "GOOD_.LZH"}).status, 0);
    std::string damaged = read("GOOD_.LZH");
    damaged[damaged.size() - 20] ^= 0x55;
    struct Refusal {
        std::string archive;
        std::string why;
    };
    const std::vector<Refusal> refusals = {
        {raw_archive({{1, "-lh0-", "ok.txt", "", 'U', "ok"}, {1, "-lh0-", "f.txt", "sub\xFF", 'U', "in a folder"}}),
         "no self-extracting program made: sub/f.txt: not a plain file name"},
        {damaged, "no self-extracting program made: a.txt: "},
        {read("GOOD_.EXE"), "is already a self-extracting program"},
        {"MZ" + std::string(2000, '\x90') + read("GOOD_.LZH"), "is already a self-extracting program"},
    };
    for (const Refusal& r : refusals) {
        write("X_.LZH", r.archive);
        fs::remove(dir_ / "X_.EXE");
        const Outcome made = run({tool("lharc"), "s", "/x", "X_.LZH"});
        EXPECT_EQ(made.status, 1) << r.why;
        EXPECT_EQ(made.err.rfind("lharc: X_.LZH: " + r.why, 0), 0u) << made.err;
        EXPECT_FALSE(fs::exists(dir_ / "X_.EXE")) << r.why;
    }
}

// Names are shown as the data-file reports show them: a newline or an escape as \xNN, never raw.
TEST_F(OtherSystems, NamesAreShownEscaped) {
    const std::string line = "two\nlines.txt", escape = "red\x1b[31m.txt";
    write("ODD.LZH", raw_archive({{1, "-lh0-", line, "", 'U', "1"}, {1, "-lh0-", escape, "", 'U', "2"},
                                  {1, "-lh0-", "../up.txt", "", 'U', "3"}}));
    make_dir("out");
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"l", "ODD.LZH"}, {"t", "ODD.LZH"}, {"e", "ODD.LZH", "out"}}) {
        std::vector<std::string> command = {tool("lharc")};
        command.insert(command.end(), words.begin(), words.end());
        const Outcome r = run(command);
        EXPECT_NE(r.out.find("two\\x0Alines.txt"), std::string::npos) << words[0] << ": " << r.out;
        EXPECT_NE(r.out.find("red\\x1B[31m.txt"), std::string::npos) << words[0] << ": " << r.out;
        EXPECT_EQ((r.out + r.err).find('\x1b'), std::string::npos) << words[0];
        EXPECT_EQ(count_of(r.err, "\n"), words[0] == "e" ? 1u : 0u) << words[0] << ": " << r.err;
    }
    // The files themselves keep their names byte for byte.
    EXPECT_EQ(read("out/" + line), "1");
    EXPECT_EQ(read("out/" + escape), "2");
}

// Two members whose names differ only in case are one file, as lharc a sees them: the later one
// takes the earlier one's place, and the line says so.
TEST_F(OtherSystems, NamesThatDifferOnlyInCaseAreOneFile) {
    write("CASE.LZH", raw_archive({{1, "-lh0-", "Game.CFG", "", 'U', "first"}, {1, "-lh0-", "GAME.CFG", "", 'U', "second"}}));
    make_dir("out");
    const Outcome yes = run({tool("lharc"), "e", "-y", "CASE.LZH", "out"});
    EXPECT_EQ(yes.status, 0) << yes.err;
    EXPECT_NE(yes.out.find("in place of Game.CFG (the names differ only in case: the later one wins)"), std::string::npos)
        << yes.out;
    EXPECT_EQ(files_in(dir_ / "out"), (std::map<std::string, std::string>{{"Game.CFG", "second"}}));
    // Asked, a no keeps the first.
    fs::remove_all(dir_ / "out");
    make_dir("out");
    const Outcome no = run({tool("lharc"), "e", "CASE.LZH", "out"}, "n\n");
    EXPECT_NE(no.out.find("Skipped GAME.CFG (Game.CFG kept: the names differ only in case)"), std::string::npos) << no.out;
    EXPECT_EQ(files_in(dir_ / "out"), (std::map<std::string, std::string>{{"Game.CFG", "first"}}));
}

}  // namespace
}  // namespace archive_test
