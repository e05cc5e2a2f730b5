// The ZIP self-extracting program: our stub in front of an archive that pkzip made, run by path in
// an empty directory. Names come out byte for byte (the wave file's 0xFF bytes, which Info-ZIP's
// unzip drops), with their run bits; it asks before replacing a file, and what it cannot extract
// safely it refuses with one line and status 1, leaving nothing of that member behind.
#include <algorithm>

#include "archivers/archive_fixture.h"

namespace archive_test {
namespace {

struct Member {
    std::string name;
    std::string bytes;
    unsigned mode;
    std::string method;  // as unzip -v shows it: zip stores what would not shrink
};

std::string noise(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = char(state >> 23);
    }
    return bytes;
}

const std::vector<Member> game_members = {
    {"GAME.exe", "#!/bin/sh\necho the game runs\n" + std::string(5000, '#') + "\n", 0755, "Defl:X"},
    {"wave.\xFF\xFF\xFF", "waves: " + std::string(400, '\x03') + std::string(40, '\xFF'), 0644, "Defl:X"},
    {"empty.dat", "", 0644, "Stored"},
    {"noise.bin", noise(4000), 0644, "Stored"},
    {"story.txt", [] {
         std::string text;
         for (int i = 0; i < 200; ++i) text += "Line " + std::to_string(i) + " of the story.\r\n";
         return text;
     }(), 0600, "Defl:X"},
};

class ZipSelfExtractor : public ArchiveTest {
protected:
    // GAME_.EXE as the packer makes it: one pkzip -ex a file, then zip2exe -j.
    void make_game_program() {
        for (const Member& member : game_members) {
            write(member.name, member.bytes, member.mode);
            ASSERT_EQ(run({tool("pkzip"), "-ex", "GAME_.ZIP", member.name}).status, 0) << member.name;
        }
        const Outcome made = run({tool("zip2exe"), "-j", "GAME_.ZIP"});
        ASSERT_EQ(made.status, 0) << made.out << made.err;
        EXPECT_EQ(mode_of(dir_ / "GAME_.EXE"), 0755u);
    }
    // A player's empty directory holding a copy of the program.
    fs::path hand_out(const std::string& program) {
        const fs::path player = make_dir("player");
        fs::copy_file(dir_ / program, player / program);
        fs::permissions(player / program, fs::perms(0755));
        return player;
    }
    static std::vector<std::string> files_in(const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ZipSelfExtractor, GivesBackEveryFileByteForByteWithItsRunBit) {
    make_game_program();
    // The fixture holds both methods; ZIP readers take the program for the archive.
    const Outcome listing = run({"unzip", "-v", "GAME_.EXE"});
    ASSERT_EQ(listing.status, 0) << listing.out << listing.err;
    for (const Member& member : game_members) {
        const size_t at = listing.out.find("  " + member.name + "\n");
        ASSERT_NE(at, std::string::npos) << member.name << " in " << listing.out;
        const size_t line = listing.out.rfind('\n', at) + 1;
        EXPECT_NE(listing.out.substr(line, at - line).find(member.method), std::string::npos) << member.name;
    }
    const Outcome tested = run({"unzip", "-t", "GAME_.EXE"});
    EXPECT_EQ(tested.status, 0) << tested.out;
    EXPECT_NE(tested.out.find("No errors detected"), std::string::npos) << tested.out;
    const Outcome seven = run({"7zz", "t", "GAME_.EXE"});
    EXPECT_EQ(seven.status, 0) << seven.out;
    EXPECT_NE(seven.out.find("Everything is Ok"), std::string::npos) << seven.out;
    EXPECT_NE(seven.out.find("Files: 5"), std::string::npos) << seven.out;

    const fs::path player = hand_out("GAME_.EXE");
    const Outcome unpacked = run_in(root_, player, {"./GAME_.EXE"});
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    EXPECT_EQ(unpacked.err, "");
    std::vector<std::string> expected{"GAME_.EXE"};
    for (const Member& member : game_members) {
        EXPECT_EQ(read_all(player / member.name), member.bytes) << member.name;
        EXPECT_EQ(mode_of(player / member.name), member.mode) << member.name;
        // Names are shown escaped: the wave file as wave.\xFF\xFF\xFF.
        EXPECT_NE(unpacked.out.find("Extracted " + platform::shown_text(member.name) + " "), std::string::npos)
            << unpacked.out;
        expected.push_back(member.name);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files_in(player), expected) << "no other file, no temporary left";
    EXPECT_NE(unpacked.out.find("5 files extracted\n"), std::string::npos) << unpacked.out;
    // The game program runs where it was unpacked.
    EXPECT_EQ(run_in(root_, player, {"./GAME.exe"}).out, "the game runs\n");
}

TEST_F(ZipSelfExtractor, AsksBeforeReplacingAFile) {
    make_game_program();
    const fs::path player = hand_out("GAME_.EXE");
    ASSERT_EQ(run_in(root_, player, {"./GAME_.EXE"}).status, 0);
    write_all(player / "GAME.exe", "changed");
    write_all(player / "story.txt", "changed too");
    // No to the first question (GAME.exe), yes to the four others.
    const Outcome asked = run_in(root_, player, {"./GAME_.EXE"}, "n\ny\nY\n y\nyes\n");
    ASSERT_EQ(asked.status, 0) << asked.err;
    for (const Member& member : game_members)
        EXPECT_NE(asked.out.find("Overwrite " + platform::shown_text(member.name) + " (Y/N)? "), std::string::npos)
            << asked.out;
    EXPECT_EQ(read_all(player / "GAME.exe"), "changed");
    EXPECT_EQ(read_all(player / "story.txt"), game_members[4].bytes);
    EXPECT_NE(asked.out.find("Skipped GAME.exe\n"), std::string::npos) << asked.out;
    EXPECT_NE(asked.out.find("4 files extracted, 1 skipped\n"), std::string::npos) << asked.out;
    // No answer at all is no; -y replaces without asking.
    EXPECT_NE(run_in(root_, player, {"./GAME_.EXE"}).out.find("0 files extracted, 5 skipped"), std::string::npos);
    const Outcome forced = run_in(root_, player, {"./GAME_.EXE", "-y"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(forced.out.find("Overwrite"), std::string::npos) << forced.out;
    EXPECT_EQ(read_all(player / "GAME.exe"), game_members[0].bytes);
    EXPECT_EQ(mode_of(player / "GAME.exe"), 0755u);
}

// What the packer hands zip2exe: a path from the root, a game name that starts with "-" (a
// dosname.dat written by hand), and an empty archive, which is refused with nothing left. Info-ZIP's
// line about the offsets it corrects (the stub's doing) is not shown.
TEST_F(ZipSelfExtractor, Zip2exeTakesWhatThePackerGivesIt) {
    write("a.txt", "a file\n");
    for (const std::string archive : {"-ACE_.ZIP", "ABS_.ZIP"}) {
        ASSERT_EQ(run({tool("pkzip"), "-ex", archive, "a.txt"}).status, 0) << archive;
        const std::string given = archive == "ABS_.ZIP" ? (dir_ / archive).string() : archive;
        const Outcome made = run({tool("zip2exe"), "-j", given});
        EXPECT_EQ(made.status, 0) << archive << ": " << made.err;
        const std::string program = archive.substr(0, archive.size() - 4) + ".EXE";
        EXPECT_EQ(made.out.find("offsets appear off"), std::string::npos) << made.out;
        EXPECT_NE(made.out.find(program + " made"), std::string::npos) << made.out;
        const fs::path player = hand_out(program);
        EXPECT_EQ(run_in(root_, player, {"./" + program}).status, 0) << program;
        EXPECT_EQ(read_all(player / "a.txt"), "a file\n") << program;
        fs::remove_all(player);
    }
    // An empty archive: 22 bytes of end record.
    write("EMPTY_.ZIP", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    const Outcome empty = run({tool("zip2exe"), "-j", "EMPTY_.ZIP"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "zip2exe: EMPTY_.ZIP: holds no files\n");
    EXPECT_FALSE(fs::exists(dir_ / "EMPTY_.EXE"));
}

enum class Fault { damaged_crc, parent_name, nul_name, encrypted, zip64 };

struct RefusalCase {
    const char* label;
    Fault fault;
    const char* message;  // a piece of the one line on standard error
};

const RefusalCase refusal_cases[] = {
    {"damaged_crc", Fault::damaged_crc, "noise.bin: CRC error, not extracted"},
    {"parent_name", Fault::parent_name, "../x: refused, the name is not a plain file name"},
    // Shown escaped, as the data-file reports show a name: not cut at the NUL.
    {"nul_name", Fault::nul_name, "a\\x00_x: refused, the name is not a plain file name"},
    {"encrypted", Fault::encrypted, "noise.bin: encryption is not supported"},
    {"zip64", Fault::zip64, "a ZIP64 archive, not supported"},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.label; }

class ZipSelfExtractorRefuses : public ZipSelfExtractor, public ::testing::WithParamInterface<RefusalCase> {};

void patch_all(std::string& bytes, const std::string& from, const std::string& to) {
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
}

TEST_P(ZipSelfExtractorRefuses, WithOneLineAndNothingLeftOfTheMember) {
    const RefusalCase& c = GetParam();
    const std::string data = noise(3000);
    write("noise.bin", data);
    write("ab_x", "the x file\n");
    std::string program;
    switch (c.fault) {
    case Fault::damaged_crc:
    case Fault::parent_name:
    case Fault::nul_name: {
        const std::string member = c.fault == Fault::damaged_crc ? "noise.bin" : "ab_x";
        ASSERT_EQ(run({tool("pkzip"), "-ex", "F.ZIP", member}).status, 0);
        ASSERT_EQ(run({tool("zip2exe"), "-j", "F.ZIP"}).status, 0);
        program = read("F.EXE");
        // A byte of the stored data changed, or the stored name (local and central) made "../x".
        if (c.fault == Fault::damaged_crc) program[program.find(data) + 1000] ^= 0x20;
        else patch_all(program, "ab_x", c.fault == Fault::parent_name ? "../x" : std::string("a\0_x", 4));
        break;
    }
    case Fault::encrypted:
    case Fault::zip64: {
        const std::string option = c.fault == Fault::encrypted ? "-P" : "-fz";
        std::vector<std::string> words{"zip", "-q", option};
        if (c.fault == Fault::encrypted) words.push_back("secret");
        for (const char* word : {"F.ZIP", "noise.bin"}) words.push_back(word);
        ASSERT_EQ(run(words).status, 0);
        // zip2exe will not make a program of it; put the stub in front by hand.
        const Outcome refused = run({tool("zip2exe"), "-j", "F.ZIP"});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(dir_ / "F.EXE"));
        program = read_all(tool("zip_sfx")) + read("F.ZIP");
        break;
    }
    }
    write("F.EXE", program, 0755);
    const fs::path player = hand_out("F.EXE");
    const Outcome run = run_in(root_, player, {"./F.EXE", "-y"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(count_of(run.err, "\n"), 1u) << run.err;
    EXPECT_EQ(files_in(player), std::vector<std::string>{"F.EXE"});
    EXPECT_FALSE(fs::exists(dir_ / "x"));
}

INSTANTIATE_TEST_SUITE_P(Faults, ZipSelfExtractorRefuses, ::testing::ValuesIn(refusal_cases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace archive_test
