// The demo game as the build lays it out in a kit directory: every file loads through the
// readers the runner uses, and the game holds what a complete sample game needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "formats/image_file.h"
#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The last three characters are raw 0xFF bytes, which are not valid UTF-8, so the name has to
// reach the file system as bytes and not as converted text.
const std::string wave_file_name = "wave.\xFF\xFF\xFF";

// Runs each test inside a fresh copy of the kit as the build lays it out, as the runner does.
class DemoKit : public ::testing::Test {
protected:
    void SetUp() override {
        // ctest runs the tests side by side: a copy each.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const fs::path kit = test_support::fresh_kit("demo_files_" + test);
        ASSERT_TRUE(fs::exists(kit / "ship.lst")) << "build/kit-test is not laid out: build the kit target";
        // The current directory belongs to the whole process. The tests open their files by bare
        // names, which resolve against it, so the old one is kept here, before the change, for
        // TearDown to go back to.
        previous_ = fs::current_path();
        fs::current_path(kit);
    }
    void TearDown() override { fs::current_path(previous_); }

    // Binary mode keeps each carriage return and line feed as it lies in the file, which the line
    // end checks depend on. A file that cannot be opened gives an empty string, not an error.
    static std::string bytes_of(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    fs::path previous_;
};

// Reads the names in file order, and that order carries meaning: callers take the item at index
// type + 1 for enemy type 0 to 5, so index 0 is no enemy and type 5 is the seventh item. The name
// is relative, so this works only while the kit is the current directory.
std::vector<std::string> ship_list() {
    formats::ItemFile file;
    formats::open_item_file(file, "ship.lst");
    std::vector<std::string> items;
    for (int i = 0; i < 7; ++i) items.push_back(formats::read_text(file));
    // A fatal ASSERT is allowed only in functions that return void, so this is an EXPECT and the
    // seven items are still returned when more follow.
    EXPECT_TRUE(formats::at_end(file)) << "ship.lst holds more than 7 items";
    return items;
}

TEST_F(DemoKit, SevenShipsLoadWithPicturesAndDefinitions) {
    const std::vector<std::string> items = ship_list();
    // Sets drop duplicates, so two ships with equal pixels, or with the same definition name,
    // leave fewer than seven entries for the size checks after the loop.
    std::set<std::vector<uint8_t>> pictures;
    std::set<std::string> definition_names;
    for (const std::string& item : items) {
        SCOPED_TRACE(item);
        // Made anew for each ship, so that pixels of the ship before cannot stand in for this
        // one's.
        formats::BlockBuffer sprite = formats::make_sprite_buffer();
        const formats::FileStatus picture = formats::read_sprite_file(item, sprite);
        ASSERT_TRUE(picture.ok()) << picture.reason;
        const std::vector<uint8_t> pixels = formats::block_pixels(sprite);
        std::set<uint8_t> colours(pixels.begin(), pixels.end());
        // Background value 0 counts as one of the four, which leaves three for the ship itself.
        EXPECT_GE(colours.size(), 4u) << "a ship of fewer than three colours";
        const size_t background = std::count(pixels.begin(), pixels.end(), uint8_t{0});
        // Of 26 x 26 = 676 pixels, the integer division gives 112, so at least 113 must be
        // background. The upper limit below is 507, so at most 506 may be, which leaves the ship
        // 170 pixels or more.
        EXPECT_GT(background, 26u * 26 / 6) << "hardly any transparent background";
        EXPECT_LT(background, 26u * 26 * 3 / 4) << "a ship too small to see";
        pictures.insert(pixels);
        EXPECT_EQ(fs::file_size(item), 427u);

        const std::string definition_name = formats::ship_definition_name(item);
        definition_names.insert(definition_name);
        formats::ShipDefinition ship;
        const formats::FileStatus definition = formats::read_ship_definition(definition_name, ship);
        ASSERT_TRUE(definition.ok()) << definition.reason;
        // Within the limits of the ship editor's form.
        EXPECT_LE(ship.name.size(), 16u);
        EXPECT_LE(ship.ship_class.size(), 16u);
        for (const std::string& line : ship.description) EXPECT_LE(line.size(), 40u) << line;
        EXPECT_NE(formats::speed_word(ship.speed), "Unknown");
        EXPECT_GE(ship.shoot_rate, 1);
        EXPECT_LE(ship.shoot_rate, 50);
        // The field holds one less than the hits a ship takes, so 0 is valid and means that a
        // single hit is enough.
        EXPECT_GE(ship.hits_minus_one, 0);
        EXPECT_NE(ship.name, "No name");
        EXPECT_NE(ship.description[0], "Not defined");
    }
    EXPECT_EQ(pictures.size(), 7u) << "two ships share a picture";
    EXPECT_EQ(definition_names.size(), 7u) << "two ships share a definition file";
}

TEST_F(DemoKit, TheSixEnemyTypesPlayDifferently) {
    const std::vector<std::string> items = ship_list();
    std::set<std::vector<int16_t>> values;
    std::set<int16_t> speeds, hits;
    // Starts at 1 because the first ship in the list is not an enemy type.
    for (size_t i = 1; i < items.size(); ++i) {
        formats::ShipDefinition ship;
        ASSERT_TRUE(formats::read_ship_definition(formats::ship_definition_name(items[i]), ship).ok());
        // Only these four numbers tell types apart here; a different name or description is not
        // enough. All six combinations must differ, while single speeds may repeat once: five
        // different values among six types.
        values.insert({ship.speed, ship.shoot_rate, ship.value, ship.hits_minus_one});
        speeds.insert(ship.speed);
        hits.insert(ship.hits_minus_one);
    }
    EXPECT_EQ(values.size(), 6u);
    EXPECT_GE(speeds.size(), 5u) << "too few different speeds";
    EXPECT_GE(hits.size(), 4u) << "too few different strengths";
}

// One of the six places in a wave. An x of 999 means that no ship is there, and a bonus_kind of 0
// means no bonus item. The two are independent, so a place can hold either, both or neither.
struct Slot {
    int16_t x, y, pattern, type, bonus_kind, bonus_x, bonus_y;
};

// The file carries no wave count: each pass takes 6 slots of 7 numbers, 42 in all, so 630 numbers
// make 15 waves. A file already at its end gives an empty list.
std::vector<std::vector<Slot>> read_waves() {
    formats::ItemFile file;
    formats::open_item_file(file, wave_file_name);
    std::vector<std::vector<Slot>> waves;
    // The runner asks for the end only between waves.
    while (!formats::at_end(file)) {
        std::vector<Slot> wave;
        for (int slot = 0; slot < 6; ++slot) {
            Slot s{};
            // This list, not the order of the struct's members, sets which number of the file goes
            // to which field. One entry too many or too few would shift all the numbers after it.
            for (int16_t* field : {&s.x, &s.y, &s.pattern, &s.type, &s.bonus_kind, &s.bonus_x, &s.bonus_y}) {
                *field = formats::read_int16(file);
            }
            wave.push_back(s);
        }
        waves.push_back(wave);
    }
    return waves;
}

TEST_F(DemoKit, WaveFileUsesEveryPatternTypeAndBonus) {
    ASSERT_TRUE(fs::exists(wave_file_name)) << "no file named \"wave.\" and three bytes 0xFF";
    const std::vector<std::vector<Slot>> waves = read_waves();
    EXPECT_GE(waves.size(), 15u);
    std::set<int> patterns, types, bonuses;
    int bonus_only_waves = 0;
    for (size_t w = 0; w < waves.size(); ++w) {
        SCOPED_TRACE("wave " + std::to_string(w + 1));
        int ships = 0, items = 0;
        for (const Slot& s : waves[w]) {
            if (s.bonus_kind != 0) {
                EXPECT_GE(s.bonus_kind, 1);
                EXPECT_LE(s.bonus_kind, 5);
                EXPECT_LE(s.bonus_y, 191) << "a bonus item that falls out unseen";
                EXPECT_GT(s.bonus_x, 0);
                EXPECT_LT(s.bonus_x, 320);
                bonuses.insert(s.bonus_kind);
                ++items;
            }
            // The bonus checks must stay above this line, since a place without a ship can still
            // bring an item; skipping earlier would leave bonus_only_waves at 0. The marker 999
            // lies outside the x range allowed below, so it cannot be mistaken for a placed ship.
            if (s.x == 999) continue;
            ++ships;
            EXPECT_GE(s.pattern, 1);
            EXPECT_LE(s.pattern, 31);
            EXPECT_GE(s.type, 0);
            EXPECT_LE(s.type, 5);
            // Placed where the runner keeps it: farther out it is dropped in the first frame.
            EXPECT_GE(s.x, -180);
            EXPECT_LE(s.x, 499);
            EXPECT_GE(s.y, -180);
            EXPECT_LE(s.y, 199);
            patterns.insert(s.pattern);
            types.insert(s.type);
        }
        EXPECT_TRUE(ships > 0 || items > 0) << "an empty wave";
        if (ships == 0 && items > 0) ++bonus_only_waves;
    }
    std::set<int> all_patterns;
    for (int p = 1; p <= 31; ++p) all_patterns.insert(p);
    // Comparing whole sets fails both for a pattern that no ship uses and for one outside 1 to 31.
    EXPECT_EQ(patterns, all_patterns);
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(bonuses, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_GE(bonus_only_waves, 2);
    // The file ends right after the last item and its line end.
    const std::string bytes = bytes_of(wave_file_name);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

TEST_F(DemoKit, WavesGrowHarder) {
    const std::vector<std::vector<Slot>> waves = read_waves();
    const std::vector<std::string> items = ship_list();
    std::vector<int> hits_needed(6);
    for (int type = 0; type < 6; ++type) {
        formats::ShipDefinition ship;
        ASSERT_TRUE(formats::read_ship_definition(formats::ship_definition_name(items[type + 1]), ship).ok());
        // Turns the stored value into real hits: 2 in the file means 3 hits. The index is the type
        // as the wave file writes it, one lower than the index in items.
        hits_needed[type] = ship.hits_minus_one + 1;
    }
    // The laser hits a wave needs, over the first and the last third of the game.
    auto strength = [&](size_t from, size_t to) {
        // Adds up the hits for the placed ships of waves from up to, but not including, to. Each
        // type serves as an index into hits_needed, so it must be 0 to 5.
        int total = 0;
        for (size_t w = from; w < to; ++w) {
            for (const Slot& s : waves[w]) {
                if (s.x != 999) total += hits_needed[s.type];
            }
        }
        return total;
    };
    // Rounds down: 20 waves give 6, so waves 1 to 6 are compared with waves 15 to 20 and the 8
    // between count for neither side.
    const size_t third = waves.size() / 3;
    // The end must be more than twice as strong as the start: 30 hits at first call for at least
    // 61 at last. Fewer than three waves compare 0 with 0 and fail.
    EXPECT_LT(2 * strength(0, third), strength(waves.size() - third, waves.size()));
    // The flagship is kept for the end.
    for (size_t w = 0; w < waves.size() / 2; ++w)
        for (const Slot& s : waves[w]) {
            // The type counts only where a ship is placed, since an empty place may hold any
            // number there. With 15 waves the half rounds down to 7, so a flagship may first come
            // in wave 8.
            EXPECT_FALSE(s.x != 999 && s.type == 5) << "flagship in wave " << w + 1;
        }
}

enum class Kind { text, number };

// Walks the file item by item in the order of kinds, so a missing or extra item puts the later
// ones out of step. The kinds must cover the whole file, because the end is checked after the last
// one.
void expect_items(const std::string& name, const std::vector<Kind>& kinds) {
    SCOPED_TRACE(name);
    formats::ItemFile file;
    formats::open_item_file(file, name);
    for (Kind kind : kinds) {
        if (kind == Kind::text) {
            // The text is only read past. Numbers can be read as texts too, as the title screen
            // check does, so this does not prove that the item is a text.
            formats::read_text(file);
        } else {
            const int16_t value = formats::read_int16(file);
            EXPECT_GE(value, 0) << "item " << file.items_read;
            EXPECT_LE(value, 15) << "item " << file.items_read;  // colours and flags
        }
    }
    EXPECT_TRUE(formats::at_end(file)) << "more items than the runner reads";
}

TEST_F(DemoKit, PresentationFilesHoldTheirItems) {
    const Kind T = Kind::text, N = Kind::number;
    expect_items("zeb_t.dat", {T, T, T, T, N, N, N, T, N, N, N, T, N, N, N, T, T, N, N, N, N, N});
    expect_items("zeb_m.dat", {T, T, N, N, N, N, N, N, N, N, T, T, T, T, T, T, T, N, N});
    expect_items("zeb_i.dat", {T, T, T, N, N, N, N, N, N, T});

    // The texts shown fit the screen: the title in the large font, lines in the small one.
    formats::ItemFile title;
    formats::open_item_file(title, "zeb_t.dat");
    std::vector<std::string> texts;
    // Numbers are read as texts as well, so that the index follows the item number: item n is
    // texts[n - 1], and texts[20] below is item 21.
    for (int i = 0; i < 22; ++i) texts.push_back(formats::read_text(title));
    for (int item : {4, 8, 12, 16, 17}) {
        EXPECT_FALSE(texts[item - 1].empty()) << "zeb_t.dat item " << item;
        EXPECT_LE(texts[item - 1].size(), 40u) << texts[item - 1];
    }
    EXPECT_EQ(texts[20], "1") << "the title screen's star field";
    formats::ItemFile menu;
    formats::open_item_file(menu, "zeb_m.dat");
    std::set<std::string> entries;
    for (int i = 1; i <= 19; ++i) {
        const std::string item = formats::read_text(menu);
        // Items 11 to 17 are the seven texts in a row in the zeb_m.dat pattern above. A repeated
        // entry would leave the set with fewer than seven.
        if (i >= 11 && i <= 17) entries.insert(item);
        if (i >= 11 && i <= 17) {
            EXPECT_LE(item.size(), 30u) << item;
        }
    }
    EXPECT_EQ(entries.size(), 7u) << "menu entries repeat";
}

TEST_F(DemoKit, GameConfigurationIsTheDefault) {
    formats::ItemFile file;
    formats::open_item_file(file, "Game.CFG");
    // Ten pairs of a number and a text come first, so the sound setting is item 21 and the 20 is
    // item 22.
    for (int entry = 0; entry < 10; ++entry) {
        EXPECT_EQ(formats::read_int32(file), 0);
        EXPECT_EQ(formats::read_text(file), "");
    }
    EXPECT_EQ(formats::read_text(file), "SoundBlaster");
    EXPECT_EQ(formats::read_int16(file), 20);
    EXPECT_TRUE(formats::at_end(file));
    // Byte for byte the written record form.
    std::string expected;
    for (int entry = 0; entry < 10; ++entry) expected += formats::record({"0", formats::quoted("")});
    expected += formats::record({formats::quoted("SoundBlaster")}) + formats::record({"20"});
    EXPECT_EQ(bytes_of("Game.CFG"), expected);
}

TEST_F(DemoKit, DosNameGivesThePackerAGameName) {
    formats::ItemFile file;
    formats::open_item_file(file, "dosname.dat");
    const std::string name = formats::read_text(file);
    EXPECT_FALSE(name.empty());
    // DOS allows a file name eight characters before its extension.
    EXPECT_LE(name.size(), 8u);
    // The cast matters because isalnum is undefined for negative values, which a plain char above
    // 127 can have.
    for (char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
}

// The pages a text file shows: lines up to "*" or 18 lines.
std::vector<std::vector<std::string>> pages_of(const std::string& text) {
    // Starts with one open page, so that pages.back() is valid from the first line on.
    std::vector<std::vector<std::string>> pages(1);
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        // A "*" takes up a line as an empty one and then closes the page: "a", "*", "b" give the
        // pages {"a", ""} and {"b"}. As the 18th line it closes the page only once.
        pages.back().push_back(line == "*" ? "" : line);
        if (line == "*" || pages.back().size() == 18) pages.emplace_back();
    }
    // Closing a page opens the next at once, so a text that ends there leaves an empty one to
    // drop. Exactly 18 lines give one page, and an empty text gives none.
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

TEST_F(DemoKit, TextFilesFitTheirPages) {
    for (const char* name : {"story.txt", "victory.txt", "readme.txt", "ship.lst", "zeb_t.dat", "zeb_m.dat",
                             "zeb_i.dat", "Game.CFG", "dosname.dat"}) {
        SCOPED_TRACE(name);
        const std::string text = bytes_of(name);
        // Must stop the test here: on an empty text, size() - 2 below would wrap round and substr
        // would throw.
        ASSERT_FALSE(text.empty());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\n') {
                EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "a line feed without carriage return";
            }
            if (text[i] == '\r') {
                EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n');
            }
        }
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    }
    for (const char* name : {"story.txt", "victory.txt", "readme.txt"}) {
        SCOPED_TRACE(name);
        const auto pages = pages_of(bytes_of(name));
        for (size_t p = 0; p < pages.size(); ++p) {
            // A page that is one empty line is what "*" right after a full page gives.
            EXPECT_FALSE(pages[p].size() == 1 && pages[p][0].empty()) << "an empty page " << p + 1;
            for (const std::string& line : pages[p]) EXPECT_LE(line.size(), 40u) << line;
        }
        if (std::string(name) == "story.txt") {
            EXPECT_GE(pages.size(), 2u);
        }
    }
    // Two pages can also come from more than 18 lines, so the page count alone does not show that
    // a "*" line is there.
    EXPECT_NE(bytes_of("story.txt").find("\r\n*\r\n"), std::string::npos) << "no \"*\" page break";
}

}  // namespace
