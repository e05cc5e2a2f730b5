// Fuzzes the runner's reading of ship.lst with the definition naming rule. Every item accepted is
// a plain file name whose definition name is a plain name of at most eight characters and ".def";
// a refusal is a one-line readable report naming ship.lst.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "fuzz_directory.h"
#include "platform/dos.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::enter_scratch_directory();
    fuzz::write_file("ship.lst", std::string(reinterpret_cast<const char*>(data), size));
    runner::state = runner::RunnerState{};
    try {
        runner::read_ship_list();
    } catch (const formats::FileError& error) {
        const std::string what = error.what();
        if (what.rfind("ship.lst: ", 0) != 0 || !fuzz::readable_report(what)) std::abort();
        return 0;
    }
    for (const std::string& item : runner::state.ship_list) {
        if (!platform::plain_name(item) || !formats::ship_list_item_fault(item).empty()) std::abort();
        const std::string definition = formats::ship_definition_name(item);
        const size_t base = definition.size() - 4;
        if (!platform::plain_name(definition) || definition.size() < 5 || base > 8 ||
            definition.compare(base, 4, ".def") != 0 || definition.find('.') != base ||
            item.compare(0, base, definition, 0, base) != 0)
            std::abort();
    }
    return 0;
}
