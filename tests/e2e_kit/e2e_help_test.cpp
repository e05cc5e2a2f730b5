// F1 on every screen of the menu and its editors: the keys of the screen and what its current
// field means, until a key brings the screen back.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_all;

TEST(KitHelp, EveryScreenHasItsHelpAndComesBack) {
    const struct {
        const char* screen;
        const char* keys;      // from the main menu to the screen
        const char* title;     // the help screen's title bar
        const char* says;      // a line of what it says
        const char* back;      // the screen it goes back to shows this
        const char* leave;     // from the screen back to the menu
    } cases[] = {
        {"menu", "", "Help - Main Menu", "T  the texts and labels", "Main Menu", ""},
        {"waves", "c", "Help - Waves", "F9            play from this wave", "Wave 1 of", "Esc"},
        {"wave type", "c Right Right Right", "Help - Waves", "Type 0: the enemy of ship list entry 2, the Gnat.",
         "Wave 1 of", "Esc"},
        {"wave bonus", "c Right Right Right Right", "Help - Waves", "  3 D double score", "Wave 1 of", "Esc"},
        {"wave picture", "c F5", "Help - Wave picture", "F6   fly the wave", "", "x Esc"},
        {"ship list", "d Down", "Help - Ship list", "Enemy type 0: the waves' type 0 fly this ship", "Ship list", "Esc"},
        {"ship pictures", "d F5", "Help - Ship pictures", "F3            import a PNG or text art", "", "x Esc"},
        {"Title Maker", "e", "Help - Title Maker", "F5            preview the title screen", "Title Maker", "Esc"},
        {"texts", "t", "Help - Texts", "4      the menu's labels (zeb_m.dat)", "Select <1> thru <5>", "Esc"},
        {"text lines", "t 1", "Help - Text lines", "Ctrl+K        removes the line", "Texts: story.txt", "Esc Esc"},
        {"labels", "t 4", "Help - Menu and information labels", "Entry 6 also heads the high score table.",
         "menu labels", "Esc Esc"},
    };
    const fs::path dir = e2e_kit::kit_dir("kit_help");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        std::string script = std::string("at 100 key ") + (*c.keys ? c.keys : "x") + "\nat 200 key F1\nat 300 snap help\n"
                             "at 400 key x\nat 500 snap back\n";
        if (*c.leave) script += std::string("at 600 key ") + c.leave + "\n";
        script += "at 700 key q\n";
        const auto r = e2e_kit::run_zeb(dir, script);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string help = read_all(r.snapshots / "help.txt");
        EXPECT_EQ(e2e_kit::text_line(help, 1).substr(0, 15 + std::string(c.title).size()),
                  std::string(" ZEB Ver 1.1 - ") + c.title) << help;
        EXPECT_NE(help.find(c.says), std::string::npos) << help;
        // Every line of help fits the screen: a text running into the last column would go on at the
        // start of the next row.
        // The keys stand in two columns from columns 3 and 42: one must end before the other starts.
        bool keys = false;
        for (int row = 2; row <= 23; ++row) {
            const std::string line = e2e_kit::text_line(help, row);
            EXPECT_TRUE(line.size() < 80 || line.back() == ' ') << "row " << row << " runs to the edge:\n" << help;
            if (keys && line.size() > 40) EXPECT_EQ(line[40], ' ') << "row " << row << " runs into the keys beside it:\n" << help;
            if (line.rfind(" Keys", 0) == 0) keys = true;
        }
        if (*c.back) {
            EXPECT_NE(read_all(r.snapshots / "back.txt").find(c.back), std::string::npos);
        }
    }
}

TEST(KitHelp, ThePatternFieldShowsThePatternsNameAndASmallPictureOfItsPath) {
    const fs::path dir = e2e_kit::kit_dir("kit_help_pattern");
    // Slot 0: a ship of type 0 (speed 2) at x 147 going straight down (pattern 1), from the top.
    std::string waves = e2e_kit::slot_line(147, 0, 1, 0);
    for (int i = 1; i < 6; ++i) waves += e2e_kit::slot_line(999, 0, 1, 0);
    test_support::write_all(dir / e2e_kit::wave_file_name, waves);
    const auto r = e2e_kit::run_zeb(dir, "at 100 key c Right Right\nat 200 key F1\nat 300 snap help\nat 400 key x Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string help = read_all(r.snapshots / "help.txt");
    EXPECT_NE(help.find("Pattern 1: straight down."), std::string::npos) << help;
    EXPECT_NE(help.find("its path at speed 2"), std::string::npos);
    // The picture is 40 columns from column 41, the screen at an eighth of its width: the path of
    // the ship's centre (x 160) is column 41 + 20, drawn in yellow on every row below the status bar.
    const std::string attrs = read_all(r.snapshots / "help.attr");
    int yellow_rows = 0;
    for (int row = 5; row <= 14; ++row) {
        const std::string attr = e2e_kit::text_line(attrs, row).substr(size_t(2 * (41 + 20 - 1)), 2);
        yellow_rows += attr[1] == 'E';  // yellow ink
        EXPECT_EQ(e2e_kit::text_line(attrs, row).substr(size_t(2 * (41 + 10 - 1)), 2), "00");  // nothing elsewhere
    }
    EXPECT_EQ(yellow_rows, 10);
}

}  // namespace
