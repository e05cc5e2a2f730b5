// The Title Maker and the ship list through the harness: the game's file name and title texts
// typed, refused characters, the preview drawn by the runner's title frame, and the files written.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::message_of;
using e2e_kit::text_line;
using e2e_kit::title_of;
using test_support::read_all;
using test_support::trace_events;

int count_colour(const test_support::Picture& p, int colour, int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = 0; x < 320; ++x) n += p.at(x, y) == colour;
    return n;
}

TEST(KitTitleMaker, WritesTheFileNameAndTitleAndPreviewsTheTitleScreen) {
    const fs::path dir = e2e_kit::kit_dir("kit_title_maker");
    const formats::TitleFile before = title_of(dir / "zeb_t.dat");
    const std::string script =
        "at 10 key e\n"
        "at 20 snap form\n"
        "at 30 type star*\n"        // the name: "*" is no DOS name character
        "at 40 snap refused\n"
        "at 50 type run99\n"        // at most 8 characters: the second 9 is refused
        "at 60 key Enter Down\n"    // the title
        "at 70 type NIGHT LANE\n"
        "at 80 key Right\n"         // its face colour
        "at 90 type 16\n"
        "at 100 key Enter\n"
        "at 110 snap colour\n"
        "at 120 key Esc\n"
        "at 130 type 12\n"
        "at 140 key Right 2 Enter\n"  // edge 2
        "at 150 key Down Down Down Down Down\n"  // the stars: off
        "at 160 key Space\n"
        "at 170 snap edited\n"
        "at 200 key F5\n"
        "at 300 snap preview\n"
        "at 400 key x\n"
        "at 500 snap back\n"
        "at 600 key F2 Esc q\n";
    const auto r = e2e_kit::run_zeb(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(text_line(read_all(r.snapshots / "form.txt"), 1), e2e_kit::padded_line(" ZEB Ver 1.1 - Title Maker", 80));
    EXPECT_NE(text_line(read_all(r.snapshots / "form.txt"), 3).find("VESPER"), std::string::npos);
    EXPECT_EQ(message_of(read_all(r.snapshots / "refused.txt")),
              "A DOS file name holds letters, digits and !#$%&'()-@^_`{}~ only.");
    EXPECT_EQ(message_of(read_all(r.snapshots / "colour.txt")), "Colours are numbers from 0 to 15.");
    const std::string edited = read_all(r.snapshots / "edited.txt");
    EXPECT_NE(text_line(edited, 3).find(" STARRUN9 "), std::string::npos);
    EXPECT_NE(text_line(edited, 6).find(" NIGHT LANE "), std::string::npos);
    EXPECT_NE(text_line(edited, 11).find(" No "), std::string::npos);
    // The bells: "*", the ninth character, the colour 16.
    EXPECT_EQ(trace_events(r.trace), (std::vector<std::string>{"bell", "bell", "bell"}));

    // The preview: the title in its new colours at y = 41 (large font), no stars.
    test_support::Picture preview;
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "preview.png", preview));
    EXPECT_GT(count_colour(preview, 12, 34, 49), 50);  // face
    EXPECT_GT(count_colour(preview, 2, 34, 49), 20);   // edge, showing left of and under the face
    EXPECT_EQ(count_colour(preview, 12, 0, 33) + count_colour(preview, 12, 50, 199), 0);
    EXPECT_NE(text_line(read_all(r.snapshots / "back.txt"), 1).find("Title Maker"), std::string::npos);

    EXPECT_EQ(read_all(dir / "dosname.dat"), "STARRUN9\r\n");
    const formats::TitleFile after = title_of(dir / "zeb_t.dat");
    EXPECT_EQ(after.title.text, "NIGHT LANE");
    EXPECT_EQ(after.title.face, 12);
    EXPECT_EQ(after.title.edge, 2);
    EXPECT_EQ(after.star_flag, 0);
    // What was not edited stays as it was, the tools' own items too.
    EXPECT_EQ(after.tool_texts, before.tool_texts);
    EXPECT_EQ(after.line_91.text, before.line_91.text);
    EXPECT_EQ(after.line_191, before.line_191);
    EXPECT_EQ(after.bottom_face, before.bottom_face);
    EXPECT_EQ(after.last_tool_item, before.last_tool_item);

    // The runner's own title screen of the saved file is the preview, pixel for pixel.
    const auto title = test_support::run_program(dir / "zebrun", dir, "at 500 snap title\nat 600 key x\n"
                                                 "at 1000 key Down Down Down Down Enter\nat 2000 key q\n");
    ASSERT_EQ(title.status, 0) << title.err;
    test_support::Picture runner_title;
    ASSERT_TRUE(test_support::read_picture(title.snapshots / "title.png", runner_title));
    EXPECT_EQ(runner_title.index, preview.index);
}

// A window closed during the preview asks about the unsaved title on the text screen; a display
// that refuses the graphics mode refuses only the preview.
TEST(KitTitleMaker, ClosingDuringThePreviewAsksToSaveAndARefusedDisplayOnlyLosesThePreview) {
    const fs::path dir = e2e_kit::kit_dir("kit_title_close");
    const auto closed = e2e_kit::run_zeb(dir, "at 10 key e\nat 20 type ACE\nat 30 key Enter F5\nat 100 close\n"
                                              "at 200 snap question\nat 300 key y\n");
    ASSERT_EQ(closed.status, 0) << closed.err;
    EXPECT_NE(text_line(read_all(closed.snapshots / "question.txt"), 23).find("Save changes (Y/N)?"), std::string::npos);
    EXPECT_EQ(read_all(dir / "dosname.dat"), "ACE\r\n");

    const auto refused = e2e_kit::run_zeb(dir, "at 10 key e F5\nat 20 snap refused\nat 30 key Esc q\n",
                                          {{"ZEB_SIMULATE", "no-display"}});
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(message_of(read_all(refused.snapshots / "refused.txt")),
              "The preview needs the EGA graphics mode, which this display refuses.");
}

// The name the Title Maker writes is the one the packer shows for the archive.
TEST(KitTitleMaker, ThePackerReadsTheWrittenName) {
    if (!e2e_kit::program_built("zebwrap")) GTEST_SKIP() << "zebwrap is not built yet";
    const fs::path dir = e2e_kit::kit_dir("kit_title_packer");
    const auto r = e2e_kit::run_zeb(dir,
                                    "at 10 key e\nat 20 type ace\nat 30 key Enter F2 Esc\n"
                                    "at 100 key f\n"                // the packer in the menu's place
                                    "at 200 key a\nat 300 key a\n"  // LZH, an archive file
                                    "at 400 snap floppy\nat 500 key q\n"
                                    "at 600 key q\n");              // the menu again, quit
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(read_all(dir / "dosname.dat"), "ACE\r\n");
    EXPECT_NE(read_all(r.snapshots / "floppy.txt").find("Archive filename: ACE.LZH"), std::string::npos);
}

TEST(KitShipList, ChoosesSpriteFilesAndShowsTheirShips) {
    const fs::path dir = e2e_kit::kit_dir("kit_ship_list");
    // A sprite of its own without a definition.
    fs::copy_file(dir / "GNAT.EBL", dir / "ZZTOP.EBL");
    const std::string script =
        "at 10 key d\n"
        "at 20 snap list\n"
        "at 30 key Down Left\n"     // enemy type 0: the sprite file before GNAT.EBL
        "at 40 snap changed\n"
        "at 50 key Up Left\n"       // the player's ship: before KESTREL.EBL
        "at 60 key Up\n"            // nothing above: a bell
        "at 70 snap player\n"
        "at 80 key x\n"             // not offered: a bell
        "at 90 key Esc\n"
        "at 100 key y\n"
        "at 105 snap marked\n"     // ZZTOP.EBL has no definition: saving asks
        "at 106 key y\n"
        "at 110 key q\n";
    const auto r = e2e_kit::run_zeb(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string list = read_all(r.snapshots / "list.txt");
    EXPECT_EQ(text_line(list, 1), e2e_kit::padded_line(" ZEB Ver 1.1 - Ship list", 80));
    EXPECT_EQ(text_line(list, 6).substr(0, 32), " Player's ship   KESTREL.EBL    ");
    EXPECT_EQ(text_line(list, 7).substr(0, 32), " Enemy type 0    GNAT.EBL       ");
    EXPECT_NE(text_line(list, 7).find("Gnat"), std::string::npos);
    EXPECT_NE(text_line(list, 15).find("Sprite files here: 8"), std::string::npos);
    // Sorted as the directory lists them, GNAT.EBL comes after another sprite file.
    const std::string changed = read_all(r.snapshots / "changed.txt");
    EXPECT_EQ(text_line(changed, 7).find("GNAT.EBL"), std::string::npos);
    const std::string player = read_all(r.snapshots / "player.txt");
    EXPECT_EQ(text_line(player, 6).find("KESTREL.EBL"), std::string::npos);
    EXPECT_EQ(trace_events(r.trace), (std::vector<std::string>{"bell", "bell"}));
    const std::string marked = read_all(r.snapshots / "marked.txt");
    EXPECT_NE(text_line(marked, 23).find("One entry is marked: the game cannot be played or packed so. Save (Y/N)?"),
              std::string::npos);
    EXPECT_NE(text_line(marked, 24).find("There is no ZZTOP.def."), std::string::npos);

    formats::ItemFile items;
    formats::open_item_text(items, "ship.lst", read_all(dir / "ship.lst"));
    std::vector<std::string> saved;
    for (int i = 0; i < 7; ++i) saved.push_back(formats::read_text(items));
    EXPECT_TRUE(formats::at_end(items));
    EXPECT_NE(saved[0], "KESTREL.EBL");
    EXPECT_NE(saved[1], "GNAT.EBL");
    EXPECT_EQ(saved[2], "WASP.EBL");
    EXPECT_NE(text_line(player, 6).find(saved[0]), std::string::npos);
}

TEST(KitShipList, ASpriteWithoutDefinitionIsSaidSo) {
    const fs::path dir = e2e_kit::kit_dir("kit_ship_list_no_def");
    fs::remove(dir / "WASP.DEF");
    const auto r = e2e_kit::run_zeb(dir, "at 10 key d\nat 20 snap list\nat 30 key Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(text_line(read_all(r.snapshots / "list.txt"), 8).find("(no WASP.def)"), std::string::npos);
}

}  // namespace
