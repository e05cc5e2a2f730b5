// Test support for zebhull runs: a game directory of its own (the stand-in zeb.exe, ships as the
// tests need them), an input script built step by step on the program's clock, and the pixels of
// the snapshots it leaves.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "formats/image_file.h"
#include "formats/ship_definition.h"
#include "support/run_program.h"

namespace e2e_editor {

namespace fs = std::filesystem;
using test_support::Picture;
using test_support::RunResult;

// The input script, step by step: each step comes 40 ms after the one before, a click holds the
// left button 20 ms.
class Script {
public:
    Script& move(int x, int y) { return line("mouse " + xy(x, y)); }
    Script& click(int x, int y) {
        line("mouse " + xy(x, y));
        at_ms_ -= 30;
        line("mouse " + xy(x, y) + " left");
        at_ms_ -= 20;
        return line("mouse " + xy(x, y));
    }
    Script& right_click(int x, int y) {
        line("mouse " + xy(x, y) + " right");
        at_ms_ -= 20;
        return line("mouse " + xy(x, y));
    }
    // The left button held at (x, y) for ms milliseconds.
    Script& hold(int x, int y, int ms) {
        line("mouse " + xy(x, y) + " left");
        at_ms_ += ms - 40;
        return line("mouse " + xy(x, y));
    }
    // A click faster than a hand: pressed gap_ms after the step before, held hold_ms.
    Script& quick_click(int x, int y, int gap_ms, int hold_ms) {
        at_ms_ += gap_ms - 40;
        line("mouse " + xy(x, y) + " left");
        at_ms_ += hold_ms - 40;
        return line("mouse " + xy(x, y));
    }
    // The left button pressed at (x1, y1) and held while the pointer moves to (x2, y2), then released.
    Script& line_hold_across(int x1, int y1, int x2, int y2) {
        line("mouse " + xy(x1, y1) + " left");
        line("mouse " + xy((x1 + x2) / 2, (y1 + y2) / 2) + " left");
        line("mouse " + xy(x2, y2) + " left");
        return line("mouse " + xy(x2, y2));
    }
    Script& key(const std::string& keys) { return line("key " + keys); }
    Script& type(const std::string& text) { return line("type " + text); }
    Script& snap(const std::string& name) { return line("snap " + name); }
    Script& close() { return line("close"); }
    // Quits a ship with nothing unsaved: Q, then Y to "QUIT NOW (Y/N)?".
    Script& quit() { return key("q").key("y"); }
    std::string text() const { return text_; }

private:
    static std::string xy(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
    Script& line(const std::string& event) {
        at_ms_ += 40;
        text_ += "at " + std::to_string(at_ms_) + " " + event + "\n";
        return *this;
    }
    int at_ms_ = 200;
    std::string text_;
};

// A sprite file's bytes for 26 x 26 colour indexes.
inline std::string sprite_bytes(const std::vector<uint8_t>& pixels) {
    formats::BlockBuffer buffer = formats::make_sprite_buffer();
    formats::set_block_pixels(buffer, 26, 26, pixels);
    std::vector<uint8_t> bytes = formats::image_file_bytes(buffer, uint16_t(formats::sprite_block_size));
    return std::string(bytes.begin(), bytes.end());
}

// A small picture: a diagonal in colour 12 and a colour-3 bar along row 20, the rest colour 0.
inline std::vector<uint8_t> probe_pixels() {
    std::vector<uint8_t> pixels(26 * 26, 0);
    for (int i = 0; i < 26; ++i) pixels[size_t(i * 26 + i)] = 12;
    for (int i = 4; i < 22; ++i) pixels[size_t(20 * 26 + i)] = 3;
    return pixels;
}

// The 26 x 26 colour indexes of a sprite file; empty when it is not one.
inline std::vector<uint8_t> sprite_file_pixels(const fs::path& path) {
    std::string bytes = test_support::read_all(path);
    formats::BlockBuffer buffer = formats::make_sprite_buffer();
    if (!formats::read_image_bytes(path.filename().string(), std::vector<uint8_t>(bytes.begin(), bytes.end()), buffer,
                                   formats::ImageKind::sprite).ok())
        return {};
    return formats::block_pixels(buffer);
}

inline std::string definition_text(const std::string& name) {
    formats::ShipDefinition d;
    d.name = name;
    d.ship_class = "Probe";
    d.description = {"First line", "Second, with a comma", "", ""};
    d.speed = 6;
    d.value = 40;
    return formats::ship_definition_text(d);
}

// A fresh directory with zeb.exe standing in for the kit's menu, and the given files.
inline fs::path editor_dir(const std::string& name, const std::map<std::string, std::string>& files = {}) {
    fs::path dir = test_support::fresh_dir("zebhull_" + name);
    test_support::write_all(dir / "zeb.exe", "#!/bin/sh\nexit 0\n");
    fs::permissions(dir / "zeb.exe", fs::perms::owner_all | fs::perms::group_read);
    for (const auto& [file, bytes] : files) test_support::write_all(dir / file, bytes);
    return dir;
}

inline RunResult run_zebhull(const fs::path& dir, const Script& script,
                             const std::map<std::string, std::string>& env = {}) {
    return test_support::run_program(test_support::program_path("zebhull"), dir, script.text(), env);
}

inline Picture snapshot(const RunResult& r, const std::string& name) {
    Picture picture;
    EXPECT_TRUE(test_support::read_picture(r.snapshots / (name + ".png"), picture)) << name;
    if (picture.index.empty()) picture.index.assign(320 * 200, -1), picture.width = 320, picture.height = 200;
    return picture;
}

// The 26 x 26 pixels of the actual-size view.
inline std::vector<int> actual_view(const Picture& picture) {
    std::vector<int> pixels;
    for (int y = 35; y <= 60; ++y)
        for (int x = 35; x <= 60; ++x) pixels.push_back(picture.at(x, y));
    return pixels;
}

// Every pixel of the rectangle (corners included) has the colour.
inline bool all_of(const Picture& p, int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            if (p.at(x, y) != colour) return false;
    return true;
}

// How many pixels of the rectangle have the colour.
inline int count_of(const Picture& p, int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += p.at(x, y) == colour;
    return n;
}

inline bool started_zeb(const RunResult& r) {
    for (const std::string& event : test_support::trace_events(r.trace))
        if (event == "start zeb.exe") return true;
    return false;
}

inline int bells(const RunResult& r) {
    int n = 0;
    for (const std::string& event : test_support::trace_events(r.trace)) n += event == "bell";
    return n;
}

// The screen centre of the enlarged view's cell (i, j), and of a swatch of the palette.
inline int cell_x(int i) { return 82 + 4 * i; }
inline int cell_y(int j) { return 37 + 4 * j; }
inline int swatch_x(int colour) { return 48 + 33 * (colour % 8); }
inline int swatch_y(int colour) { return colour < 8 ? 162 : 186; }
// The menu item i's y.
inline int item_y(int i) { return 25 + 10 * i; }

}  // namespace e2e_editor
