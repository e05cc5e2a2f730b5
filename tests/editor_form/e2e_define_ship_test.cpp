// Define Ship and View Data through zebhull itself: the form edits the ship in memory, Preview and
// View Data show the picture as painted, the editor screen comes back pixel for pixel, Save as writes
// the edited definition, and an edit that kept every value still makes Quit ask about saving.
#include "form_fixture.h"

namespace {

namespace fs = std::filesystem;

test_support::RunResult run_zebhull(const std::string& name, const std::vector<std::string>& steps) {
    fs::path dir = test_support::fresh_dir("editor_form_e2e_" + name);
    // The mouse driver starts with the editor; the first steps come well after it.
    return test_support::run_program(test_support::program_path("zebhull"), dir,
                                     "at 500 snap start\n" + form_test::script_of(steps));
}

test_support::Picture snap_picture(const test_support::RunResult& r, const std::string& name) {
    test_support::Picture p;
    EXPECT_TRUE(test_support::read_picture(r.snapshots / (name + ".png"), p)) << name;
    if (p.index.empty()) p.width = 320, p.height = 200, p.index.assign(320 * 200, -1);
    return p;
}

std::string text_row(const test_support::RunResult& r, const std::string& name, int row) {
    std::vector<std::string> rows = test_support::lines_of(test_support::read_all(r.snapshots / (name + ".txt")));
    if (row < 1 || row > int(rows.size())) return "<no row>";
    std::string text = rows[size_t(row - 1)];
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

int pixels_differing(const test_support::Picture& a, const test_support::Picture& b) {
    int n = 0;
    for (size_t i = 0; i < a.index.size() && i < b.index.size(); ++i) n += a.index[i] != b.index[i];
    return n;
}

// The leftmost lit pixel of the message line (centred on x 110), 320 when it is empty.
int message_left(const test_support::Picture& p) {
    for (int x = 1; x < 219; ++x)
        for (int y = 142; y <= 150; ++y)
            if (p.at(x, y) != 0) return x;
    return 320;
}

TEST(EditorDefineShip, TheFormEditsTheShipAndTheEditorScreenComesBack) {
    // Cell (5, 11) painted yellow, then the form: a new name and value, Preview, back to the editor,
    // View Data, then Save as VIPER and Quit.
    test_support::RunResult r = run_zebhull(
        "edit", {"mouse 100 80 left", "mouse 100 80", "snap painted", "key d", "snap form", "key a", "type Viper",
                 "key Enter", "key F", "type -10", "key Enter", "key p", "snap preview", "key Space", "snap form_after",
                 "key q", "snap back", "key v", "snap data", "key x", "snap back_again", "key a", "type VIPER",
                 "key Enter", "key q", "key y"});
    EXPECT_EQ(r.status, 0) << r.err;

    EXPECT_EQ(text_row(r, "form", 3), "A) Ship name is..........: No name");
    EXPECT_EQ(text_row(r, "form_after", 3), "A) Ship name is..........: Viper");
    EXPECT_EQ(text_row(r, "form_after", 12), "F) Ship value is.........:-10");

    const test_support::Picture painted = snap_picture(r, "painted");
    ASSERT_EQ(painted.at(40, 46), 14) << "the painted pixel of the actual-size view";
    for (const char* name : {"preview", "data"}) {
        SCOPED_TRACE(name);
        const test_support::Picture data = snap_picture(r, name);
        int lit = 0;
        for (int y = 65; y < 91; ++y)
            for (int x = 70; x < 96; ++x) lit += data.at(x, y) != 0;
        EXPECT_EQ(data.at(75, 76), 14) << "the picture as painted, at (70, 65)";
        EXPECT_EQ(lit, 1);
    }
    EXPECT_EQ(pixels_differing(painted, snap_picture(r, "back")), 0) << "after Define Ship";
    EXPECT_EQ(pixels_differing(painted, snap_picture(r, "back_again")), 0) << "after View Data";

    EXPECT_EQ(test_support::read_all(r.dir / "VIPER.DEF"),
              std::string(formats::ship_definition_notice) +
                  "\r\nViper\r\nNo class\r\nNot defined\r\n\r\n\r\n\r\n4\r\n13\r\n25\r\n25\r\n-10\r\n0\r\n");
}

TEST(EditorDefineShip, AnEditThatKeptEveryValueMakesQuitAskAboutSaving) {
    const struct {
        const char* what;
        std::vector<std::string> form_keys;
        bool asks;
    } cases[] = {
        {"A and Enter", {"key a", "key Enter"}, true},
        {"G and Enter on one hit", {"key g", "key Enter"}, true},
        {"only Preview", {"key p", "key Space"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> steps = {"key d"};
        steps.insert(steps.end(), c.form_keys.begin(), c.form_keys.end());
        for (const char* step : {"key q", "key q", "snap question"}) steps.push_back(step);
        if (c.asks) steps.push_back("key n");  // not saved: then "QUIT NOW (Y/N)?"
        steps.push_back("key y");
        test_support::RunResult r = run_zebhull("quit", steps);
        EXPECT_EQ(r.status, 0) << r.err;
        // "Save current (Y/N)?" is 19 characters wide from x 34, "QUIT NOW (Y/N)?" 15 from x 50.
        const int left = message_left(snap_picture(r, "question"));
        EXPECT_EQ(left < 50, c.asks) << left;
        EXPECT_LT(left, 60) << "a question is shown";
    }
}

}  // namespace
