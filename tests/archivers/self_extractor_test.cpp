// The self-extracting programs: lharc s and zip2exe, each run by path in an empty directory,
// give back the same bytes and run bits; the LZH one asks before replacing a file (the ZIP one's
// questions and refusals are in zip_self_extractor_test.cpp).
#include "archivers/archive_fixture.h"

namespace archive_test {
namespace {

using SelfExtractor = ArchiveTest;

const std::string program_bytes = "#!/bin/sh\necho the game runs\n" + std::string(5000, '#') + "\n";
const std::string config_bytes = "0,\"\"\r\n0,\"\"\r\n\"SoundBlaster\"\r\n20\r\n";
const std::string wave_name = "wave.\xFF\xFF\xFF";
const std::string wave_bytes = "wave file: " + std::string(300, '\x07') + "end";

void expect_game_files(const fs::path& dir) {
    EXPECT_EQ(read_all(dir / "GAME.exe"), program_bytes);
    EXPECT_EQ(mode_of(dir / "GAME.exe"), 0755u);
    EXPECT_EQ(read_all(dir / "Game.CFG"), config_bytes);
    EXPECT_EQ(mode_of(dir / "Game.CFG"), 0644u);
    EXPECT_EQ(read_all(dir / wave_name), wave_bytes);
}

TEST_F(SelfExtractor, LharcProgramExtractsEverythingHereAndAsksBeforeReplacing) {
    write("GAME.exe", program_bytes, 0755);
    write("Game.CFG", config_bytes);
    write(wave_name, wave_bytes);
    // As the packer adds them: one command a file, names typed in another case.
    for (const std::string& file : std::vector<std::string>{"GAME.exe", "game.cfg", wave_name})
        ASSERT_EQ(run({tool("lharc"), "a", "GAME_.LZH", file}).status, 0) << file;
    const Outcome made = run({tool("lharc"), "s", "/x", "GAME_.LZH"});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(mode_of(dir_ / "GAME_.EXE"), 0755u);
    // Our own lister finds the archive behind the stub.
    EXPECT_NE(run({tool("lharc"), "l", "GAME_.EXE"}).out.find("3 files"), std::string::npos);

    const fs::path player = make_dir("player");
    fs::copy_file(dir_ / "GAME_.EXE", player / "GAME_.EXE");
    fs::permissions(player / "GAME_.EXE", fs::perms(0755));
    const Outcome first = run_in(root_, player, {"./GAME_.EXE"});
    ASSERT_EQ(first.status, 0) << first.err;
    expect_game_files(player);
    EXPECT_EQ(count_of(first.out, "Extracted "), 3u) << first.out;
    EXPECT_NE(first.out.find("3 files extracted"), std::string::npos) << first.out;

    // Again over the files: no to the first, yes to the others, after the player changed two.
    write_all(player / "GAME.exe", "changed");
    write_all(player / "Game.CFG", "changed too");
    const Outcome second = run_in(root_, player, {"./GAME_.EXE"}, "n\ny\nY\n");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_NE(second.out.find("Overwrite GAME.exe (Y/N)? "), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("Overwrite Game.CFG (Y/N)? "), std::string::npos) << second.out;
    EXPECT_EQ(read_all(player / "GAME.exe"), "changed");
    EXPECT_EQ(read_all(player / "Game.CFG"), config_bytes);
    EXPECT_NE(second.out.find("2 files extracted, 1 skipped"), std::string::npos) << second.out;
    // No answers at all is no; -y answers yes without asking.
    EXPECT_NE(run_in(root_, player, {"./GAME_.EXE"}).out.find("0 files extracted, 3 skipped"), std::string::npos);
    const Outcome forced = run_in(root_, player, {"./GAME_.EXE", "-y"});
    EXPECT_EQ(forced.out.find("Overwrite"), std::string::npos) << forced.out;
    expect_game_files(player);
}

// Both stubs carry what they decode with (our -lh5- decoder, zlib) and the C++ library: a player's
// machine needs none of them, only the C library (and, in a sanitizer build, the sanitizers' own).
TEST_F(SelfExtractor, StubsNeedNoLibraryOfTheKit) {
    for (const char* stub : {"lharc_sfx", "zip_sfx"}) {
        const Outcome dynamic = run({"readelf", "-d", tool(stub)});
        ASSERT_EQ(dynamic.status, 0) << stub;
        std::istringstream lines(dynamic.out);
        std::string line;
        int needed = 0;
        while (std::getline(lines, line)) {
            if (line.find("(NEEDED)") == std::string::npos) continue;
            ++needed;
            for (const char* library : {"lhasa", "libz", "stdc++", "gcc_s", "SDL"})
                EXPECT_EQ(line.find(library), std::string::npos) << stub << ": " << line;
        }
        EXPECT_GE(needed, 1) << stub;
    }
}

TEST_F(SelfExtractor, ZipPairAddsReplacesAndMakesAProgram) {
    write("GAME.exe", "an older program", 0755);
    write("Game.CFG", config_bytes);
    write(wave_name, wave_bytes);
    ASSERT_EQ(run({tool("pkzip"), "-ex", "GAME_.ZIP", "GAME.exe"}).status, 0);
    write("GAME.exe", program_bytes, 0755);
    for (const std::string& file : std::vector<std::string>{"GAME.exe", "game.cfg", wave_name})
        ASSERT_EQ(run({tool("pkzip"), "-ex", "GAME_.ZIP", file}).status, 0) << file;
    // A member stored as game.exe is replaced by GAME.exe, not kept beside it.
    write("game.EXE", program_bytes, 0755);
    ASSERT_EQ(run({tool("pkzip"), "-ex", "GAME_.ZIP", "game.EXE"}).status, 0);
    const Outcome names = run({"unzip", "-Z1", "GAME_.ZIP"});
    EXPECT_EQ(names.out, "Game.CFG\n" + wave_name + "\ngame.EXE\n");
    fs::remove(dir_ / "game.EXE");
    ASSERT_EQ(run({tool("pkzip"), "-ex", "GAME_.ZIP", "GAME.exe"}).status, 0);
    const Outcome check = run({"unzip", "-t", "GAME_.ZIP"});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("No errors detected"), std::string::npos);

    const Outcome made = run({tool("zip2exe"), "-j", "GAME_.ZIP"});
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    EXPECT_EQ(mode_of(dir_ / "GAME_.EXE"), 0755u);
    EXPECT_EQ(run({"unzip", "-t", "GAME_.EXE"}).status, 0);
    const fs::path player = make_dir("player");
    fs::copy_file(dir_ / "GAME_.EXE", player / "GAME_.EXE");
    fs::permissions(player / "GAME_.EXE", fs::perms(0755));
    const Outcome extracted = run_in(root_, player, {"./GAME_.EXE"});
    ASSERT_EQ(extracted.status, 0) << extracted.out << extracted.err;
    expect_game_files(player);

    const Outcome other = run({tool("pkzip"), "-a", "GAME_.ZIP", "GAME.exe"});
    EXPECT_EQ(other.status, 1);
    EXPECT_NE(other.err.find("not supported"), std::string::npos) << other.err;
    EXPECT_EQ(run({tool("pkzip"), "-ex", "GAME_.ZIP", "missing.txt"}).status, 1);
    EXPECT_EQ(run({tool("zip2exe"), "-j", "NONE.ZIP"}).status, 1);
}

}  // namespace
}  // namespace archive_test
