// The editor's files in the rest of the kit: a saved pair read back by the runner's readers and
// drawn by zebsprite the same, a demo ship loaded, changed, saved and then flown by zebrun, and a
// save killed at any moment leaving whole files.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "editor_run.h"

namespace {

using namespace e2e_editor;
using test_support::read_all;

const fs::path zebsprite = fs::path(ZEB_BUILD_DIR) / "converters" / "sprite" / "zebsprite";

TEST(ZebhullRoundTrip, ASavedPairReadsBackInTheRunnersReadersAndZebspriteDrawsItTheSame) {
    auto dir = editor_dir("round_trip");
    Script s;
    // A few colours in a few places, the corners included.
    const struct {
        int colour, i, j;
    } paints[] = {{4, 0, 0}, {9, 25, 0}, {15, 0, 25}, {1, 25, 25}, {13, 12, 13}, {8, 3, 20}};
    for (const auto& p : paints) s.click(swatch_x(p.colour), swatch_y(p.colour)).click(cell_x(p.i), cell_y(p.j));
    s.key("a").type("pair").key("Enter").move(200, 60).snap("saved").quit();
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<int> shown = actual_view(snapshot(r, "saved"));
    EXPECT_EQ(fs::file_size(dir / "PAIR.EBL"), 427u);

    std::vector<uint8_t> read = sprite_file_pixels(dir / "PAIR.EBL");
    ASSERT_EQ(read.size(), 676u);
    EXPECT_EQ(std::vector<int>(read.begin(), read.end()), shown);
    for (const auto& p : paints) EXPECT_EQ(read[size_t(p.j * 26 + p.i)], p.colour);

    formats::ShipDefinition definition;
    definition.name = "changed";
    ASSERT_TRUE(formats::read_ship_definition_text("PAIR.DEF", read_all(dir / "PAIR.DEF"), definition).ok());
    EXPECT_EQ(formats::ship_definition_text(definition), formats::ship_definition_text(formats::ShipDefinition{}));

    ASSERT_EQ(std::system((zebsprite.string() + " " + (dir / "PAIR.EBL").string() + " " + (dir / "pair.png").string()).c_str()), 0);
    Picture drawn;
    ASSERT_TRUE(test_support::read_picture(dir / "pair.png", drawn));
    ASSERT_EQ(drawn.width, 26);
    EXPECT_EQ(drawn.index, shown);
}

TEST(ZebhullRoundTrip, ADemoShipLoadedChangedAndSavedIsFlownByTheRunner) {
    fs::path dir = test_support::fresh_kit("zebhull_demo_round_trip");
    ASSERT_TRUE(fs::exists(dir / "zebhull")) << "build/kit-test is not laid out: build the kit target";
    const std::string old_definition = read_all(dir / "KESTREL.DEF");
    std::vector<uint8_t> old_pixels = sprite_file_pixels(dir / "KESTREL.EBL");

    // The list reads GNAT, KESTREL, ...: the second row is the player's ship. Its top-left pixel
    // turns light magenta; S saves it over the old pair.
    Script s;
    s.key("l").click(270, 42).move(200, 60).snap("loaded");
    // The kit's menu, started when the editor ends, goes on with the script: Q ends it.
    s.click(swatch_x(13), swatch_y(13)).click(cell_x(0), cell_y(0)).key("s").key("y").quit().key("q");
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<int> loaded = actual_view(snapshot(r, "loaded"));
    EXPECT_EQ(loaded, std::vector<int>(old_pixels.begin(), old_pixels.end()));
    std::vector<uint8_t> new_pixels = sprite_file_pixels(dir / "KESTREL.EBL");
    ASSERT_EQ(new_pixels.size(), 676u);
    old_pixels[0] = 13;
    EXPECT_EQ(new_pixels, old_pixels);
    EXPECT_EQ(read_all(dir / "KESTREL.DEF"), old_definition) << "written back line for line";

    const std::string play_script =
        "at 1500 key Space\n"
        "at 3000 key Down\nafter 200 key Down\nafter 200 key Down\n"
        "at 4000 key Enter\n"   // play
        "at 7000 snap play\n"
        "at 8000 key q\n"
        "at 18000 key Down\nafter 200 key Down\nafter 200 key Down\nafter 200 key Down\n"
        "at 19000 key Enter\n"
        "at 20000 key q\n";    // the kit's menu the runner starts
    auto play = test_support::run_program(dir / "zebrun", dir, play_script, {{"ZEB_TIME_LIMIT", "120000"}});
    EXPECT_EQ(play.status, 0) << play.err;
    Picture p;
    ASSERT_TRUE(test_support::read_picture(play.snapshots / "play.png", p));
    // The player's ship stands at its start, (147, 160), with the changed pixel.
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            if (new_pixels[size_t(y * 26 + x)] != 0) {
                EXPECT_EQ(p.at(147 + x, 160 + y), new_pixels[size_t(y * 26 + x)]) << x << "," << y;
            }
    EXPECT_EQ(p.at(147, 160), 13);
}

// The pixels of a sprite painted cell by cell in order: the first `count` cells of the row-major
// walk in colour 14.
std::vector<uint8_t> painted_prefix(int count) {
    std::vector<uint8_t> pixels(676, 0);
    for (int n = 0; n < count; ++n) pixels[size_t(n)] = 14;
    return pixels;
}

TEST(ZebhullRoundTrip, ASaveKilledAtAnyMomentLeavesTheOldPairOrTheNewOne) {
    // The editor paints one more cell and saves over HAWK, again and again as fast as it runs on the
    // virtual clock; it is killed at random moments. Each file is then whole: the sprite file one of
    // the pictures saved, the definition file the one text.
    const std::string definition = formats::ship_definition_text(formats::ShipDefinition{});
    Script s;
    s.key("a").type("hawk").key("Enter").key("y");  // Y: overwrite
    for (int n = 0; n < 100; ++n) s.click(cell_x(n % 26), cell_y(n / 26)).key("s").key("y");
    s.quit();
    // One whole run first: the script saves 100 pictures and quits.
    auto calibration_dir = editor_dir("kill_save", {{"HAWK.EBL", sprite_bytes(painted_prefix(0))}, {"HAWK.DEF", definition}});
    auto whole = run_zebhull(calibration_dir, s);
    ASSERT_EQ(whole.status, 0) << whole.err;
    ASSERT_EQ(sprite_file_pixels(calibration_dir / "HAWK.EBL"), painted_prefix(100));
    std::mt19937 random(20261222);
    int kills = 0, mixed = 0, mid_write = 0;
    for (int round = 0; round < 20; ++round) {
        auto dir = editor_dir("kill_save", {{"HAWK.EBL", sprite_bytes(painted_prefix(0))}, {"HAWK.DEF", definition}});
        test_support::write_all(dir / "script.txt", s.text());
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("ZEB_VIDEO", "headless", 1);
            setenv("ZEB_INPUT", "script.txt", 1);
            unsetenv("ZEB_SNAPSHOTS");
            unsetenv("ZEB_TRACE");
            if (!freopen("/dev/null", "w", stderr)) _exit(126);
            execl(test_support::program_path("zebhull").c_str(), "zebhull", static_cast<char*>(nullptr));
            _exit(127);
        }
        // The kill comes a random moment after a random number of saves has replaced the sprite
        // file (each save renames a new file into place, so its inode changes), whatever the
        // machine's speed or load.
        const int saves_before_kill = 1 + int(random() % 90);
        const auto pause = std::chrono::microseconds(random() % 2000);
        const fs::path sprite = dir / "HAWK.EBL";
        struct stat seen_stat {};
        stat(sprite.c_str(), &seen_stat);
        ino_t seen_inode = seen_stat.st_ino;
        int status = 0, saves_seen = 0;
        bool ended = false;
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (saves_seen < saves_before_kill && std::chrono::steady_clock::now() < give_up) {
            struct stat now_stat {};
            if (stat(sprite.c_str(), &now_stat) == 0 && now_stat.st_ino != seen_inode) {
                seen_inode = now_stat.st_ino;
                ++saves_seen;
            } else if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                break;
            } else {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
        }
        if (!ended) {
            std::this_thread::sleep_for(pause);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        kills += WIFSIGNALED(status);

        ASSERT_EQ(read_all(dir / "HAWK.DEF"), definition);
        std::vector<uint8_t> pixels = sprite_file_pixels(dir / "HAWK.EBL");
        ASSERT_EQ(pixels.size(), 676u) << "a whole sprite file, round " << round;
        int count = 0;
        while (count < 676 && pixels[size_t(count)] == 14) ++count;
        EXPECT_EQ(pixels, painted_prefix(count)) << "one of the pictures saved, round " << round;
        mixed += count > 0;
        for (const auto& entry : fs::directory_iterator(dir))
            mid_write += entry.path().extension() == ".tmp";
    }
    // How often a kill fell inside a write (its temporary file left behind): for the record.
    std::printf("%d kills, %d after a save, %d inside a write\n", kills, mixed, mid_write);
    EXPECT_GT(kills, 15) << "the editor was still running when it was killed";
    EXPECT_GT(mixed, 0) << "some saves were done before the kill";
}

}  // namespace
