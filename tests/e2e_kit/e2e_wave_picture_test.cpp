// The wave editor's picture (F5) and flight (F6) against the runner itself: a wave of known
// patterns played by zebrun, each ship's place found frame by frame in its snapshots, is the
// flight the kit shows frame for frame and the path its picture draws.
#include <gtest/gtest.h>

#include "kit_dir.h"
#include "ship_finder.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::Place;
using e2e_kit::slot_line;

constexpr int frames_watched = 60;  // six seconds of play
const char* const ship_files[6] = {"GNAT.EBL", "WASP.EBL", "MANTIS.EBL", "TORTOISE.EBL", "NEEDLE.EBL", "LANTERN.EBL"};

// Enemy type i in slot i, on paths that neither cross each other nor the player's ship where it
// starts, within the frames watched: down, left, down to a line and along it, down-right,
// up-left; slot 5 holds no ship, only a bonus item.
std::string known_wave() {
    return slot_line(10, 10, 1, 0) + slot_line(290, 30, 2, 1) + slot_line(250, -20, 26, 2) +
           slot_line(60, 40, 5, 3) + slot_line(290, 190, 8, 4) + slot_line(999, 0, 0, 0, 3, 200, 30);
}

// Where the picture draws each slot's ship: where the wave starts it when it lies whole on the
// screen below the status bar there, else where it first does in play.
const Place starts[5] = {{10, 10}, {290, 30}, {250, -20}, {60, 40}, {290, 190}};
bool whole_below_the_bar(const Place& p) { return p.x >= 0 && p.x <= 294 && p.y >= 20 && p.y <= 174; }

std::vector<Place> centres(const std::vector<Place>& places) {
    std::vector<Place> out;
    for (const Place& p : places) out.push_back({p.x + 13, p.y + 13});
    return out;
}

TEST(KitWavePicture, TheFlightAndThePathAreTheRunnersFrameByFrame) {
    const fs::path dir = e2e_kit::kit_dir("kit_wave_picture");
    test_support::write_all(dir / e2e_kit::wave_file_name, known_wave());
    std::vector<sprite::Picture> ships;
    for (const char* file : ship_files) ships.push_back(e2e_kit::sprite_of(dir / file));

    // The runner: title, "Start The Run", the frames watched, Q, and back to the kit's menu.
    const int play_from = 1100;
    const auto play = test_support::run_program(
        dir / "zebrun", dir,
        "at 500 key x\nat 1000 key Down Down Down Enter\n" + e2e_kit::snaps_every("play", play_from, 50, 2 * frames_watched) +
            "at 8000 key q\nat 15000 key Down Down Down Down Enter\nat 16000 key q\n",
        {{"ZEB_TIME_LIMIT", "60000"}});
    ASSERT_EQ(play.status, 0) << play.err;
    const auto played = e2e_kit::read_pictures(play.snapshots, "play", 2 * frames_watched);
    ASSERT_EQ(played.size(), size_t(2 * frames_watched));

    // The kit: the wave editor's flight from its first frame, then its picture.
    const auto kit = e2e_kit::run_zeb(dir, "at 100 key c\nat 200 key F6\n" + e2e_kit::snaps_every("fly", 250, 50, 2 * frames_watched) +
                                               "at 6500 key F5\nat 6600 snap picture\nat 6620 key F1\nat 6640 key x\n"
                                               "at 6660 snap picture_again\nat 6700 key x\nat 6800 snap editor\n"
                                               "at 6900 key Esc q\n");
    ASSERT_EQ(kit.status, 0) << kit.err;
    const auto flown = e2e_kit::read_pictures(kit.snapshots, "fly", 2 * frames_watched);
    ASSERT_EQ(flown.size(), size_t(2 * frames_watched));
    test_support::Picture picture;
    ASSERT_TRUE(test_support::read_picture(kit.snapshots / "picture.png", picture));
    EXPECT_NE(test_support::read_all(kit.snapshots / "editor.txt").find("Wave 1 of 1"), std::string::npos);
    // The help of the picture (F1) comes back to the same picture.
    EXPECT_EQ(test_support::read_all(kit.snapshots / "picture_again.png"), test_support::read_all(kit.snapshots / "picture.png"));

    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const std::vector<Place> runner_places = e2e_kit::places_over(played, ships[size_t(slot)]);
        const std::vector<Place> kit_places = e2e_kit::places_over(flown, ships[size_t(slot)]);
        // Enough frames to mean something: every ship shows whole for a good part of the run.
        ASSERT_GE(runner_places.size(), 8u);
        // The flight is the runner's: the same places in the same order, from the frame in which
        // the ship first shows whole. The kit's flight starts at the wave's first frame, so the
        // runner's are all there.
        const size_t common = std::min(runner_places.size(), kit_places.size());
        EXPECT_GE(common, runner_places.size() - 1);
        for (size_t f = 0; f < common; ++f) {
            EXPECT_EQ(kit_places[f].x, runner_places[f].x) << "frame " << f;
            EXPECT_EQ(kit_places[f].y, runner_places[f].y) << "frame " << f;
        }
        // The picture shows the ship where it starts, or where it first shows whole in play, and
        // its path through every centre the runner flew it by, where no ship is drawn over it.
        const std::optional<Place> drawn = e2e_kit::find_ship(picture, ships[size_t(slot)]);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_EQ(*drawn, whole_below_the_bar(starts[slot]) ? starts[slot] : runner_places.front());
        int on_path = 0, checked = 0, drawn_over = 0;
        for (const Place& c : centres(runner_places)) {
            bool under_a_ship = false;
            for (int other = 0; other < 5; ++other) {
                const std::optional<Place> at = e2e_kit::find_ship(picture, ships[size_t(other)]);
                if (at && c.x >= at->x && c.x < at->x + 26 && c.y >= at->y && c.y < at->y + 26) under_a_ship = true;
            }
            if (under_a_ship) continue;
            ++checked;
            const int colour = picture.at(c.x, c.y);
            on_path += colour == 14 || colour == 12;  // the path, or a dot of a second
            drawn_over += colour != 0;                // or what another path, item or label drew there
        }
        EXPECT_GT(checked, 4);
        EXPECT_EQ(drawn_over, checked);
        EXPECT_GE(on_path, checked - checked / 10);
    }
    // The bonus item of slot 5 falls in a dotted green line below its start, 4 pixels a frame.
    int green = 0;
    for (int y = 40; y < 190; ++y) green += picture.at(200, y) == 10;
    EXPECT_GE(green, 150 / 8 - 1);
}

}  // namespace
