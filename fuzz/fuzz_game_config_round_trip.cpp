// Fuzzes saving and loading Game.CFG: whatever settings the program holds, the file it writes
// reads back to the same settings (a name's double quotes as ' and its line ends and end-of-file
// marks as blanks, the star count held at 20).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/item_file.h"
#include "fuzz_directory.h"
#include "runner/core/state.h"
#include "runner/screens/game_data.h"

namespace {

// Takes bytes from the front of the input; zeros once it is used up.
struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::string text() {
        std::string out(byte() % 40, '\0');
        for (char& c : out) c = static_cast<char>(byte());
        return out;
    }
};

std::string as_written(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '"') c = '\'';
        if (c == '\r' || c == '\n' || c == '\x1a') c = ' ';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enter_scratch_directory();
    Input in{data, size};
    runner::RunnerState& state = runner::state;
    state = runner::RunnerState{};
    for (runner::HighScore& entry : state.high_scores) {
        uint32_t score = 0;
        for (int i = 0; i < 4; ++i) score = (score << 8) | in.byte();
        entry.score = static_cast<int32_t>(score);
        entry.name = in.text();
    }
    state.sound_device = in.text();
    state.star_count = static_cast<int16_t>(in.byte() | (in.byte() << 8));
    const runner::RunnerState saved = state;

    fuzz::write_file("Game.CFG", runner::game_config_text());
    state = runner::RunnerState{};
    try {
        runner::load_game_config();
    } catch (const formats::FileError&) {
        std::abort();  // the program could not read back what it wrote
    }
    for (size_t i = 0; i < saved.high_scores.size(); ++i) {
        if (state.high_scores[i].score != saved.high_scores[i].score) std::abort();
        if (state.high_scores[i].name != as_written(saved.high_scores[i].name)) std::abort();
    }
    if (state.sound_device != as_written(saved.sound_device)) std::abort();
    if (state.star_count != (saved.star_count > 20 ? 20 : saved.star_count)) std::abort();
    return 0;
}
