// The demo game packed by zebwrap with the kit's own archivers, each method and kind, and then
// handed to a player: the archive lists the 24 files in their order, unpacks (or unpacks itself) in
// an empty directory, and the game program found there plays the same title and menu as the game
// it was packed from, and ends normally without the kit's menu program beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_all;
using test_support::RunResult;

const std::string runner_file = "the\xFFgame.dat";

// The demo game's 24 packed files, in the order they go into the archive.
std::vector<std::string> demo_files() {
    std::vector<std::string> files{"VESPER.exe", "wave.\xFF\xFF\xFF", "game.cfg",    "zeb_t.dat", "zeb_i.dat",
                                   "zeb_m.dat",  "story.txt",        "victory.txt", "readme.txt", "ship.lst"};
    const std::vector<std::string> ships{"KESTREL", "GNAT", "WASP", "MANTIS", "TORTOISE", "NEEDLE", "LANTERN"};
    for (const std::string& ship : ships) files.push_back(ship + ".EBL");
    for (const std::string& ship : ships) files.push_back(ship + ".DEF");
    return files;
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Runs a command line of our own (no input from the test's data) and gives what it printed.
std::string output_of(const std::string& command) {
    std::string text;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    if (!pipe) return text;
    char buffer[4096];
    while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get())) text.append(buffer, got);
    return text;
}

// The member names of `unzip -l`: the rows between the two dashed lines, from the Name column on.
std::vector<std::string> zip_members(const fs::path& archive) {
    std::vector<std::string> names;
    const std::vector<std::string> lines = test_support::lines_of(output_of("unzip -l '" + archive.string() + "'"));
    size_t name_column = std::string::npos;
    int dashes = 0;
    for (const std::string& line : lines) {
        if (name_column == std::string::npos) {
            name_column = line.find("Name");
            continue;
        }
        if (line.rfind("---", 0) == 0) {
            ++dashes;
            continue;
        }
        if (dashes == 1 && line.size() > name_column) names.push_back(line.substr(name_column));
    }
    return names;
}

// The member names of lhasa's verbose listing `lha v`.
std::vector<std::string> lzh_members(const fs::path& archive) {
    std::vector<std::string> names;
    const std::vector<std::string> lines = test_support::lines_of(output_of("lha v '" + archive.string() + "'"));
    int dashes = 0;
    for (const std::string& line : lines) {
        if (line.rfind("---", 0) == 0) {
            ++dashes;
            continue;
        }
        if (dashes == 1 && !line.empty()) names.push_back(line.substr(line.rfind(' ') + 1));
    }
    return names;
}

// The title screen, and the menu after a key, then leaving by the menu's last entry.
const std::string title_and_menu = "at 1500 snap title\nat 2000 key Space\nat 3500 snap menu\n"
                                   "at 4000 key Down Down Down Enter\nat 8000 key q\n"
                                   "at 18000 key Down Down Down Down Enter\n"
                                   "at 19000 key q\n";  // the kit's menu, where there is one

// The file of that name in dir, matched without regard to case; "" when there is none.
fs::path found(const fs::path& dir, const std::string& name) {
    for (const auto& entry : fs::directory_iterator(dir))
        if (lower(entry.path().filename().string()) == lower(name)) return entry.path();
    return {};
}

enum class Unpack { lha, seven_zip, itself };

struct PackingCase {
    std::string keys;  // method, kind
    std::string final_file, archive;
    Unpack unpack;
};

const PackingCase packing_cases[] = {
    {"a a", "VESPER.LZH", "VESPER.LZH", Unpack::lha},
    {"a b", "VESPER_.EXE", "VESPER_.LZH", Unpack::itself},
    // Debian's unzip (6.0-28) drops the wave file's 0xFF bytes from its name when it unpacks, so a
    // player unpacks a ZIP with 7-Zip; the self-extracting program's stub is ours and keeps them.
    {"b a", "VESPER.ZIP", "VESPER.ZIP", Unpack::seven_zip},
    {"b b", "VESPER_.EXE", "VESPER_.ZIP", Unpack::itself},
};

// One case a test, so that the runs (slow in the sanitizer build) go side by side.
class PackDemo : public ::testing::TestWithParam<int> {};

TEST_P(PackDemo, GivesAGameThatRunsOnItsOwn) {
    if (!fs::exists(fs::path(ZEB_BUILD_DIR) / "kit-test" / "lharc")) GTEST_SKIP() << "the kit's archivers are not built";
    const PackingCase& c = packing_cases[GetParam()];
    const bool zip = c.archive.find(".ZIP") != std::string::npos;
    SCOPED_TRACE(c.final_file + (zip ? " (ZIP)" : " (LZH)"));
    // The demo game as the kit lays it out: the packer, the archivers, the runner under the name
    // the packer copies it from.
    const fs::path dir = test_support::fresh_kit("packer_demo_" + std::to_string(GetParam()));
    for (const std::string& program : std::vector<std::string>{"zebwrap", "lharc", "pkzip", "zip2exe", runner_file})
        ASSERT_TRUE(fs::exists(dir / program)) << program << " is not in the kit";
    const RunResult packing =
        test_support::run_program(dir / "zebwrap", dir, "at 100 key " + c.keys + " c a\nat 200 key Space\nat 300 key q\n"
                                  "at 400 key q\n");  // the packer quits, then the kit's menu
    ASSERT_EQ(packing.status, 0) << packing.err;
    EXPECT_EQ(packing.err, "");
    ASSERT_TRUE(fs::exists(dir / c.final_file));
    ASSERT_TRUE(fs::exists(dir / c.archive));
    EXPECT_FALSE(fs::exists(dir / "VESPER.exe"));

    // The archive holds the 24 files in their order (names as the directory spells them).
    std::vector<std::string> members = zip ? zip_members(dir / c.archive) : lzh_members(dir / c.archive);
    for (std::string& member : members) member = lower(member);
    std::vector<std::string> expected = demo_files();
    for (std::string& file : expected) {
        file = lower(file);
        // lhasa lists a byte it cannot show (the wave file's 0xFF) as "?"; unpacking gives it back.
        if (!zip) std::replace(file.begin(), file.end(), '\xFF', '?');
    }
    EXPECT_EQ(members, expected);

    // A player's empty directory: the archive unpacked there, or the program unpacking itself.
    const fs::path player = test_support::fresh_dir("packer_player_" + std::to_string(GetParam()));
    fs::copy_file(dir / c.final_file, player / c.final_file);
    const std::string in_player = "cd '" + player.string() + "' && ";
    std::string unpacked;
    switch (c.unpack) {
    case Unpack::lha: unpacked = output_of(in_player + "lha xq " + c.final_file); break;
    case Unpack::seven_zip: unpacked = output_of(in_player + "7zz x -bd " + c.final_file); break;
    case Unpack::itself: unpacked = output_of(in_player + "./" + c.final_file + " < /dev/null"); break;
    }
    fs::remove(player / c.final_file);
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(player)) count += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(count, 24u) << unpacked;
    for (const std::string& file : demo_files()) {
        const fs::path here = found(player, file);
        ASSERT_FALSE(here.empty()) << file << " is not unpacked: " << unpacked;
        const fs::path there = file == "VESPER.exe" ? dir / runner_file : found(dir, file);
        EXPECT_EQ(read_all(here), read_all(there)) << file;
    }
    EXPECT_TRUE((fs::status(player / "VESPER.exe").permissions() & fs::perms::owner_exec) != fs::perms::none);

    // The player starts the game: the same title and menu as the game it was packed from, and a
    // normal end with no kit menu to go back to.
    const RunResult played = test_support::run_program(player / "VESPER.exe", player, title_and_menu);
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.err, "");
    const std::vector<std::string> events = test_support::trace_events(played.trace);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("start ", 0) == 0; }), 0);
    const RunResult original = test_support::run_program(dir / runner_file, dir, title_and_menu);
    ASSERT_EQ(original.status, 0) << original.err;
    for (const char* snapshot : {"title.png", "menu.png"}) {
        test_support::Picture picture, expected_picture;
        ASSERT_TRUE(test_support::read_picture(played.snapshots / snapshot, picture)) << snapshot;
        ASSERT_TRUE(test_support::read_picture(original.snapshots / snapshot, expected_picture)) << snapshot;
        EXPECT_EQ(picture.index, expected_picture.index) << snapshot;
        EXPECT_GT(std::count_if(picture.index.begin(), picture.index.end(), [](int i) { return i > 0; }), 500)
            << snapshot << " is nearly blank";
    }
}

INSTANTIATE_TEST_SUITE_P(EachMethodAndKind, PackDemo, ::testing::Range(0, 4));

// What the README and MAKING-A-GAME tell of a ZIP unpacked by Info-ZIP's unzip: the wave file comes
// out as "wave.", the title and menu still show, play ends at once naming the game's program and
// the file, and giving the file its name back makes the game play.
TEST(PackDemoZip, UnpackedByUnzipItShowsTheMenuThenEndsWhenPlayStarts) {
    if (!fs::exists(fs::path(ZEB_BUILD_DIR) / "kit-test" / "pkzip")) GTEST_SKIP() << "the kit's archivers are not built";
    const fs::path dir = test_support::fresh_kit("packer_demo_unzip");
    const RunResult packing = test_support::run_program(dir / "zebwrap", dir,
                                                        "at 100 key b a c a\nat 200 key Space\nat 300 key q\nat 400 key q\n");
    ASSERT_EQ(packing.status, 0) << packing.err;
    const fs::path player = test_support::fresh_dir("packer_player_unzip");
    const std::string unpacked = output_of("cd '" + player.string() + "' && unzip -q '" + (dir / "VESPER.ZIP").string() + "'");
    ASSERT_TRUE(fs::exists(player / "wave.")) << unpacked;
    ASSERT_FALSE(fs::exists(player / "wave.\xFF\xFF\xFF"));

    const std::string play = "at 1500 snap title\nat 2000 key Space\nat 3500 snap menu\nat 4000 key Down Down Down Enter\n"
                             "at 6000 snap play\nat 6100 key q\nat 14000 key Down Down Down Down Enter\n";
    RunResult played = test_support::run_program(player / "VESPER.exe", player, play);
    EXPECT_EQ(played.status, 1);
    EXPECT_EQ(played.err, "VESPER.exe: wave.\\xFF\\xFF\\xFF: file not found\n");
    for (const char* snapshot : {"title.png", "menu.png"}) EXPECT_TRUE(fs::exists(played.snapshots / snapshot)) << snapshot;
    EXPECT_FALSE(fs::exists(played.snapshots / "play.png"));

    fs::rename(player / "wave.", player / "wave.\xFF\xFF\xFF");
    played = test_support::run_program(player / "VESPER.exe", player, play);
    EXPECT_EQ(played.status, 0) << played.err;
    test_support::Picture picture;
    ASSERT_TRUE(test_support::read_picture(played.snapshots / "play.png", picture));
    EXPECT_EQ(picture.at(0, 0), 9) << "the status bar of play";
}

}  // namespace
