// zebwrap: the game packer's entry. A missing data file ends the run with a report.
#include "formats/item_file.h"
#include "packer/wizard.h"
#include "platform/dos.h"
#include "platform/program.h"

int main() {
    platform::start_platform("zebwrap");
    try {
        packer::zebwrap_main();
    } catch (const formats::FileError& error) {
        platform::fail(error.what());
    }
}
