// zebrun: the game runner's entry. A missing or short data file ends the run with a report.
#include "formats/item_file.h"
#include "platform/dos.h"
#include "platform/program.h"
#include "runner/core/routines.h"

int main() {
    platform::start_platform("zebrun");
    try {
        return runner::zebrun_main();
    } catch (const formats::FileError& error) {
        platform::fail(error.what());
    }
}
