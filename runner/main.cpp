// zebrun: the game runner's entry. A missing or short data file ends the run with a report.
#include "formats/item_file.h"
#include "platform/dos.h"
#include "platform/program.h"
#include "runner/core/routines.h"

int main(int argc, char** argv) {
    // A packed game's runner is the game's own program (VESPER.exe): its reports bear that name.
    platform::start_platform(platform::started_name(argc > 0 ? argv[0] : nullptr, "zebrun"));
    try {
        return runner::zebrun_main();
    } catch (const formats::FileError& error) {
        platform::fail(error.what());
    }
}
