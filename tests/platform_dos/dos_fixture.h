// A fresh directory for each DOS-services test, made current for the test and removed after it, with
// the platform started headless and tracing to a file beside that directory.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/machine.h"
#include "platform/program.h"

namespace dos_test {

namespace fs = std::filesystem;

class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_dir_ = fs::current_path();
        const char* path = std::getenv("PATH");
        old_path_ = path ? path : "";
        char pattern[] = "/tmp/zeb-dos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        dir_ = root_ / "work";
        fs::create_directory(dir_);
        fs::current_path(dir_);
        for (const char* name : {"ZEB_INPUT", "ZEB_SIMULATE", "ZEB_AUDIO", "ZEB_CLOCK", "ZEB_TIME_LIMIT"})
            unsetenv(name);
        setenv("ZEB_VIDEO", "headless", 1);
        setenv("ZEB_TRACE", (root_ / "trace.txt").c_str(), 1);
        setenv("ZEB_SNAPSHOTS", (root_ / "snapshots").c_str(), 1);
        platform::start_platform("zebtest");
    }

    void TearDown() override {
        platform::finish_platform();
        setenv("PATH", old_path_.c_str(), 1);
        fs::current_path(old_dir_);
        fs::remove_all(root_);
    }

    void write(const fs::path& name, const std::string& bytes, unsigned mode = 0644) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        chmod((dir_ / name).c_str(), mode);
    }

    // A small program for the command interpreter and start_in_place to run.
    void write_script(const fs::path& name, const std::string& body) { write(name, "#!/bin/sh\n" + body + "\n", 0755); }

    std::string read(const fs::path& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string trace() const {
        std::ifstream in(root_ / "trace.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Every entry of the directory, sorted: shows that nothing was left behind or created.
    std::vector<std::string> listing(const fs::path& where = ".") const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_ / where)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // The text screen, one string per row with trailing blanks dropped.
    std::vector<std::string> screen() const {
        std::vector<std::string> rows;
        for (int16_t row = 1; row <= platform::text_rows; ++row) {
            std::string text;
            for (int16_t column = 1; column <= platform::text_columns; ++column)
                text += char(platform::text_char_at(row, column));
            text.erase(text.find_last_not_of(' ') + 1);
            rows.push_back(text);
        }
        return rows;
    }

    bool screen_has(const std::string& line) const {
        for (const std::string& row : screen())
            if (row == line) return true;
        return false;
    }

    fs::path old_dir_, root_, dir_;
    std::string old_path_;
};

}  // namespace dos_test
