// Fuzzes the runner's start-up loaders of Game.CFG and the three presentation files. The first
// byte chooses the file that gets the rest of the input; the others hold good contents, so every
// loader is reached. A refusal is a one-line readable report naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/item_file.h"
#include "fuzz_directory.h"
#include "runner/core/state.h"
#include "runner/screens/game_data.h"
#include "runner/core/routines.h"

namespace {

const char* const file_names[] = {"Game.CFG", "zeb_t.dat", "zeb_m.dat", "zeb_i.dat"};

std::string good_contents(int file) {
    switch (file) {
    case 0: {
        std::string text;
        for (int i = 0; i < 10; ++i) text += std::to_string(1000 - i) + ",\"Pilot\"\r\n";
        return text + "\"PC Speaker\"\r\n20\r\n";
    }
    case 1:
        return "\"tool\",\"title\",\"Probe Game\"\r\n\"PROBE RUN\",0,14,4\r\n\"press a key\",0,7,8\r\n"
               "\"the upper line\",0,11,1\r\n\"bottom one\",\"bottom two\",0,3,8\r\n0,0\r\n";
    case 2:
        return "\"tool\",\"menu\"\r\n1,1,9,11,3\r\n1,15,8\r\n\"Story\"\r\n\"Controls\"\r\n\"Options\"\r\n"
               "\"Play\"\r\n\"Quit\"\r\n\"Readme\"\r\n\"Scores\"\r\n0,0\r\n";
    default: return "\"tool\",\"info\"\r\n\"PROBE RUN\",0,14,4\r\n0,15,1\r\n\"notes\"\r\n";
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::enter_scratch_directory();
    const int fuzzed = data[0] % 4;
    for (int file = 0; file < 4; ++file) {
        fuzz::write_file(file_names[file], file == fuzzed ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1)
                                                          : good_contents(file));
    }
    runner::state = runner::RunnerState{};
    try {
        runner::load_game_data();
    } catch (const formats::FileError& error) {
        const std::string what = error.what();
        if (what.rfind(std::string(file_names[fuzzed]) + ": ", 0) != 0 || !fuzz::readable_report(what)) std::abort();
        return 0;
    }
    if (runner::state.star_count > 20) std::abort();
    return 0;
}
