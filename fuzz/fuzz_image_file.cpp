// Fuzzes the image-file reader with sprite and screen buffers. An accepted file must hold a whole
// block that fits the buffer and must write back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/image_file.h"

namespace {

void check(const std::vector<uint8_t>& file, formats::BlockBuffer buffer, formats::ImageKind kind) {
    const std::vector<uint8_t> before = buffer.bytes;
    const formats::FileStatus status = formats::read_image_bytes("fuzz.ebl", file, buffer, kind);
    if (buffer.bytes.size() != before.size()) std::abort();
    if (!status.ok()) {
        if (buffer.bytes != before || status.reason.empty()) std::abort();  // refused: untouched, with a reason
        return;
    }
    if (!formats::block_complete(buffer)) std::abort();
    const int16_t width = formats::block_width(buffer), height = formats::block_height(buffer);
    if (kind == formats::ImageKind::sprite && (width != 26 || height != 26)) std::abort();
    const std::vector<uint8_t> pixels = formats::block_pixels(buffer);
    if (pixels.size() != static_cast<size_t>(width) * height) std::abort();
    for (uint8_t colour : pixels) {
        if (colour > 15) std::abort();
    }
    const uint16_t length = static_cast<uint16_t>(file[5] | (file[6] << 8));
    const std::vector<uint8_t> written = formats::image_file_bytes(buffer, length);
    if (!std::equal(written.begin() + 7, written.end(), file.begin() + 7)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    check(file, formats::make_sprite_buffer(), formats::ImageKind::sprite);
    check(file, formats::make_sprite_buffer(), formats::ImageKind::any);
    check(file, formats::make_screen_buffer(), formats::ImageKind::any);
    return 0;
}
