// A fresh temporary directory as the current directory for each test, and a clean graphics state.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/graphics.h"
#include "platform/machine.h"

// The current directory and the machine settings belong to the whole process, so SetUp and
// TearDown both set them to a known state.
class InTempDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running at the same time out of each other's
        // directories.
        std::string leaf = "zeb_formats_" + std::to_string(::getpid()) + "_" + std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : leaf) {
            // Left in place, the slash would make a nested path, and TearDown would remove only
            // its innermost directory.
            if (c == '/') c = '_';  // parameterised tests carry a "/" in their names
        }
        directory_ = std::filesystem::temp_directory_path() / leaf;
        // Clears what an interrupted run may have left under the same name.
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        std::filesystem::current_path(directory_);
        platform::machine.settings.disk_full = false;
        platform::reset_graphics_state();
        for (int16_t page = 0; page < platform::page_count; ++page) platform::clear_page(0, page);
    }
    void TearDown() override {
        platform::machine.settings.disk_full = false;
        // The test leaves the directory before it is deleted.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

public:
    // A file that cannot be opened gives an empty vector, the same as an empty file.
    static std::vector<uint8_t> file_bytes(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    static void write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Binary mode writes line ends exactly as given.
    static void write_text(const std::string& name, const std::string& text) {
        std::ofstream out(name, std::ios::binary);
        out << text;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
};
