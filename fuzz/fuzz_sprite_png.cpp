// Fuzzes zebsprite's PNG reader: the first byte chooses the scale and --nearest, the rest is the
// file. No header may make it take much memory; a picture it accepts fits the screen, holds only
// the 16 colours and comes back the same through its own PNG writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "converters/sprite/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int scale = 1 + (data[0] & 7);
    const bool nearest = (data[0] & 8) != 0;
    const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
    sprite::Picture picture;
    int squares = 1;
    try {
        picture = sprite::read_png("fuzz.png", file, nearest, scale, squares);
    } catch (const sprite::Failure& failure) {
        if (std::string(failure.what()).rfind("fuzz.png: ", 0) != 0) std::abort();
        return 0;
    }
    if (picture.width < 1 || picture.width > 320 || picture.height < 1 || picture.height > 200) std::abort();
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) std::abort();
    for (uint8_t colour : picture.pixels) {
        if (colour > 15) std::abort();
    }
    if (squares < 1 || squares > sprite::most_scale || picture.width % squares != 0) std::abort();
    const std::vector<uint8_t> written = sprite::png_bytes("again.png", picture, scale);
    int again_squares = 1;
    const sprite::Picture again =
        sprite::read_png("again.png", std::string(written.begin(), written.end()), false, scale, again_squares);
    if (again.width != picture.width || again.height != picture.height || again.pixels != picture.pixels) std::abort();
    return 0;
}
