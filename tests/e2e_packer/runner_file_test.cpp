// The runner's program file is what a packed game hands to players: besides the C library it may
// need only SDL2 from the player's machine, so AdPlug, libbinio, libpng, zlib and the C++ runtime
// must be inside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;

// The shared libraries the program file names (its NEEDED entries), as readelf lists them.
std::vector<std::string> needed_libraries(const fs::path& program) {
    std::vector<std::string> names;
    const std::string command = "readelf -d '" + program.string() + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        const std::string text = line;
        if (text.find("(NEEDED)") == std::string::npos) continue;
        const size_t open = text.find('['), close = text.find(']');
        if (open != std::string::npos && close > open) names.push_back(text.substr(open + 1, close - open - 1));
    }
    return names;
}

TEST(RunnerFile, NeedsOnlyTheCLibraryAndLoadsSdl2ForItsWindow) {
    // The runner as it is built, and as the kit holds it for the packer (stripped).
    for (const fs::path& runner : {test_support::program_path("zebrun"), fs::path(ZEB_BUILD_DIR) / "packer" / "game_runner"}) {
        SCOPED_TRACE(runner);
        ASSERT_TRUE(fs::exists(runner));
        const std::vector<std::string> needed = needed_libraries(runner);
        ASSERT_FALSE(needed.empty()) << "readelf listed no libraries at all";
        for (const std::string& name : needed) {
            // The GNU C library's parts (libc6, on every Debian and Ubuntu machine).
            const bool c_library = name == "libc.so.6" || name == "libm.so.6" || name.rfind("ld-linux", 0) == 0;
            // The sanitizers' runtimes of a checking build (make asan), never a game handed out.
            const bool sanitizer = name.rfind("libasan.so", 0) == 0 || name.rfind("libubsan.so", 0) == 0;
            EXPECT_TRUE(c_library || sanitizer) << name << " would have to be installed on the player's machine";
        }
        // SDL2's runtime is loaded by name when the window opens, not at every start.
        EXPECT_NE(test_support::read_all(runner).find("libSDL2-2.0.so.0"), std::string::npos);
    }
}

}  // namespace
