// The wave file and zeb_t.dat as the runner and the kit's editors share them: what a wave file
// reading keeps and where it stops, the written forms read back, and the title items kept whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "formats/title_file.h"
#include "formats/wave_file.h"
#include "runner/screens/game_data.h"

namespace {

std::string slot(const std::string& items) { return items + "\r\n"; }

std::string wave_of(const std::string& first_slot) {
    std::string text = slot(first_slot);
    for (int i = 1; i < 6; ++i) text += slot("999,0,1,0,0,0,0");
    return text;
}

TEST(WaveFile, ReadingKeepsTheWholeWavesBeforeAFault) {
    const struct {
        std::string text;
        size_t waves;
        std::string fault;
    } cases[] = {
        {wave_of("10,20,3,5,5,1,2") + wave_of("999,0,0,9,0,0,0"), 2, ""},  // no ship: its type is not looked at
        {wave_of("1,2,3,4,5,6,7") + "1,2,3\r\n", 1, "wave 2, slot 0: "},
        {wave_of("1,2,x,4,0,0,0"), 0, "wave 1, slot 0: "},
        {wave_of("1,2,3,4,0,0,40000"), 0, "wave 1, slot 0: "},
        {wave_of("999,2,3,4,6,0,0"), 0, "wave 1, slot 0: bonus kind 6 is outside 0..5"},
        {wave_of("1,2,3,6,0,0,0"), 0, "wave 1, slot 0: enemy type 6 is outside 0..5"},
        {wave_of("1,2,256,0,0,0,0"), 0, "wave 1, slot 0: pattern 256 is outside 0..255"},
        {wave_of("1,2,-1,0,0,0,0"), 0, "wave 1, slot 0: pattern -1 is outside 0..255"},
        {"\r\n  \r\n", 0, ""},
    };
    for (const auto& c : cases) {
        std::string fault;
        const auto waves = formats::read_waves(c.text, fault);
        EXPECT_EQ(waves.size(), c.waves) << c.text;
        EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
        EXPECT_EQ(fault.empty(), c.fault.empty()) << fault;
    }
}

TEST(WaveFile, TheWrittenFormReadsBackAsTheSameWaves) {
    std::string fault;
    const std::string text = wave_of("-180,-32768,255,5,5,32767,-1") + wave_of("999,0,0,0,3,150,25");
    const auto waves = formats::read_waves(text, fault);
    ASSERT_EQ(fault, "");
    EXPECT_EQ(formats::wave_file_text(waves), text);
    EXPECT_EQ(waves[1].slots[0].bonus_kind, 3);
    EXPECT_EQ(waves[0].slots[0].y, -32768);
}

TEST(TitleFile, TheDemoTitleIsWrittenBackByteForByte) {
    // The demo's file as the build lays it out, CR LF line ends.
    std::ifstream in(std::string(ZEB_BUILD_DIR) + "/share/zeb/template/zeb_t.dat", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    ASSERT_FALSE(bytes.str().empty());
    formats::ItemFile file;
    formats::open_item_text(file, "zeb_t.dat", bytes.str());
    const formats::TitleFile title = formats::read_title_file(file);
    EXPECT_TRUE(formats::at_end(file));
    EXPECT_EQ(formats::title_file_text(title), bytes.str());
}

TEST(TitleFile, ToolItemsOfAnyKindAreKeptAndTheRunnerDrawsItemTwelveAtNinetyOne) {
    const std::string text =
        "a,b,c\r\n\"BIG\",\"x y\",1,2\r\n\"second\",-3 4,5\r\n\"third, with a comma\",0,6,7\r\n"
        "low1,low2,,8,9\r\n1,\"end\"\r\n";
    formats::ItemFile file;
    formats::open_item_text(file, "zeb_t.dat", text);
    const formats::TitleFile title = formats::read_title_file(file);
    EXPECT_EQ(title.title.tool_item, "x y");  // a quoted one is a text
    // A bare one is split off at a blank as a number is: the runner reads these items as numbers.
    EXPECT_EQ(title.line_101.tool_item, "-3");
    EXPECT_EQ(title.line_101.face, 4);
    EXPECT_EQ(title.line_101.edge, 5);
    EXPECT_EQ(title.bottom_tool_item, "");
    const std::string written = formats::title_file_text(title);
    formats::ItemFile again;
    formats::open_item_text(again, "zeb_t.dat", written);
    const formats::TitleFile reread = formats::read_title_file(again);
    EXPECT_EQ(formats::title_file_text(reread), written);
    EXPECT_EQ(reread.line_101.tool_item, "-3");
    EXPECT_EQ(reread.last_tool_item, "end");
    EXPECT_EQ(reread.line_91.text, "third, with a comma");

    const runner::TitleData drawn = runner::title_data(title);
    EXPECT_EQ(drawn.line_91.text, "third, with a comma");
    EXPECT_EQ(drawn.line_91.face, 6);
    EXPECT_EQ(drawn.line_101.text, "second");
    EXPECT_EQ(drawn.bottom_face, 8);
    EXPECT_EQ(drawn.bottom_edge, 9);
    EXPECT_EQ(drawn.star_flag, 1);

    formats::ItemFile short_file;
    formats::open_item_text(short_file, "zeb_t.dat", "a,b,c\r\n\"BIG\",0,1\r\n");
    EXPECT_THROW(formats::read_title_file(short_file), formats::FileError);
}

}  // namespace
