// Test support: a small, complete game directory of our own for zebrun runs: seven 26 x 26 ships
// with their definitions, ship.lst, the three presentation files, Game.CFG, a wave file and a
// stand-in for zeb.exe. Each file is a text member a test may change or drop before writing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "formats/image_file.h"
#include "formats/ship_definition.h"
#include "support/run_program.h"

namespace e2e_runner {

namespace fs = std::filesystem;

inline const std::string wave_file_name = "wave.\xFF\xFF\xFF";

// Ten empty entries, then the sound device and the star count.
inline std::string config_text(const std::string& sound_device = "No Sound", int star_count = 20,
                               int32_t best_score = 0) {
    std::string text = std::to_string(best_score) + ",\"ACE\"\r\n";
    for (int i = 1; i < 10; ++i) text += "0,\"\"\r\n";
    return text + "\"" + sound_device + "\"\r\n" + std::to_string(star_count) + "\r\n";
}

// A wave file line: x, y, pattern, type, bonus kind, bonus x, bonus y.
inline std::string slot_record(int x, int y, int pattern, int type, int bonus = 0, int bx = 0, int by = 0) {
    return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(pattern) + "," +
           std::to_string(type) + "," + std::to_string(bonus) + "," + std::to_string(bx) + "," +
           std::to_string(by) + "\r\n";
}

inline std::string empty_slot() { return slot_record(999, 0, 1, 0); }

// The 26 x 26 pixels of ship n: a frame in colour n + 9 around a colour-0 hole, a cross inside in
// colour n + 1, so a picture has both an outline and transparent pixels within it.
inline std::vector<uint8_t> ship_pixels(int n) {
    std::vector<uint8_t> pixels(26 * 26, 0);
    for (int y = 2; y < 24; ++y)
        for (int x = 2; x < 24; ++x) {
            bool edge = x == 2 || x == 23 || y == 2 || y == 23;
            bool cross = x == 12 || y == 12;
            pixels[size_t(y * 26 + x)] = uint8_t(edge ? n + 9 : cross ? n + 1 : 0);
        }
    return pixels;
}

inline std::string sprite_bytes(const std::vector<uint8_t>& pixels) {
    formats::BlockBuffer buffer = formats::make_sprite_buffer();
    formats::set_block_pixels(buffer, 26, 26, pixels);
    std::vector<uint8_t> bytes = formats::image_file_bytes(buffer, uint16_t(formats::sprite_block_size));
    return std::string(bytes.begin(), bytes.end());
}

inline std::string definition_text(int n, int16_t speed, int16_t rate, int16_t value, int16_t hits) {
    formats::ShipDefinition d;
    d.name = "Ship " + std::to_string(n);
    d.ship_class = "Class " + std::to_string(n);
    d.description = {"Line one", "Line two", "", ""};
    d.speed = speed;
    d.shoot_rate = rate;
    d.value = value;
    d.hits_minus_one = hits;
    return formats::ship_definition_text(d);
}

struct GameDir {
    // Every file by its name in the directory; the tests edit, add or erase entries.
    std::map<std::string, std::string> files;

    GameDir() {
        files["Game.CFG"] = config_text();
        files["zeb_t.dat"] =
            "\"tool\",\"title\",\"Probe Game\"\r\n\"PROBE RUN\",0,14,4\r\n\"press a key\",0,7,8\r\n"
            "\"the upper line\",0,11,1\r\n\"bottom one\",\"bottom two\",0,3,8\r\n0,0\r\n";
        files["zeb_m.dat"] =
            "\"tool\",\"menu\"\r\n1,1,9,11,3\r\n1,15,8\r\n\"Story\"\r\n\"Controls\"\r\n\"Options\"\r\n"
            "\"Play\"\r\n\"Quit\"\r\n\"Readme\"\r\n\"Scores\"\r\n0,0\r\n";
        files["zeb_i.dat"] = "\"tool\",\"info\"\r\n\"PROBE RUN\",0,14,4\r\n0,15,1\r\n\"notes\"\r\n";
        std::string list;
        for (int n = 0; n < 7; ++n) {
            std::string base = "SHIP" + std::to_string(n);
            list += base + ".EBL\r\n";
            files[base + ".EBL"] = sprite_bytes(ship_pixels(n));
            files[base + ".DEF"] = definition_text(n, int16_t(1 + n % 5), 20, int16_t(10 * (n + 1)), 0);
        }
        files["ship.lst"] = list;
        // One wave: a single slow ship far above the screen (it comes into sight after 17 s of
        // play), so a game lasts until it is ended.
        files[wave_file_name] = slot_record(147, -170, 1, 0) + empty_slot() + empty_slot() + empty_slot() +
                                empty_slot() + empty_slot();
        files["readme.txt"] = "A probe game.\r\n";
        files["story.txt"] = "A story.\r\n";
        files["victory.txt"] = "Won.\r\n";
        // zeb.exe stands in for the kit's menu program the runner starts when it ends.
        files["zeb.exe"] = "#!/bin/sh\nexit 0\n";
    }

    fs::path write(const std::string& test_name) const {
        fs::path dir = test_support::fresh_dir(test_name);
        for (const auto& [name, bytes] : files) test_support::write_all(dir / name, bytes);
        if (files.count("zeb.exe")) fs::permissions(dir / "zeb.exe", fs::perms::owner_all | fs::perms::group_read);
        return dir;
    }
};

// Runs zebrun headless in the directory with the script.
inline test_support::RunResult run_zebrun(const fs::path& dir, const std::string& script,
                                          const std::map<std::string, std::string>& env = {}) {
    return test_support::run_program(test_support::program_path("zebrun"), dir, script, env);
}

// The menu keys from the top entry (selection 0) to an entry and Enter: "Down Down Down Enter".
inline std::string menu_choice(int position) {
    std::string keys;
    for (int i = 0; i < position; ++i) keys += "Down ";
    return keys + "Enter";
}

}  // namespace e2e_runner
