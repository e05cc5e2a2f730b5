// The demo game run by the runner itself, headless: the title, the story and the six enemy
// previews, a few seconds of play, quitting, and the kit's menu started at the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/image_file.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace test_support;

std::vector<uint8_t> sprite_pixels(const fs::path& file) {
    const std::string bytes = read_all(file);
    formats::BlockBuffer sprite = formats::make_sprite_buffer();
    EXPECT_TRUE(formats::read_image_bytes(file.string(), std::vector<uint8_t>(bytes.begin(), bytes.end()), sprite,
                                          formats::ImageKind::sprite)
                    .ok());
    return formats::block_pixels(sprite);
}

TEST(DemoRuns, TourOfTheGameEndsInTheMainMenuProgram) {
    const fs::path dir = fresh_kit("demo_tour");
    ASSERT_TRUE(fs::exists(dir / "zebrun")) << "build/kit-test is not laid out: build the kit target";

    const std::string script =
        "at 1500 key Space\n"         // the title screen
        "at 3000 key Enter\n"         // menu entry 0: the story, the previews, the bonus screen
        "at 4000 key Space\n"
        "at 5000 key Space\n"
        "at 6000 key Space\n"         // the story's three pages read
        "at 7000 snap preview_1\n"
        "at 7500 key Space\n"
        "at 8000 key Space\n"
        "at 8500 key Space\n"
        "at 9000 key Space\n"
        "at 9500 key Space\n"
        "at 10000 key Space\n"        // the sixth preview read
        "at 10500 key Space\n"        // the bonus information screen ends
        "at 12000 key Down\n"
        "after 200 key Down\n"
        "after 200 key Down\n"
        "at 13000 key Enter\n"        // menu entry 3: play
        "at 16000 snap play\n"
        "at 20000 key q\n"            // quit the game: game over, back to the menu
        "at 30000 key Down\n"
        "after 200 key Down\n"
        "after 200 key Down\n"
        "after 200 key Down\n"
        "at 31000 key Enter\n"        // menu entry 4: leave the runner for the kit's menu
        "at 32000 snap kit_menu\n"    // the kit's menu goes on with the script
        "at 32500 key q\n";
    const RunResult run = run_program(dir / "zebrun", dir, script, {{"ZEB_TIME_LIMIT", "120000"}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> events = trace_events(run.trace);
    EXPECT_NE(std::find(events.begin(), events.end(), "start zeb.exe"), events.end());
    EXPECT_NE(read_all(run.snapshots / "kit_menu.txt").find("ZEB Ver 1.1 - Main Menu"), std::string::npos);

    // The first preview shows the first enemy's picture as its sprite file holds it.
    Picture preview;
    ASSERT_TRUE(read_picture(run.snapshots / "preview_1.png", preview));
    const std::vector<uint8_t> gnat = sprite_pixels(dir / "GNAT.EBL");
    ASSERT_EQ(gnat.size(), 26u * 26);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) ASSERT_EQ(preview.at(70 + x, 65 + y), gnat[y * 26 + x]) << x << "," << y;

    // In play the player's ship stands at its start, drawn through its mask.
    Picture play;
    ASSERT_TRUE(read_picture(run.snapshots / "play.png", play));
    const std::vector<uint8_t> kestrel = sprite_pixels(dir / "KESTREL.EBL");
    int drawn = 0;
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 26; ++x) {
            if (kestrel[y * 26 + x] == 0) continue;  // transparent: stars may show there
            EXPECT_EQ(play.at(147 + x, 160 + y), kestrel[y * 26 + x]) << x << "," << y;
            ++drawn;
        }
    }
    EXPECT_GT(drawn, 100);
}

}  // namespace
