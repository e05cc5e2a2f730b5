// Importing a picture as a new ship (F3 in the ship list): the sprite file is the converter's own
// bytes for the picture, the definition the default one with the ship's name, and the ship list,
// the runner and the ship editor take the new ship.
#include <gtest/gtest.h>

#include <png.h>

#include "formats/ship_definition.h"
#include "kit_dir.h"
#include "ship_finder.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_all;

const fs::path zebsprite = fs::path(ZEB_BUILD_DIR) / "converters" / "sprite" / "zebsprite";

// A ship of 26 x 26 in text art: a diamond of three colours on colour 0.
std::string diamond_art() {
    std::string art;
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 26; ++x) {
            const int d = std::abs(x - 12) + std::abs(y - 12);
            art += d < 4 ? 'e' : d < 8 ? 'c' : d < 12 ? '9' : '.';
        }
        art += "\n";
    }
    return art;
}

int run(const std::string& command) { return std::system(command.c_str()); }

// A 26 x 26 PNG whose colours are near the EGA's but none of them: what a paint program's
// smoothing leaves.
void write_near_colours_png(const fs::path& path) {
    std::vector<uint8_t> rgba(26 * 26 * 4);
    for (size_t i = 0; i < 26 * 26; ++i) {
        const bool inside = (i % 26) > 5 && (i % 26) < 20;
        const uint8_t rgb[3] = {uint8_t(inside ? 0xF0 : 0x05), uint8_t(inside ? 0x50 : 0x04), uint8_t(inside ? 0x58 : 0x03)};
        for (int c = 0; c < 3; ++c) rgba[i * 4 + size_t(c)] = rgb[c];
        rgba[i * 4 + 3] = 255;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 26;
    image.height = 26;
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr));
}

TEST(KitImport, APngBecomesTheConvertersSpriteAndADefaultDefinition) {
    const fs::path dir = e2e_kit::kit_dir("kit_import");
    const fs::path art = dir / "pictures" / "diamond.art";
    fs::create_directories(art.parent_path());
    test_support::write_all(art, diamond_art());
    const fs::path png = dir / "pictures" / "diamond.png";
    ASSERT_EQ(run(zebsprite.string() + " --scale 4 " + art.string() + " " + png.string()), 0);
    ASSERT_EQ(run(zebsprite.string() + " --scale 4 " + png.string() + " " + (dir / "expected.ebl").string()), 0);

    // Enemy type 0's row; F3; the PNG drawn at scale 4; the name offered from the file, "DIAMOND",
    // taken with Enter; Y puts it in the list; F2 saves ship.lst.
    const auto r = e2e_kit::run_zeb(dir, "at 100 key d Down F3\nat 200 type " + png.string() +
                                             "\nat 210 key Enter\nat 300 snap name\nat 310 key Enter\n"
                                             "at 400 snap use\nat 410 key y\nat 500 snap list\nat 600 key F2 Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_all(r.snapshots / "name.txt").find("(Enter alone: DIAMOND)"), std::string::npos);
    EXPECT_NE(read_all(r.snapshots / "use.txt").find("Use DIAMOND.EBL for enemy type 0 (Y/N)?"), std::string::npos);
    EXPECT_EQ(read_all(dir / "DIAMOND.EBL"), read_all(dir / "expected.ebl"));
    formats::ShipDefinition definition;
    definition.name = "DIAMOND";
    EXPECT_EQ(read_all(dir / "DIAMOND.DEF"), formats::ship_definition_text(definition));
    const std::string list = read_all(r.snapshots / "list.txt");
    EXPECT_NE(e2e_kit::text_line(list, 7).find("DIAMOND.EBL"), std::string::npos) << list;
    EXPECT_NE(e2e_kit::message_of(list).find("Made DIAMOND.EBL and DIAMOND.DEF"), std::string::npos);
    EXPECT_EQ(e2e_kit::text_line(read_all(dir / "ship.lst"), 2), "DIAMOND.EBL\r");

    // The runner loads the game with it (it would stop with a report on a file it refuses)...
    const auto play = test_support::run_program(dir / "zebrun", dir,
                                                "at 500 key x\nat 1000 key Down Down Down Down Enter\nat 2000 key q\n");
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.err, "");
    // ... and the ship editor's Load opens it: DIAMOND.EBL is the first of its list.
    const auto edit = test_support::run_program(dir / "zebhull", dir,
                                                "at 300 key l\nat 400 mouse 270 32\nat 420 mouse 270 32 left\n"
                                                "at 450 mouse 270 32\nat 600 snap loaded\nat 700 key q\nat 800 key y\n"
                                                "at 900 key y\nat 2000 key q\n");
    EXPECT_EQ(edit.status, 0) << edit.err;
    test_support::Picture loaded;
    ASSERT_TRUE(test_support::read_picture(edit.snapshots / "loaded.png", loaded));
    EXPECT_TRUE(e2e_kit::find_ship(loaded, e2e_kit::sprite_of(dir / "DIAMOND.EBL"), 0).has_value());
}

TEST(KitImport, ColoursNotOfThe16AreTakenAsTheNearestOnlyWhenTheAuthorSaysSo) {
    const fs::path dir = e2e_kit::kit_dir("kit_import_near");
    const fs::path png = dir / "smooth.png";
    write_near_colours_png(png);
    ASSERT_EQ(run(zebsprite.string() + " --nearest " + png.string() + " " + (dir / "expected.ebl").string()), 0);
    for (const char* answer : {"n", "y"}) {
        SCOPED_TRACE(answer);
        const auto r = e2e_kit::run_zeb(dir, "at 100 key d F3\nat 200 type " + png.string() +
                                                 "\nat 210 key Enter\nat 300 snap question\nat 310 key " + answer +
                                                 "\nat 400 key Enter\nat 500 key n\nat 600 snap after\nat 700 key Esc n q\n");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(read_all(r.snapshots / "question.txt").find("Take the nearest colours (Y/N)?"), std::string::npos);
        if (std::string(answer) == "n") {
            EXPECT_FALSE(fs::exists(dir / "SMOOTH.EBL"));
            EXPECT_NE(e2e_kit::message_of(read_all(r.snapshots / "after.txt")).find("not an EGA colour"), std::string::npos);
        } else {
            EXPECT_EQ(read_all(dir / "SMOOTH.EBL"), read_all(dir / "expected.ebl"));
        }
    }
}

}  // namespace
