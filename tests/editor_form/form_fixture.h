// The fixture of the form's tests: the platform started headless on the virtual clock, as zebhull
// starts it, with an input script of steps, snapshots and a trace in a fresh directory; the form run
// from the graphics screen the way Define Ship runs it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/form.h"
#include "editor/state.h"
#include "formats/ship_definition.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "support/headless_platform.h"
#include "support/run_program.h"

namespace form_test {

namespace fs = std::filesystem;

// Script lines of one step each, 100 ms apart: "type Viper", "key Enter", "snap name".
inline std::string script_of(const std::vector<std::string>& steps) {
    std::string script;
    for (const std::string& step : steps) script += "after 100 " + step + "\n";
    return script;
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        directory_ = test_support::fresh_dir(std::string("editor_form_") + info->name());
        previous_ = fs::current_path();
        fs::current_path(directory_);
    }

    void TearDown() override { fs::current_path(previous_); }

    // Starts the platform with the steps as its script, in graphics mode as the editor is.
    void start(const std::vector<std::string>& steps) {
        test_support::write_all(directory_ / "script.txt", script_of(steps));
        fs::remove(directory_ / "trace.txt");
        fs::remove_all(directory_ / "snaps");
        // A script that runs out leaves the form waiting: the time limit ends the test program then.
        test_support::start_headless_platform("test_editor_form",
                                              {{"ZEB_INPUT", (directory_ / "script.txt").string()},
                                               {"ZEB_SNAPSHOTS", (directory_ / "snaps").string()},
                                               {"ZEB_TRACE", (directory_ / "trace.txt").string()},
                                               {"ZEB_TIME_LIMIT", "200000"}});
        platform::reset_graphics_state();
        platform::select_display(2);
        platform::set_display_mode(1);
    }

    // Runs the form on the definition with the steps (which must end it with Q).
    void run_form(const std::vector<std::string>& steps, formats::ShipDefinition& definition, bool& saved) {
        start(steps);
        editor::ship_parameters_form(definition, saved);
    }

    // A text snapshot's 25 rows (trailing blanks kept) and its attribute rows.
    std::vector<std::string> text_rows(const std::string& name) const {
        return test_support::lines_of(test_support::read_all(directory_ / "snaps" / (name + ".txt")));
    }
    std::vector<std::string> attr_rows(const std::string& name) const {
        return test_support::lines_of(test_support::read_all(directory_ / "snaps" / (name + ".attr")));
    }
    // Row r (from 1) of a text snapshot without its trailing blanks.
    std::string row(const std::string& name, int r) const {
        std::vector<std::string> rows = text_rows(name);
        if (r < 1 || r > int(rows.size())) return "<no row " + std::to_string(r) + ">";
        std::string text = rows[size_t(r - 1)];
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }

    int bells() const {
        int n = 0;
        for (const std::string& event : test_support::trace_events(directory_ / "trace.txt")) n += event == "bell";
        return n;
    }

    test_support::Picture picture(const std::string& name) const {
        test_support::Picture p;
        EXPECT_TRUE(test_support::read_picture(directory_ / "snaps" / (name + ".png"), p)) << name;
        if (p.index.empty()) p.width = 320, p.height = 200, p.index.assign(320 * 200, -1);
        return p;
    }

    fs::path snapshot_path(const std::string& name, const std::string& extension) const {
        return directory_ / "snaps" / (name + extension);
    }

    fs::path directory_;

private:
    fs::path previous_;
};

}  // namespace form_test
