// The form's screens, character and colour for character and colour: the main form and the edit
// screens A to G at their questions, compared with the reviewed snapshots in screens/. With
// ZEB_UPDATE_SCREENS=1 the snapshots of this run replace them (review every changed line).
#include <cstdlib>

#include "form_fixture.h"

namespace {

using form_test::FormTest;

// Lies in the source tree, not in the test's fresh directory, so an update run overwrites the
// stored snapshots themselves.
const form_test::fs::path screens_dir = form_test::fs::path(ZEB_SOURCE_DIR) / "tests" / "editor_form" / "screens";

// Each run starts the form anew and may take several snapshots on its way; each is compared as two
// files, characters and attributes, so a change of colour alone also fails.
TEST_F(FormTest, ScreensMatchTheirReviewedSnapshots) {
    const struct {
        const char* what;
        std::vector<std::string> steps;  // each run ends with Q
        // Each name must match a "snap" step of the same run, otherwise the file check below stops
        // the test.
        std::vector<std::string> snaps;  // the snapshots it takes, in screens/
    } runs[] = {
        {"the main form", {"snap form", "key q"}, {"form"}},
        {"the name question", {"key a", "snap name_question", "key Enter", "key q"}, {"name_question"}},
        {"a class with a comma asked again",
         {"key b", "type Fighter, Scout", "key Enter", "snap class_redo", "type Scout", "key Enter", "key q"},
         {"class_redo"}},
        {"the description lines",
         {"key c", "snap description", "type Fighter, Scout", "key Enter", "key Enter", "type Fast and small",
          "key Enter", "snap description_last", "key Enter", "key q"},
         {"description", "description_last"}},
        {"the speed screen, a word refused, 9 out of range",
         {"key d", "snap speed", "type fast", "key Enter", "snap speed_redo", "type 9", "key Enter",
          "snap speed_again", "type 7", "key Enter", "key q"},
         {"speed", "speed_redo", "speed_again"}},
        {"the shooting rate", {"key e", "snap rate", "key Enter", "key q"}, {"rate"}},
        {"the value", {"key f", "snap value", "key Enter", "key q"}, {"value"}},
        {"the hits", {"key g", "snap hits", "key Enter", "key q"}, {"hits"}},
        {"the form after edits",
         {"key a", "type Interceptor Mark III", "key Enter", "key f", "type -10", "key Enter", "key g", "type 5",
          "key Enter", "key c", "type Fighter, Scout", "key Enter", "key Enter", "key Enter", "type Last line",
          "key Enter", "snap form_edited", "key q"},
         {"form_edited"}},
    };
    // Only the presence of the variable counts: set to 0 or to nothing, it still updates.
    const bool update = std::getenv("ZEB_UPDATE_SCREENS") != nullptr;
    for (const auto& run : runs) {
        SCOPED_TRACE(run.what);
        // A new default definition for each run keeps the edits of one run out of the screens of
        // the next.
        formats::ShipDefinition definition;
        bool saved = true;
        run_form(run.steps, definition, saved);
        for (const std::string& snap : run.snaps) {
            for (const char* extension : {".txt", ".attr"}) {
                const form_test::fs::path actual = snapshot_path(snap, extension);
                const form_test::fs::path expected = screens_dir / (snap + extension);
                // A fatal check, because copy_file throws when its source is missing; it ends the
                // whole test, so the remaining runs are skipped.
                ASSERT_TRUE(form_test::fs::exists(actual)) << actual;
                if (update) form_test::fs::copy_file(actual, expected, form_test::fs::copy_options::overwrite_existing);
                // In an update run the expected file has just been copied from the actual one, so
                // this can only confirm the copy.
                EXPECT_EQ(test_support::read_all(actual), test_support::read_all(expected))
                    << "compare " << actual << " with " << expected;
            }
        }
    }
}

}  // namespace
