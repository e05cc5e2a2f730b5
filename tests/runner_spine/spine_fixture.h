// The fixture of the runner's start-up, data and menu tests: a fresh temporary directory as the
// current directory, a headless machine on the virtual clock with a trace file, a fresh state.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "platform/graphics.h"
#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "runner/core/state.h"

// Whole files written and read as bytes, as the end-to-end tests do.
inline std::string read_text(const std::string& name) { return test_support::read_all(name); }
inline void write_text(const std::string& name, const std::string& text) { test_support::write_all(name, text); }

class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string leaf = "zeb_spine_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name();
        for (char& c : leaf)
            if (c == '/') c = '_';
        directory_ = std::filesystem::temp_directory_path() / leaf;
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        std::filesystem::current_path(directory_);

        platform::reset_graphics_state();
        platform::machine.settings = platform::HarnessSettings{};
        platform::machine.settings.video = platform::Backend::headless;
        platform::machine.settings.clock = platform::ClockKind::virtual_clock;
        platform::machine.settings.audio = platform::AudioKind::none;
        platform::machine.virtual_ms = 0;
        platform::machine.timer_reference_ms = 0;
        for (auto& page : platform::machine.pages) page.fill(0);
        platform::machine.graphics_mode = true;
        platform::machine.shown_page = 0;
        // The speaker's gate outlives a test: start each one silent (before the trace opens).
        if (platform::harness.trace) std::fclose(platform::harness.trace);
        platform::harness.trace = nullptr;
        platform::port_out(0x61, uint8_t(platform::port_in(0x61) & 0xFC));
        trace_path_ = directory_ / "trace.txt";
        platform::harness.trace = std::fopen(trace_path_.c_str(), "w");
        runner::state = runner::RunnerState{};
    }

    void TearDown() override {
        if (platform::harness.trace) std::fclose(platform::harness.trace);
        platform::harness.trace = nullptr;
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

    // The trace lines written so far without their clock column; the next call starts after them.
    std::vector<std::string> take_trace() {
        std::fflush(platform::harness.trace);
        std::vector<std::string> events;
        std::istringstream in(read_text(trace_path_.string()));
        int n = 0;
        for (std::string line; std::getline(in, line); ++n) {
            if (n < lines_taken_) continue;
            events.push_back(line.substr(line.find(' ') + 1));
        }
        lines_taken_ = n;
        return events;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
    std::filesystem::path trace_path_;
    int lines_taken_ = 0;
};
