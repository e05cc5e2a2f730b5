// Fuzzes the item-file reader: the input's first bytes choose a sequence of reads, the rest is
// the file's text. No input may crash, hang or read outside the text; refusals are FileErrors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/item_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t plan_size = size < 16 ? size : 16;
    const std::string plan(reinterpret_cast<const char*>(data), plan_size);
    const std::string text(reinterpret_cast<const char*>(data) + plan_size, size - plan_size);
    formats::ItemFile file;
    formats::open_item_text(file, "fuzz.dat", text);
    // Each step reads one item; the plan repeats until the text is used up or a read is refused.
    for (size_t step = 0; step < 4096 && !plan.empty(); ++step) {
        const size_t before = file.position;
        try {
            if (formats::at_end(file)) break;
            switch (static_cast<uint8_t>(plan[step % plan.size()]) % 4) {
                case 0: formats::read_text(file); break;
                case 1: formats::read_int16(file); break;
                case 2: formats::read_int32(file); break;
                case 3: formats::read_line(file); break;
            }
        } catch (const formats::FileError& error) {
            if (std::string(error.what()).find("fuzz.dat") == std::string::npos) std::abort();  // unnamed refusal
            break;
        }
        if (file.position > text.size()) std::abort();
        if (file.position == before) std::abort();  // a read that took nothing would repeat forever
    }
    return 0;
}
