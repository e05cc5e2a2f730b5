// Fuzzes the wave file and zeb_t.dat readers. Waves read must be ones the runner plays and must
// read back from their written form; an accepted title must write back to a file read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/title_file.h"
#include "formats/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string fault;
    const std::vector<formats::Wave> waves = formats::read_waves(text, fault);
    for (const formats::Wave& wave : waves)
        for (const formats::WaveSlot& slot : wave.slots)
            if (!formats::wave_slot_fault(slot).empty()) std::abort();
    std::string again_fault;
    const std::string written = formats::wave_file_text(waves);
    const std::vector<formats::Wave> again = formats::read_waves(written, again_fault);
    if (!again_fault.empty() || formats::wave_file_text(again) != written) std::abort();

    formats::ItemFile file;
    formats::open_item_text(file, "zeb_t.dat", text);
    formats::TitleFile title;
    try {
        title = formats::read_title_file(file);
    } catch (const formats::FileError&) {
        return 0;
    }
    const std::string title_text = formats::title_file_text(title);
    formats::ItemFile reread;
    formats::open_item_text(reread, "zeb_t.dat", title_text);
    try {
        if (formats::title_file_text(formats::read_title_file(reread)) != title_text) std::abort();
    } catch (const formats::FileError&) {
        std::abort();  // what we write we must read
    }
    return 0;
}
