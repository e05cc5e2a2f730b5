// Save, Save as and Load through the harness: the typed name's rules, the overwrite question, the
// dialog's order, scrolling and limits, the pairing of NAME.EBL with NAME.DEF, the load errors, and
// the screen file around View Data and Define Ship.
#include <gtest/gtest.h>

#include "editor/file_list.h"
#include "editor_run.h"
#include "platform/graphics.h"
#include "support/headless_platform.h"

namespace {

using namespace e2e_editor;
using test_support::read_all;

int message_pixels(const Picture& p, int colour) { return count_of(p, 10, 142, 210, 149, colour); }

// A sprite whose every pixel has one colour, so a loaded file shows which one it was.
std::string plain_sprite(int colour) { return sprite_bytes(std::vector<uint8_t>(26 * 26, uint8_t(colour))); }

// The pixels of a text as the kit draws it, centred at (x, y) in the colour on black: the rectangle
// (x1, y1)-(x2, y2) of the page.
std::vector<int> drawn_text(const std::string& text, int x, int y, int colour, int x1, int y1, int x2, int y2) {
    test_support::start_headless_platform("test_e2e_editor");
    platform::reset_graphics_state();
    platform::select_display(2);
    platform::set_display_mode(1);
    platform::clear_page(0, 0);
    platform::set_text_justify(2, 2);
    platform::set_color(int16_t(colour));
    platform::move_to(int16_t(x), int16_t(y));
    platform::draw_text(text);
    const uint8_t* page = platform::page_pixels(0);
    std::vector<int> pixels;
    for (int py = y1; py <= y2; ++py)
        for (int px = x1; px <= x2; ++px) pixels.push_back(page[py * 320 + px]);
    return pixels;
}

std::vector<int> shown_region(const Picture& p, int x1, int y1, int x2, int y2) {
    std::vector<int> pixels;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) pixels.push_back(p.at(x, y));
    return pixels;
}

// The dialog's row k: the entry in colour 7 centred at (270, 32 + 10 k).
std::vector<int> drawn_row(const std::string& entry, int k) {
    return drawn_text(entry, 270, 32 + 10 * k, 7, 221, 28 + 10 * k, 317, 35 + 10 * k);
}
std::vector<int> shown_row(const Picture& p, int k) { return shown_region(p, 221, 28 + 10 * k, 317, 35 + 10 * k); }

// The message line shows exactly this error, in light red.
std::vector<int> drawn_error(int code) {
    return drawn_text("ERROR: " + std::to_string(code), 110, 146, 12, 10, 141, 210, 150);
}
std::vector<int> shown_message(const Picture& p) { return shown_region(p, 10, 141, 210, 150); }

// The text up to the end of its n-th line.
std::string first_lines(const std::string& text, int n) {
    size_t end = 0;
    for (int i = 0; i < n; ++i) end = text.find("\r\n", end) + 2;
    return text.substr(0, end);
}

std::string padded(std::string name) {
    name.resize(12, ' ');
    return name;
}

TEST(ZebhullFiles, SaveAsTakesEightLettersDigitsDashesAndUnderscores) {
    const struct {
        const char* keys;    // typed after A
        const char* sprite;  // the file written ("" none)
        int beeps;
    } cases[] = {
        {"type hawk", "HAWK.EBL", 0},
        {"type abcdefghi", "ABCDEFGH.EBL", 1},
        {"type A.B", "AB.EBL", 1},
        {"type a_b-9", "A_B-9.EBL", 0},
        {"type hawkk\nat 99999 key Backspace", "HAWK.EBL", 0},
        {"key Up", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        auto dir = editor_dir("save_as");
        Script s;
        s.click(cell_x(2), cell_y(4)).key("a").snap("prompt");
        std::string keys = c.keys;
        if (keys.rfind("type ", 0) == 0 && keys.find('\n') == std::string::npos) s.type(keys.substr(5));
        else if (keys == "type hawkk\nat 99999 key Backspace") s.type("hawkk").key("Backspace");
        else s.key(keys.substr(4));
        s.key("Enter").move(200, 60).snap("saved").quit();
        auto r = run_zebhull(dir, s);
        if (std::string(c.sprite).empty()) {
            // An extended key beeps; Enter then takes the empty name, which no file can have.
            EXPECT_EQ(shown_message(snapshot(r, "saved")), drawn_error(64));
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(bells(r), c.beeps);
        Picture prompt = snapshot(r, "prompt");
        EXPECT_GT(message_pixels(prompt, 15), 0);
        EXPECT_GT(message_pixels(prompt, 11), 0) << "the word filename in light cyan";
        std::string base = std::string(c.sprite).substr(0, std::string(c.sprite).size() - 4);
        std::vector<uint8_t> pixels = sprite_file_pixels(dir / c.sprite);
        ASSERT_EQ(pixels.size(), 26u * 26u);
        EXPECT_EQ(pixels[4 * 26 + 2], 14);
        formats::ShipDefinition defaults;
        EXPECT_EQ(read_all(dir / (base + ".DEF")), formats::ship_definition_text(defaults));
        Picture saved = snapshot(r, "saved");
        EXPECT_GT(count_of(saved, 221, 141, 318, 148, 15), 0) << "the panel shows the name";
        EXPECT_EQ(message_pixels(saved, 15), 0) << "the typed name is erased";
        EXPECT_TRUE(started_zeb(r)) << "saved: Quit asked nothing";
    }
}

TEST(ZebhullFiles, SaveAsCancelledOrEmpty) {
    // Esc after typing: the names stay, nothing is written; S then saves under the first name.
    auto dir = editor_dir("save_as_esc");
    Script s;
    s.key("a").type("first").key("Enter").click(cell_x(0), cell_y(0)).move(200, 60).snap("before");
    s.key("a").type("second").key("Esc").move(200, 60).snap("cancelled").key("s").key("y").quit();
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir / "SECOND.EBL"));
    EXPECT_FALSE(fs::exists(dir / "SECOND.DEF"));
    EXPECT_EQ(snapshot(r, "cancelled").index, snapshot(r, "before").index);
    EXPECT_EQ(sprite_file_pixels(dir / "FIRST.EBL")[0], 14);

    // Enter with nothing typed: the names become ".EBL" and ".DEF", which no file can be called:
    // the save fails with "ERROR: 64" in light red and the ship stays unsaved.
    dir = editor_dir("save_as_empty");
    Script e;
    e.click(cell_x(0), cell_y(0)).key("a").key("Enter").snap("error").key("x").move(200, 60).snap("after");
    e.key("q").key("n").key("y");
    r = run_zebhull(dir, e);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(shown_message(snapshot(r, "error")), drawn_error(64));
    EXPECT_EQ(message_pixels(snapshot(r, "after"), 12), 0);
    EXPECT_TRUE(started_zeb(r)) << "Quit asked to save, as the ship stayed unsaved";
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST(ZebhullFiles, SaveOverAnExistingPairAsksFirst) {
    const struct {
        const char* answer;
        bool overwritten;
    } cases[] = {{"y", true}, {"N", false}, {"x", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        auto dir = editor_dir("overwrite", {{"HAWK.EBL", plain_sprite(5)}, {"HAWK.DEF", definition_text("Old")}});
        Script s;
        s.key("a").type("hawk").key("Enter").snap("question").key(c.answer);
        s.quit();  // nothing was painted: saved or not, Quit asks only "QUIT NOW (Y/N)?"
        auto r = run_zebhull(dir, s);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_GT(message_pixels(snapshot(r, "question"), 15), 0) << "Overwrite file (Y/N)?";
        std::vector<uint8_t> pixels = sprite_file_pixels(dir / "HAWK.EBL");
        ASSERT_EQ(pixels.size(), 676u);
        EXPECT_EQ(pixels[0], c.overwritten ? 0 : 5);
        EXPECT_EQ(read_all(dir / "HAWK.DEF"),
                  c.overwritten ? formats::ship_definition_text(formats::ShipDefinition{}) : definition_text("Old"));
    }
}

// DOS refused to write a read-only file: "ERROR: 75" after the overwrite question, both files as
// they were (neither is written when either is read-only), and the ship stays unsaved.
TEST(ZebhullFiles, SaveOverAReadOnlyFileShowsError75AndWritesNeither) {
    const std::vector<std::vector<std::string>> read_only = {{"HAWK.EBL"}, {"HAWK.DEF"}, {"HAWK.EBL", "HAWK.DEF"}};
    for (const auto& files : read_only) {
        SCOPED_TRACE(files.front() + (files.size() > 1 ? " and " + files.back() : ""));
        auto dir = editor_dir("read_only", {{"HAWK.EBL", plain_sprite(5)}, {"HAWK.DEF", definition_text("Old")}});
        for (const std::string& file : files)
            fs::permissions(dir / file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        Script s;
        s.click(cell_x(1), cell_y(1)).key("a").type("hawk").key("Enter").key("y").snap("error").key("x");
        s.move(200, 60).snap("after").key("q").snap("asked").key("n").key("y");
        auto r = run_zebhull(dir, s);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(shown_message(snapshot(r, "error")), drawn_error(75));
        EXPECT_EQ(message_pixels(snapshot(r, "after"), 12), 0);
        EXPECT_GT(message_pixels(snapshot(r, "asked"), 15), 0) << "Save current (Y/N)?";
        EXPECT_EQ(read_all(dir / "HAWK.EBL"), plain_sprite(5));
        EXPECT_EQ(read_all(dir / "HAWK.DEF"), definition_text("Old"));
        for (const std::string& file : files)
            EXPECT_EQ(fs::status(dir / file).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_TRUE(started_zeb(r));
    }
}

// A fresh editor's ship has no name: Save asks for one as Save as does, whether it comes from S or
// from the question before Quit, and Esc there saves nothing and shows no error.
TEST(ZebhullFiles, AFirstSaveWithNoNameAsksForOne) {
    const struct {
        const char* what;
        const char* keys;     // after painting a cell
        const char* written;  // "" none
    } cases[] = {
        {"S", "s|snap prompt|type hawk|Enter|snap saved|q|y", "HAWK"},
        {"Quit, then Y to save", "q|y|snap prompt|type kite|Enter|snap saved|y", "KITE"},
        {"S, then Esc", "s|snap prompt|Esc|snap saved|q|n|y", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto dir = editor_dir("first_save");
        Script s;
        s.click(cell_x(2), cell_y(2)).move(200, 60);
        std::string keys = c.keys;
        for (size_t start = 0; start <= keys.size();) {
            size_t bar = keys.find('|', start);
            if (bar == std::string::npos) bar = keys.size();
            const std::string step = keys.substr(start, bar - start);
            if (step.rfind("snap ", 0) == 0) s.snap(step.substr(5));
            else if (step.rfind("type ", 0) == 0) s.type(step.substr(5));
            else s.key(step);
            start = bar + 1;
        }
        auto r = run_zebhull(dir, s);
        ASSERT_EQ(r.status, 0) << r.err;
        Picture prompt = snapshot(r, "prompt"), saved = snapshot(r, "saved");
        EXPECT_GT(message_pixels(prompt, 11), 0) << "Type <filename>, the word filename in light cyan";
        EXPECT_EQ(message_pixels(saved, 12), 0) << "no ERROR";
        EXPECT_TRUE(started_zeb(r));
        if (std::string(c.written).empty()) {
            for (const auto& entry : fs::directory_iterator(dir)) {
                const std::string name = entry.path().filename().string();
                EXPECT_TRUE(name == "temp.ebl" || name.find(".EBL") == std::string::npos) << name;
                EXPECT_EQ(name.find(".DEF"), std::string::npos) << name;
            }
            continue;
        }
        const std::string base = c.written;
        std::vector<uint8_t> pixels = sprite_file_pixels(dir / (base + ".EBL"));
        ASSERT_EQ(pixels.size(), 676u);
        EXPECT_EQ(pixels[2 * 26 + 2], 14);
        EXPECT_EQ(read_all(dir / (base + ".DEF")), formats::ship_definition_text(formats::ShipDefinition{}));
        EXPECT_GT(count_of(saved, 221, 141, 318, 148, 15), 0) << "the panel shows the name";
    }
}

TEST(ZebhullFiles, LoadShowsThePairAndItsErrors) {
    const struct {
        const char* name;
        std::map<std::string, std::string> files;
        int error;     // 0: loaded; else an ERROR in light red
        int picture;     // the colour the actual view shows after it
        bool name_read;  // the definition's name was read before any error
    } cases[] = {
        {"a whole pair", {{"HAWK.EBL", plain_sprite(6)}, {"HAWK.DEF", definition_text("Hawk")}}, 0, 6, true},
        {"a lower-case pair", {{"hawk.ebl", plain_sprite(6)}, {"hawk.def", definition_text("Hawk")}}, 0, 6, true},
        {"the definition file missing", {{"HAWK.EBL", plain_sprite(6)}}, 53, 6, false},
        {"the definition file cut short after its class",
         {{"HAWK.EBL", plain_sprite(6)}, {"HAWK.DEF", first_lines(definition_text("Hawk"), 3)}}, 62, 6, true},
        {"a wrong first byte", {{"HAWK.EBL", "\xFE" + plain_sprite(6).substr(1)}}, 54, 0, false},
        {"the screen file is not a sprite", {{"TEMP.EBL", std::string(7, '\xFD')}}, 54, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = editor_dir("load", c.files);
        Script s;
        s.move(200, 60).snap("before").key("l").snap("dialog").click(270, 32).snap("result").key("x");
        s.move(200, 60).snap("after").key("v").snap("data").key("x").quit();
        auto r = run_zebhull(dir, s);
        ASSERT_EQ(r.status, 0) << r.err;
        Picture result = snapshot(r, "result"), after = snapshot(r, "after");
        if (c.error != 0) {
            EXPECT_EQ(shown_message(result), drawn_error(c.error)) << "the prompt is gone, the error alone";
        } else {
            EXPECT_EQ(message_pixels(result, 12) + message_pixels(result, 15), 0);
        }
        if (c.error != 0) {
            EXPECT_TRUE(all_of(result, 221, 26, 317, 138, 0)) << "the list box is cleared";
        }
        EXPECT_EQ(actual_view(after), std::vector<int>(676, c.picture));
        EXPECT_EQ(message_pixels(after, 12), 0);
        // The menu panel is back, with the chosen file's name unless the sprite file failed.
        Picture before = snapshot(r, "before");
        for (int y = 16; y <= 140; ++y)
            for (int x = 219; x <= 319; ++x) ASSERT_EQ(after.at(x, y), before.at(x, y)) << x << "," << y;
        EXPECT_GT(count_of(after, 221, 141, 318, 148, 15), 0) << "the file name";
        // The definition as read: "Hawk" on the ship data screen is narrower than the default
        // "No name" (both yellow, centred at 265), whose first letters reach x 237 to 246.
        Picture data = snapshot(r, "data");
        EXPECT_GT(count_of(data, 247, 36, 280, 43, 14), 0);
        EXPECT_EQ(count_of(data, 236, 36, 246, 43, 14) > 0, !c.name_read) << "the definition read";
    }
}

TEST(ZebhullFiles, TheDialogListsInOrderAndScrollsToTheEndOfTheList) {
    auto dir = editor_dir("dialog", {{"B.EBL", plain_sprite(2)},
                                     {"A.EBL", plain_sprite(1)},
                                     {"C.EBL", plain_sprite(3)},
                                     {"_X.EBL", plain_sprite(4)},
                                     {"b.def", definition_text("b")},
                                     {"notes.txt", "not listed"}});
    Script s;
    s.key("l").move(270, 60).snap("listed");
    s.click(270, 32 + 10 * 5).snap("blank_row");       // a row without a file beeps and waits
    s.hold(270, 140, 1000).snap("scrolled");           // held on the down arrow
    s.click(270, 32 + 10 * 10).snap("end_of_list");    // "end of list " beeps too
    s.right_click(270, 60).snap("cancelled");
    s.key("l").snap("reopened").hold(270, 20, 1000).click(270, 32 + 10 * 1).snap("loaded");
    s.quit();
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;

    Picture listed = snapshot(r, "listed");
    const char* order[] = {"A.EBL", "B.EBL", "C.EBL", "_X.EBL"};
    for (int k = 0; k < 11; ++k)
        EXPECT_EQ(shown_row(listed, k), drawn_row(padded(k < 4 ? order[k] : ""), k)) << "row " << k;
    EXPECT_EQ(listed.at(270, 18), 15) << "the up arrow";
    EXPECT_GT(count_of(listed, 221, 143, 318, 150, 15), 0) << "the down arrow";
    EXPECT_EQ(snapshot(r, "blank_row").index, listed.index);

    Picture scrolled = snapshot(r, "scrolled");
    for (int k = 0; k < 10; ++k) EXPECT_EQ(shown_row(scrolled, k), drawn_row(padded(""), k)) << "row " << k;
    EXPECT_EQ(shown_row(scrolled, 10), drawn_row(editor::end_of_list, 10));
    EXPECT_GT(count_of(scrolled, 221, 128, 317, 135, 7), 20);
    EXPECT_EQ(bells(r), 2);
    EXPECT_EQ(snapshot(r, "end_of_list").index, scrolled.index);

    // Cancelled: the menu panel with no file name; reopened where it was left.
    Picture cancelled = snapshot(r, "cancelled");
    EXPECT_EQ(count_of(cancelled, 221, 141, 318, 148, 15), 0);
    EXPECT_GT(count_of(cancelled, 226, 21, 233, 28, 14), 0) << "the menu's hot letters";
    EXPECT_EQ(shown_row(snapshot(r, "reopened"), 10), shown_row(scrolled, 10));
    // Scrolled back to the top, the second row loads B.EBL and its b.def.
    EXPECT_EQ(actual_view(snapshot(r, "loaded")), std::vector<int>(676, 2));
}

TEST(ZebhullFiles, ThreeHundredFilesOfferTwoHundredAndFiftyFourNames) {
    std::map<std::string, std::string> files;
    for (int n = 0; n < 300; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "S%03d.EBL", n);
        files[name] = plain_sprite(n % 16);
    }
    files["LONGER_THAN_12.EBL"] = plain_sprite(1);
    auto dir = editor_dir("three_hundred", files);

    // The list itself: the first 255 stored, sorted, the last replaced by "end of list ".
    fs::path previous = fs::current_path();
    fs::current_path(dir);
    editor::FileList list = editor::list_sprite_files();
    fs::current_path(previous);
    EXPECT_EQ(list.entries[1], "S000.EBL    ");
    EXPECT_EQ(list.entries[254], "S253.EBL    ");
    EXPECT_EQ(list.entries[255], "end of list ");
    for (size_t i = 2; i < 255; ++i) EXPECT_LT(list.entries[i - 1], list.entries[i]);

    // Through the dialog: scrolled to the end, the row above "end of list " loads S253.EBL.
    Script s;
    s.key("l").hold(270, 140, 1000).snap("end").click(270, 32 + 10 * 9).snap("loaded").key("x").quit();  // x: ERROR: 53, no S253.DEF
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    Picture end = snapshot(r, "end");
    EXPECT_EQ(shown_row(end, 9), drawn_row("S253.EBL    ", 9));
    EXPECT_EQ(shown_row(end, 10), drawn_row(editor::end_of_list, 10));
    EXPECT_EQ(shown_row(end, 0), drawn_row("S244.EBL    ", 0));
    EXPECT_EQ(actual_view(snapshot(r, "loaded")), std::vector<int>(676, 253 % 16));
}

TEST(ZebhullFiles, ViewDataAndDefineShipBringTheScreenBackPixelForPixel) {
    const struct {
        const char* keys;       // the command and what ends it
        const char* simulate;   // "" or a fault
        bool error;             // ERROR: 61 shows once the screen is back
    } cases[] = {
        {"v x", "", false}, {"d q", "", false}, {"d p x q", "", false}, {"v x", "disk-full", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + c.simulate);
        auto dir = editor_dir("screen_file", {{"PROBE.EBL", sprite_bytes(probe_pixels())},
                                              {"PROBE.DEF", definition_text("Probe")}});
        Script s;
        s.key("l").click(270, 32).key("g").click(cell_x(7), cell_y(1)).key("b").move(130, 90).snap("before");
        std::string keys = c.keys;
        s.key(keys.substr(0, 1)).snap("away");
        for (size_t i = 2; i < keys.size(); i += 2) s.key(keys.substr(i, 1));
        s.snap("back");
        if (c.error) s.key("x").snap("after_error");
        s.key("q").key("n").key("y");
        std::map<std::string, std::string> env;
        if (*c.simulate) env["ZEB_SIMULATE"] = c.simulate;
        auto r = run_zebhull(dir, s, env);
        ASSERT_EQ(r.status, 0) << r.err;
        Picture before = snapshot(r, "before");
        if (keys[0] == 'v') {
            Picture away = snapshot(r, "away");
            EXPECT_GT(count_of(away, 120, 7, 200, 14, 15), 20) << "SHIP DATA";
            std::vector<int> expected = actual_view(before);
            for (int y = 0; y < 26; ++y)
                for (int x = 0; x < 26; ++x)
                    ASSERT_EQ(away.at(70 + x, 65 + y), expected[size_t(y * 26 + x)]) << "the picture at (70, 65)";
        } else {
            EXPECT_FALSE(fs::exists(r.snapshots / "away.png")) << "the form is on the text screen";
        }
        if (c.error) {
            Picture back = snapshot(r, "back");
            EXPECT_EQ(shown_message(back), drawn_error(61));
            EXPECT_EQ(snapshot(r, "after_error").index, before.index);
            EXPECT_FALSE(fs::exists(dir / "temp.ebl"));
        } else {
            EXPECT_EQ(snapshot(r, "back").index, before.index);
            EXPECT_EQ(fs::file_size(dir / "temp.ebl"), 32011u);
        }
    }
}

}  // namespace

namespace {

TEST(ZebhullFiles, ABlankRowAsksAboutUnsavedWorkThenBeepsAndKeepsTheName) {
    auto dir = editor_dir("blank_row");
    Script s;
    s.key("a").type("kept").key("Enter").click(cell_x(4), cell_y(4)).key("l");
    s.click(270, 32 + 10 * 3).snap("asked").key("n").snap("refused");
    s.right_click(270, 60).move(200, 60).snap("cancelled").key("s").key("y").quit();
    auto r = run_zebhull(dir, s);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(message_pixels(snapshot(r, "asked"), 15), 0) << "Save current (Y/N)?";
    EXPECT_EQ(message_pixels(snapshot(r, "refused"), 15), 0);
    EXPECT_EQ(bells(r), 1);
    EXPECT_GT(count_of(snapshot(r, "cancelled"), 221, 141, 318, 148, 15), 0) << "KEPT.EBL still named";
    EXPECT_EQ(sprite_file_pixels(dir / "KEPT.EBL")[4 * 26 + 4], 14) << "S saved under the kept name";
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    for (const std::string& name : names) EXPECT_EQ(name.find("end of"), std::string::npos) << name;
}

TEST(ZebhullFiles, AFullDiskShowsError61AndTheShipStaysUnsaved) {
    auto dir = editor_dir("disk_full");
    Script s;
    s.click(cell_x(4), cell_y(4)).key("a").type("full").key("Enter").snap("error").key("x").snap("after");
    s.key("q").snap("asked").key("n").key("y");
    auto r = run_zebhull(dir, s, {{"ZEB_SIMULATE", "disk-full"}});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(shown_message(snapshot(r, "error")), drawn_error(61));
    EXPECT_EQ(message_pixels(snapshot(r, "after"), 12), 0);
    EXPECT_GT(message_pixels(snapshot(r, "asked"), 15), 0) << "Save current (Y/N)?";
    EXPECT_FALSE(fs::exists(dir / "FULL.EBL"));
    EXPECT_FALSE(fs::exists(dir / "FULL.DEF"));
    EXPECT_TRUE(started_zeb(r));
}

}  // namespace

namespace {

TEST(ZebhullFiles, NewForgetsTheShipAndItsNamesOnlyWhenTheAuthorSaidNo) {
    const struct {
        const char* name;
        bool paint;                        // unsaved work, so New asks
        std::vector<std::string> answers;  // to "Save current (Y/N)?" and what follows
        const char* saved_as;              // the pair S writes afterwards
        bool defaults;                     // the definition went back to the defaults
    } cases[] = {
        {"answered N", true, {"n"}, "Default", true},
        {"answered Y", true, {"y", "y"}, "PROBE", false},  // Y, then Y to overwrite PROBE
        {"another key", true, {"x"}, "PROBE", false},
        {"nothing unsaved", false, {}, "PROBE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = editor_dir("new", {{"PROBE.EBL", sprite_bytes(probe_pixels())}, {"PROBE.DEF", definition_text("Probe")}});
        Script s;
        s.key("l").click(270, 32);
        if (c.paint) s.click(cell_x(1), cell_y(0));
        s.key("n");
        for (const std::string& answer : c.answers) s.key(answer);
        s.key("s");
        if (std::string(c.saved_as) == "PROBE") s.key("y");  // overwrite
        s.quit();  // S left the ship saved: Quit asks only "QUIT NOW (Y/N)?"
        auto r = run_zebhull(dir, s);
        const std::string base = c.saved_as;
        EXPECT_EQ(sprite_file_pixels(dir / (base + ".EBL")), std::vector<uint8_t>(676, 0)) << "the blank picture";
        EXPECT_EQ(read_all(dir / (base + ".DEF")),
                  c.defaults ? formats::ship_definition_text(formats::ShipDefinition{}) : definition_text("Probe"));
        EXPECT_EQ(fs::exists(dir / "Default.EBL"), c.defaults);
        EXPECT_TRUE(started_zeb(r)) << r.err;
    }
}

}  // namespace
