// The seven ships loaded from ship.lst: the definition file each item names, the play values of
// the six enemy types, and each sprite's picture and mask.
#include <gtest/gtest.h>

#include "formats/image_file.h"
#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "runner/core/routines.h"
#include "spine_fixture.h"

namespace {

// Ship n's pixels: every colour, colour 0 included, scattered over the square.
std::vector<uint8_t> ship_pixels(int n) {
    // Since 7 and 16 share no factor, any 16 neighbours in a row show all 16 colours. The index n
    // shifts every pixel, so two of the seven ships differ everywhere: the top left pixel of ship
    // n is simply n. A picture loaded into the wrong slot therefore can't pass.
    std::vector<uint8_t> pixels(26 * 26);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) pixels[size_t(y * 26 + x)] = uint8_t((x * 7 + y * 3 + n) % 16);
    return pixels;
}

// The assertion in here ends just this helper, not the test that called it. The test then carries
// on and is reported as failed.
void write_sprite(const std::string& name, const std::vector<uint8_t>& pixels) {
    formats::BlockBuffer buffer = formats::make_sprite_buffer();
    formats::set_block_pixels(buffer, 26, 26, pixels);
    ASSERT_TRUE(formats::write_image_file(name, buffer, uint16_t(formats::sprite_block_size)).ok());
}

void write_definition(const std::string& name, int16_t speed, int16_t rate, int16_t value, int16_t hits) {
    formats::ShipDefinition d;
    d.speed = speed;
    d.shoot_rate = rate;
    d.value = value;
    d.hits_minus_one = hits;
    ASSERT_TRUE(formats::write_ship_definition(name, d).ok());
}

class ShipLoading : public SpineTest {
protected:
    void SetUp() override {
        // The base set-up must run first. It resets the graphics and replaces runner::state, so
        // buffers created before it would be lost to the new state.
        SpineTest::SetUp();
        runner::RunnerState& s = runner::state;
        platform::create_buffer(0, s.player_picture, 2, 26, 26);
        platform::create_buffer(0, s.player_mask, 2, 26, 26);
        for (auto& b : s.enemy_picture) platform::create_buffer(0, b, 2, 26, 26);
        for (auto& b : s.enemy_mask) platform::create_buffer(0, b, 2, 26, 26);
    }

    // ship.lst with the items, each sprite drawn as ship_pixels(its index), and a definition for
    // each distinct name the items give, its values telling the index apart.
    void write_game(const std::vector<std::string>& items) {
        std::string list;
        for (size_t i = 0; i < items.size(); ++i) {
            // Each item goes on its own line with a DOS line end. The list may also separate items
            // with commas, as the last test of these does.
            list += items[i] + "\r\n";
            write_sprite(items[i], ship_pixels(int(i)));
            int16_t n = int16_t(i);
            // Item 3, for example, gets speed 4, rate 13, value 300 and hits 0. Hits repeat every
            // three items, so it is the other three values that tell items apart. Where two items
            // give the same definition name, the later one overwrites the file.
            write_definition(formats::ship_definition_name(items[i]), int16_t(n + 1), int16_t(10 + n),
                             int16_t(100 * n), int16_t(n % 3));
        }
        write_text("ship.lst", list);
    }
};

std::vector<uint8_t> buffer_contents(const platform::ImageBuffer& buffer) {
    int16_t w = 0, h = 0;
    std::vector<uint8_t> pixels;
    // These are EXPECT and not ASSERT because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(platform::buffer_pixels(buffer, w, h, pixels));
    EXPECT_EQ(w, 26);
    EXPECT_EQ(h, 26);
    return pixels;
}

TEST(ShipDefinitionName, IsTheItemUpToItsDotAtMostEightCharacters) {
    const struct {
        const char* item;
        const char* name;
    } cases[] = {{"HAWK.EBL", "HAWK.def"},         {"FIGHTER12.EBL", "FIGHTER1.def"},
                 {"ABCDEFGHIJ.EBL", "ABCDEFGH.def"}, {"NODOT", "NODOT.def"},
                 {"TWELVELETTER", "TWELVELE.def"},   {"A.B.EBL", "A.def"},
                 {"gnat.ebl", "gnat.def"},           {"EIGHTCHR.EBL", "EIGHTCHR.def"}};
    // The name is cut at the first dot and then to eight characters, and ".def" is added in lower
    // case. "FIGHTER12" loses its ninth character, "EIGHTCHR" fits exactly, "A.B.EBL" keeps just
    // the "A", and the case of the item's letters is kept.
    for (const auto& c : cases) EXPECT_EQ(formats::ship_definition_name(c.item), c.name) << c.item;
}

TEST_F(ShipLoading, EnemyTypesTakeThePlayValuesOfEntriesOneToSix) {
    write_game({"PLAYER.EBL", "E0.EBL", "ABCDEFGHIJ.EBL", "E2.EBL", "E3.EBL", "E4.EBL", "E5.EBL"});
    // The player's definition has values no enemy has: they must not land anywhere.
    write_definition("PLAYER.def", 7, 49, 9999, 9);
    runner::load_ships();
    for (int16_t t = 0; t < 6; ++t) {
        SCOPED_TRACE(t);
        // Entry 0 is the player, so types run one behind entries. Type 0 reads entry 1 and expects
        // speed 2, rate 11, value 100 and hits 1.
        int16_t n = int16_t(t + 1);  // the ship list entry of type t
        EXPECT_EQ(runner::state.type_speed[size_t(t)], n + 1);
        EXPECT_EQ(runner::state.type_fire_rate[size_t(t)], 10 + n);
        EXPECT_EQ(runner::state.type_value[size_t(t)], 100 * n);
        EXPECT_EQ(runner::state.type_hits[size_t(t)], n % 3);
    }
    // The list keeps the item in full; the cut to eight characters applies to the definition's
    // name alone.
    EXPECT_EQ(runner::state.ship_list[2], "ABCDEFGHIJ.EBL");
    // Not the 7 that PLAYER.def holds.
    EXPECT_EQ(runner::state.player_speed, 5);
}

TEST_F(ShipLoading, ItemsAlikeInTheirFirstEightCharactersShareADefinition) {
    // The twins are entries 1 and 6, which makes them types 0 and 5. Both write TWINSHIP.def here,
    // with values 100 and then 600.
    write_game({"P.EBL", "TWINSHIPA.EBL", "E1.EBL", "E2.EBL", "E3.EBL", "E4.EBL", "TWINSHIPB.EBL"});
    // Written over the file after write_game, with values that neither index would produce.
    // Finding 333 in both types proves that both read this one file.
    write_definition("TWINSHIP.def", 3, 33, 333, 2);
    runner::load_ships();
    EXPECT_EQ(runner::state.type_value[0], 333);
    EXPECT_EQ(runner::state.type_value[5], 333);
    EXPECT_EQ(runner::state.type_fire_rate[5], 33);
    // Type 1 is entry 2, so 2 * 100: a neighbour with a definition of its own is not affected.
    EXPECT_EQ(runner::state.type_value[1], 200);
}

TEST_F(ShipLoading, EachPictureHoldsItsSpriteAndEachMaskItsBackground) {
    write_game({"P.EBL", "E0.EBL", "E1.EBL", "E2.EBL", "E3.EBL", "E4.EBL", "E5.EBL"});
    platform::clear_page(6, 1);  // whatever page 1 held must not reach a picture
    runner::load_ships();
    // Both lists follow the order of ship.lst, the player first, so position n matches
    // ship_pixels(n) and enemy type n - 1.
    std::vector<const platform::ImageBuffer*> pictures{&runner::state.player_picture};
    std::vector<const platform::ImageBuffer*> masks{&runner::state.player_mask};
    for (size_t t = 0; t < 6; ++t) {
        pictures.push_back(&runner::state.enemy_picture[t]);
        masks.push_back(&runner::state.enemy_mask[t]);
    }
    for (int n = 0; n < 7; ++n) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> sprite = ship_pixels(n);
        EXPECT_EQ(buffer_contents(*pictures[size_t(n)]), sprite);
        std::vector<uint8_t> mask = buffer_contents(*masks[size_t(n)]);
        // A mask is the sprite's negative in two colours: 15 where the sprite has 0, and 0 under
        // every other colour.
        for (size_t i = 0; i < sprite.size(); ++i) ASSERT_EQ(mask[i], sprite[i] == 0 ? 15 : 0) << "pixel " << i;
    }
    // Loading leaves drawing on page 1 while page 0 is still the one shown.
    EXPECT_EQ(platform::current_draw_page(), 1);
    EXPECT_EQ(platform::current_show_page(), 0);
}

TEST_F(ShipLoading, AShipDrawnWithItsMaskShowsTheBackgroundThroughColourZero) {
    write_game({"P.EBL", "E0.EBL", "E1.EBL", "E2.EBL", "E3.EBL", "E4.EBL", "E5.EBL"});
    runner::load_ships();
    platform::clear_page(5, 1);
    // The mask has to go down first. It keeps the background where the sprite is 0 and blanks the
    // rest, so that the picture's colours then come out unmixed with the 5.
    platform::put_image(runner::state.enemy_mask[2], 1, 100, 50, 1);
    platform::put_image(runner::state.enemy_picture[2], 3, 100, 50, 1);
    // Enemy type 2 is ship 3. Its pixel (11, 0) is (77 + 3) % 16 = 0, so the background's 5 must
    // show there; its pixel (0, 0) is 3 and must stay 3.
    std::vector<uint8_t> sprite = ship_pixels(3);
    const uint8_t* page = platform::page_pixels(1);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) {
            uint8_t want = sprite[size_t(y * 26 + x)] == 0 ? 5 : sprite[size_t(y * 26 + x)];
            ASSERT_EQ(page[(50 + y) * 320 + 100 + x], want) << x << "," << y;
        }
}

TEST_F(ShipLoading, AMissingOrRefusedShipFileEndsTheRunNamingIt) {
    write_game({"P.EBL", "E0.EBL", "LONGNAME12.EBL", "E2.EBL", "E3.EBL", "E4.EBL", "E5.EBL"});
    std::filesystem::remove("LONGNAME.def");
    // EXPECT_EXIT runs the call in a child process, so the exit doesn't end this test, and the
    // state here stays as it was. The message must hold the shortened definition name, not the
    // item's.
    EXPECT_EXIT(runner::load_ships(), ::testing::ExitedWithCode(1), "LONGNAME.def");
    // The definition has to be back before the second half; otherwise the run would end on it
    // again and never show the refusal of E4.EBL.
    write_definition("LONGNAME.def", 1, 1, 1, 1);
    // Just the first byte changes. The file exists and keeps its length, so it is its content that
    // gets it refused.
    write_text("E4.EBL", std::string("\xFE") + read_text("E4.EBL").substr(1));
    EXPECT_EXIT(runner::load_ships(), ::testing::ExitedWithCode(1), "E4.EBL");
}

TEST_F(ShipLoading, AShipListItemThatIsNoPlainNameIsReportedAsTheItem) {
    write_game({"P.EBL", "E0.EBL", "E1.EBL", "E2.EBL", "E3.EBL", "E4.EBL", "E5.EBL"});
    // The items as they stand in the list, with the message each one gives after its number. The
    // last shows two rules for long or unprintable text: the escape character is written as \x1B,
    // and the item is cut after 60 of its own characters. Those are the 5 up to the slash and 55
    // of the 80 X's, so the escape counts as one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"../kit/GNAT.EBL", "\"../kit/GNAT.EBL\" is not a plain file name (it may hold no /, \\ or ..)"},
        {"..\\GNAT.EBL", "\"..\\GNAT.EBL\" is not a plain file name (it may hold no /, \\ or ..)"},
        {".", "\".\" is not a plain file name (it may hold no /, \\ or ..)"},
        {"\"\"", "\"\" is empty"},
        {".EBL", "\".EBL\" gives no definition file name (nothing comes before its first \".\")"},
        {"\x1b[2J/" + std::string(80, 'X'),
         "\"\\x1B[2J/" + std::string(55, 'X') + "...\" is not a plain file name (it may hold no /, \\ or ..)"},
    };
    for (const auto& [item, what] : cases) {
        SCOPED_TRACE(item);
        // Commas and line ends both separate items. With two on the first line, the item under
        // test is number 3, which the message must say.
        write_text("ship.lst", "P.EBL,E0.EBL\r\n" + item + "\r\nE2.EBL,E3.EBL,E4.EBL,E5.EBL\r\n");
        try {
            // The list is read directly here because this call throws, whereas load_ships turns a
            // failure into the end of the process.
            runner::read_ship_list();
            ADD_FAILURE() << "accepted";
        } catch (const formats::FileError& error) {
            EXPECT_EQ(std::string(error.what()), "ship.lst: item 3 " + what);
        }
    }
}

}  // namespace
