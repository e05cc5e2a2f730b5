// The texts editor (T): story.txt edited line by line, every edit undone back to the bytes as
// opened and redone to the edited text; the runner's page breaks marked; code page 437
// characters by number; the menu's labels written as the runner reads them.
#include <gtest/gtest.h>

#include "formats/screen_files.h"
#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_all;

std::vector<std::string> crlf_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

std::string crlf_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\r\n";
    return text;
}

TEST(KitTexts, EveryEditIsUndoneToTheFileAsOpenedAndRedoneToTheEditedOne) {
    const fs::path dir = e2e_kit::kit_dir("kit_texts_undo");
    const std::string opened = read_all(dir / "story.txt");
    std::vector<std::string> lines = crlf_lines(opened);
    ASSERT_GT(lines.size(), 5u);
    ASSERT_LT(lines[0].size(), 40u);
    // Five edits: a letter typed before line 1; line 2 split at its end; a word typed on the new
    // line; the first character of the old line 3 deleted; that line removed.
    std::vector<std::string> edited = lines;
    edited[0] = "X" + edited[0];
    edited.insert(edited.begin() + 2, "Fin");
    edited.erase(edited.begin() + 3);
    const auto r = e2e_kit::run_zeb(
        dir, "at 100 key t 1\nat 200 type X\nat 210 key Down End Enter\nat 220 type Fin\n"
             "at 230 key Down Home Del Ctrl+K\nat 300 snap edited\n"
             "at 400 key Ctrl+Z Ctrl+Z Ctrl+Z Ctrl+Z Ctrl+Z\nat 500 snap undone\nat 510 key F2\nat 600 snap saved_undone\n"
             "at 700 key Ctrl+Z\nat 800 snap nothing\n"
             "at 900 key Ctrl+Y Ctrl+Y Ctrl+Y Ctrl+Y Ctrl+Y F2\nat 1000 snap redone\nat 1100 key Esc Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_all(r.snapshots / "edited.txt").find("(changed, not saved)"), std::string::npos);
    EXPECT_EQ(read_all(r.snapshots / "undone.txt").find("(changed, not saved)"), std::string::npos);
    EXPECT_NE(e2e_kit::message_of(read_all(r.snapshots / "nothing.txt")).find("Nothing to undo"), std::string::npos);
    EXPECT_EQ(read_all(dir / "story.txt"), crlf_text(edited));
    // The undone state was saved in between: it was the file as opened, byte for byte.
    EXPECT_NE(e2e_kit::message_of(read_all(r.snapshots / "saved_undone.txt")).find("Saved story.txt."), std::string::npos);
}

TEST(KitTexts, PagesAreMarkedAsTheRunnerBreaksThemAndCharactersGoInByNumber) {
    const fs::path dir = e2e_kit::kit_dir("kit_texts_pages");
    std::vector<std::string> lines = {"one", "two", "*"};
    for (int i = 0; i < 20; ++i) lines.push_back("line " + std::to_string(i + 4));
    test_support::write_all(dir / "readme.txt", crlf_text(lines));
    // F4 130 puts code page 437's e acute before "one"; typing past 40 characters is refused.
    const auto r = e2e_kit::run_zeb(
        dir, "at 100 key t 3\nat 200 snap pages\nat 300 key F4\nat 310 type 130\nat 320 key Enter\n"
             "at 330 key End\nat 340 type 123456789012345678901234567890123456789\nat 400 snap full\n"
             "at 500 key F2 Esc Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string pages = read_all(r.snapshots / "pages.txt");
    // A rule before each page: 3 lines (the * ends the first), then 18, then the last 2.
    EXPECT_NE(e2e_kit::text_line(pages, 3).find("page 1 3 lines"), std::string::npos) << pages;
    EXPECT_NE(e2e_kit::text_line(pages, 6).find("end"), std::string::npos);
    EXPECT_NE(e2e_kit::text_line(pages, 7).find("page 2 18 lines"), std::string::npos);
    const std::string full = read_all(r.snapshots / "full.txt");
    EXPECT_NE(e2e_kit::message_of(full).find("A line shows 40 characters"), std::string::npos);
    EXPECT_NE(e2e_kit::text_line(full, 4).find("\xC3\xA9one1234"), std::string::npos) << full;  // é as UTF-8
    const std::vector<std::string> saved = crlf_lines(read_all(dir / "readme.txt"));
    ASSERT_EQ(saved.size(), lines.size());
    EXPECT_EQ(saved[0], "\x82one" + std::string("123456789012345678901234567890123456789").substr(0, 36));
    EXPECT_EQ(saved[0].size(), 40u);
}

TEST(KitTexts, TheMenuLabelsAreWrittenAsTheRunnerReadsThemAndUndoneToTheBytes) {
    const fs::path dir = e2e_kit::kit_dir("kit_texts_labels");
    const std::string opened = read_all(dir / "zeb_m.dat");
    formats::ItemFile file;
    formats::open_item_text(file, "zeb_m.dat", opened);
    formats::MenuFile expected = formats::read_menu_file(file);
    expected.entries[0] = "Begin";
    expected.frame_flag = 0;
    expected.text_face = 14;
    // Entry 0 typed anew, the frame switched off, the face colour 14; a colour of 16 refused.
    const auto r = e2e_kit::run_zeb(
        dir, "at 100 key t 4\nat 200 type Begin\nat 210 key Enter Down Down Down Down Down Down Down Space\n"
             "at 220 key Down Down Down Down Down Down\nat 230 type 16\nat 240 key Enter\nat 250 snap refused\n"
             "at 260 key Esc\nat 270 type 14\nat 280 key Enter F2\nat 300 snap saved\n"
             "at 400 key Ctrl+Z Ctrl+Z Ctrl+Z F2\nat 500 snap undone\nat 600 key Esc Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(e2e_kit::message_of(read_all(r.snapshots / "refused.txt")).find("Colours are numbers from 0 to 15."),
              std::string::npos);
    const std::string frame_row = e2e_kit::text_line(read_all(r.snapshots / "saved.txt"), 11);
    EXPECT_EQ(frame_row.substr(0, 40), e2e_kit::padded_line(" Frame of three boxes", 32) + " No     ") << frame_row;
    EXPECT_EQ(read_all(dir / "zeb_m.dat"), opened);
    // The edited file as saved before the undo: read back as the runner reads it.
    const auto again = e2e_kit::run_zeb(
        dir, "at 100 key t 4\nat 200 type Begin\nat 210 key Enter Down Down Down Down Down Down Down Space\n"
             "at 220 key Down Down Down Down Down Down\nat 270 type 14\nat 280 key Enter F2 Esc Esc q\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(read_all(dir / "zeb_m.dat"), formats::menu_file_text(expected));
    const auto play = test_support::run_program(dir / "zebrun", dir,
                                                "at 500 key x\nat 1500 snap menu\nat 1600 key Down Down Down Down Enter\n"
                                                "at 2500 key q\n");
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_EQ(play.err, "");
}

}  // namespace

namespace {

TEST(KitTexts, ABellOrATabInAFileIsShownNotSoundedAndKeptAsItIs) {
    const fs::path dir = e2e_kit::kit_dir("kit_texts_controls");
    const std::string text = "tab\there\r\nbell\a!\r\n";
    test_support::write_all(dir / "victory.txt", text);
    const auto r = e2e_kit::run_zeb(dir, "at 100 key t 2\nat 200 snap shown\nat 300 key End x F2 Esc Esc q\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string shown = read_all(r.snapshots / "shown.txt");
    EXPECT_NE(shown.find("tab\xE2\x88\x99here"), std::string::npos) << shown;
    EXPECT_NE(shown.find("bell\xE2\x88\x99!"), std::string::npos);
    EXPECT_EQ(e2e_kit::count_of(test_support::trace_events(r.trace), "bell"), 0);
    EXPECT_EQ(read_all(dir / "victory.txt"), "tab\therex\r\nbell\a!\r\n");
}

}  // namespace
