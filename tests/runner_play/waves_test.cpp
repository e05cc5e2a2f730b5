// Reading waves from the wave file (item by item, whatever the layout), the reports for waves a
// file makes impossible, and next_wave's drain and end of file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play_fixture.h"

namespace {

using runner::state;

// One slot's seven items, in the order the file holds them. The fields are plain int so that a
// test can also write values the reader must refuse, such as y 40000 or pattern 256.
struct Record {
    int x, y, pattern, type, kind, bx, by;
};

std::string record_text(const Record& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.pattern) + "," +
           std::to_string(r.type) + "," + std::to_string(r.kind) + "," + std::to_string(r.bx) + "," +
           std::to_string(r.by) + "\r\n";
}

// With its line end this record is 17 bytes of text; the fault cases below count on that when they
// cut a wave by bytes.
const Record empty_slot = {999, 0, 0, 0, 0, 0, 0};

// A wave of six records, the ones given first and empty slots after them.
std::string wave_text(std::vector<Record> records) {
    while (records.size() < 6) records.push_back(empty_slot);
    std::string text;
    for (const auto& r : records) text += record_text(r);
    return text;
}

// Opens text in place of a file, under the name the fault reports are expected to carry. The wave
// number goes back to 0 because read_wave counts up from it, so the first wave read is wave 1.
void open_waves(const std::string& text) {
    formats::open_item_text(state.wave_file, runner::wave_report_name, text);
    state.wave_number = 0;
}

class Waves : public play_test::PlayTest {};

TEST_F(Waves, ARecordFillsItsSlotFromTheTypeTable) {
    // The fixture gives type t speed t + 1 and value 100 * (t + 1), so type 4 must yield 5 and
    // 500, which no other type shares.
    open_waves(wave_text({{40, -30, 7, 4, 0, 0, 0}, {999, 5, 3, 2, 5, 120, -40}, {0, 0, 31, 0, 1, 10, 20}}));
    runner::read_wave();
    const auto& a = state.slots[0];
    EXPECT_EQ(a.active, 1);
    EXPECT_EQ(a.x, 40);
    EXPECT_EQ(a.y, -30);
    EXPECT_EQ(a.pattern, 7);
    EXPECT_EQ(a.type, 4);
    EXPECT_EQ(a.speed, state.type_speed[4]);
    EXPECT_EQ(a.fire_rate, state.type_fire_rate[4]);
    EXPECT_EQ(a.value, state.type_value[4]);
    EXPECT_EQ(a.hits, state.type_hits[4]);
    EXPECT_EQ(a.hits_taken, 0);
    EXPECT_EQ(a.gun_dx, 13);
    EXPECT_EQ(a.gun_dy, 25);
    EXPECT_EQ(a.bonus_kind, 0);
    // x = 999: no ship, but the bonus item falls.
    const auto& b = state.slots[1];
    EXPECT_EQ(b.active, 0);
    EXPECT_EQ(b.bonus_kind, 5);
    EXPECT_EQ(b.bonus_x, 120);
    EXPECT_EQ(b.bonus_y, -40);
    // Position 0, 0 is an ordinary place for a ship; only x = 999 leaves the slot empty.
    EXPECT_EQ(state.slots[2].active, 1);
    EXPECT_EQ(state.slots[2].bonus_kind, 1);
    EXPECT_EQ(state.wave_number, 1);
    // One read takes exactly 6 * 7 = 42 items, and the last line end does not count as more data.
    EXPECT_TRUE(formats::at_end(state.wave_file));
}

TEST_F(Waves, OnlyTheOrderOfTheItemsCounts) {
    std::string one_line, one_per_line;
    for (int i = 0; i < 6; ++i) {
        for (int v : {10 * i + 1, 2, 3, i % 6, 0, 0, 0}) {
            one_line += std::to_string(v) + ", ";
            one_per_line += "  " + std::to_string(v) + "\r\n";
        }
    }
    open_waves(one_line);
    runner::read_wave();
    auto first = state.slots;
    open_waves(one_per_line);
    runner::read_wave();
    for (int i = 0; i < 6; ++i) {
        // The x values 1, 11 to 51 differ by slot, so an item skipped or read twice would show
        // here.
        EXPECT_EQ(state.slots[size_t(i)].x, 10 * i + 1);
        EXPECT_EQ(state.slots[size_t(i)].type, first[size_t(i)].type);
        EXPECT_EQ(state.slots[size_t(i)].active, 1);
    }
}

TEST_F(Waves, AShipSlotAcceptsEveryTypeAndPatternInRange) {
    std::vector<Record> records;
    // Slot 0 takes pattern 0 and the others 254 down to 250, while the bonus kinds run through 0
    // to 5.
    for (int t = 0; t < 6; ++t) records.push_back({10 * t, 10, t == 0 ? 0 : 255 - t, t, t % 6, 0, 0});
    open_waves(wave_text(records));
    runner::read_wave();
    for (int t = 0; t < 6; ++t) EXPECT_EQ(state.slots[size_t(t)].speed, state.type_speed[size_t(t)]);
}

struct FaultCase {
    std::string file;
    const char* report;  // a pattern of the one-line report
};

using WaveFaults = Waves;

TEST_F(WaveFaults, ImpossibleWavesEndTheProgramNamingTheFileAndTheWave) {
    const std::string good = wave_text({});
    // Items are numbered from 1 through the whole file. Dropping the last 4 bytes removes a comma,
    // a 0 and the line end, so the second wave stops after item 83. In the last case substr(34)
    // skips two 17-byte records, and the x is item 7 + 2 = 9.
    const FaultCase cases[] = {
        {wave_text({{10, 10, 1, 6, 0, 0, 0}}), "wave 1, slot 0: enemy type 6 is outside 0\\.\\.5"},
        {good + wave_text({{999, 0, 0, 0, 0, 0, 0}, {10, 10, 1, -1, 0, 0, 0}}), "wave 2, slot 1: enemy type -1 is outside"},
        {wave_text({{10, 10, 1, 0, 6, 0, 0}}), "wave 1, slot 0: bonus kind 6 is outside 0\\.\\.5"},
        {wave_text({{999, 10, 1, 0, -1, 0, 0}}), "wave 1, slot 0: bonus kind -1 is outside"},
        {wave_text({{10, 10, 256, 0, 0, 0, 0}}), "wave 1, slot 0: pattern 256 is outside 0\\.\\.255"},
        {wave_text({{10, 10, -1, 0, 0, 0, 0}}), "wave 1, slot 0: pattern -1 is outside"},
        {wave_text({{10, 40000, 1, 0, 0, 0, 0}}), "wave 1, slot 0: item 2 is out of range"},
        {good + good.substr(0, good.size() - 4), "wave 2, slot 5: ends before item 84"},
        {"10,10,1,0,0,0,0\r\n20,x,1,0,0,0,0\r\n" + good.substr(34), "wave 1, slot 1: item 9 is not a number"},
    };
    for (const auto& c : cases) {
        // The statement runs in a child process, so the exit leaves this one going. The second
        // read is needed for faults in wave 2; the others exit in the first. The expected name
        // spells each FF byte as a backslash and xFF.
        EXPECT_EXIT(
            {
                open_waves(c.file);
                runner::read_wave();
                runner::read_wave();
            },
            ::testing::ExitedWithCode(1), std::string("wave\\.\\\\xFF\\\\xFF\\\\xFF: ") + c.report)
            << c.report;
    }
}

// Pattern 300 and type 9 would each end the program in a slot with a ship. The bonus kind is still
// read and checked here.
TEST_F(Waves, TypeAndPatternOfAnEmptySlotAreNotLookedAt) {
    open_waves(wave_text({{999, 0, 300, 9, 2, 50, 50}}));
    runner::read_wave();
    EXPECT_EQ(state.slots[0].active, 0);
    EXPECT_EQ(state.slots[0].bonus_kind, 2);
}

TEST(WaveFile, OpenedByItsNameWithThreeBytesFF) {
    EXPECT_EQ(runner::wave_file_name, std::string("wave.") + char(0xFF) + char(0xFF) + char(0xFF));
}

}  // namespace
