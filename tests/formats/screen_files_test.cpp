// zeb_m.dat and zeb_i.dat as the runner reads them and the kit's texts editor writes them: the
// demo's files written back byte for byte, the tools' items kept, and the runner's view of them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "formats/screen_files.h"
#include "runner/screens/game_data.h"

namespace {

// Checks that menu and information files survive reading and writing, and that the runner sees the
// right values in them. Text is opened as an ItemFile, read item by item into a MenuFile or
// InfoFile, and then turned back into text or into the runner's own data. Reading moves through
// the ItemFile, so each new reading needs open_item_text first. This helper loads a demo file in
// binary mode to keep its line ends, and returns an empty text if the file cannot be opened.
std::string template_file(const std::string& name) {
    std::ifstream in(std::string(ZEB_BUILD_DIR) + "/share/zeb/template/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TEST(ScreenFiles, TheDemoMenuAndInformationFilesAreWrittenBackByteForByte) {
    const std::string menu_bytes = template_file("zeb_m.dat"), info_bytes = template_file("zeb_i.dat");
    // A missing template would come back as an empty text, so this stops the test before it is
    // read as a menu.
    ASSERT_FALSE(menu_bytes.empty());
    ASSERT_FALSE(info_bytes.empty());
    formats::ItemFile file;
    formats::open_item_text(file, "zeb_m.dat", menu_bytes);
    const formats::MenuFile menu = formats::read_menu_file(file);
    // Nothing may be left over after the last field, because unread items would be lost when the
    // file is written back.
    EXPECT_TRUE(formats::at_end(file));
    EXPECT_EQ(formats::menu_file_text(menu), menu_bytes);
    EXPECT_EQ(menu.entries[3], "Start The Run");
    formats::open_item_text(file, "zeb_i.dat", info_bytes);
    const formats::InfoFile info = formats::read_info_file(file);
    EXPECT_TRUE(formats::at_end(file));
    EXPECT_EQ(formats::info_file_text(info), info_bytes);
    EXPECT_EQ(info.heading, "THE VESPER RUN");
}

TEST(ScreenFiles, ToolItemsOfAnyKindAreKeptAndTheRunnerTakesTheRest) {
    const struct {
        const char* name;
        // The items are distinct, so a value taken from a neighbouring position shows. In the menu
        // text the second line gives frame_flag 0, inner_fill 4 and, as its fifth item,
        // outer_outline 7; the quoted "d, e" stays one item despite its comma.
        std::string text;
    } cases[] = {
        {"menu", "one,\"two, quoted\"\r\n0,4,5,6,7\r\n2,8,9\r\na\r\nb\r\nc\r\n\"d, e\"\r\nf\r\ng\r\nh\r\n3,\"x y\"\r\n"},
        {"info", "t1,t2\r\n\"Heading\",-5 6,7\r\n\"tool\",8,9\r\nlast words\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        formats::ItemFile file;
        formats::open_item_text(file, c.name, c.text);
        std::string written;
        if (std::string(c.name) == "menu") {
            const formats::MenuFile menu = formats::read_menu_file(file);
            written = formats::menu_file_text(menu);
            const runner::MenuData drawn = runner::menu_data(menu);
            EXPECT_EQ(drawn.frame_flag, 0);
            EXPECT_EQ(drawn.inner_fill, 4);
            EXPECT_EQ(drawn.outer_outline, 7);
            EXPECT_EQ(drawn.edge_flag, 2);
            EXPECT_EQ(drawn.text_edge, 9);
            EXPECT_EQ(drawn.entries[3], "d, e");
            EXPECT_EQ(drawn.star_flag, 3);
            formats::ItemFile again;
            formats::open_item_text(again, c.name, written);
            EXPECT_EQ(formats::read_menu_file(again).last_tool_item, "x y");
        } else {
            const formats::InfoFile info = formats::read_info_file(file);
            written = formats::info_file_text(info);
            EXPECT_EQ(info.heading_tool_item, "-5");  // split off at a blank, as the runner reads a number
            const runner::InfoData drawn = runner::info_data(info);
            EXPECT_EQ(drawn.heading, "Heading");
            EXPECT_EQ(drawn.heading_face, 6);
            EXPECT_EQ(drawn.heading_edge, 7);
            EXPECT_EQ(drawn.text_face, 8);
            EXPECT_EQ(drawn.text_edge, 9);
            formats::ItemFile again;
            formats::open_item_text(again, c.name, written);
            const formats::InfoFile reread = formats::read_info_file(again);
            EXPECT_EQ(reread.text_tool_item, "tool");
            EXPECT_EQ(reread.last_tool_text, "last words");
        }
        // Written once, the file reads back into the same text.
        formats::ItemFile again;
        formats::open_item_text(again, c.name, written);
        const std::string rewritten = std::string(c.name) == "menu"
                                          ? formats::menu_file_text(formats::read_menu_file(again))
                                          : formats::info_file_text(formats::read_info_file(again));
        // The second text is compared with the first one written and not with the input, which may
        // use other separators, such as the blank in "-5 6".
        EXPECT_EQ(rewritten, written);
    }
    // A short file is refused, as the runner refuses it.
    formats::ItemFile short_file;
    // This text runs out after five items, in the middle of the second line's five numbers. The
    // reader reports it by throwing, not through a status value.
    formats::open_item_text(short_file, "zeb_m.dat", "a,b\r\n1,2,3\r\n");
    EXPECT_THROW(formats::read_menu_file(short_file), formats::FileError);
}
