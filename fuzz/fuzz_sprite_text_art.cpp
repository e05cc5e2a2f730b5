// Fuzzes zebsprite's text-art reader, and the sprite file between: a picture it accepts fits the
// screen, writes out as text art and as a sprite file, and reads back the same from both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "converters/sprite/picture_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    sprite::Picture picture;
    try {
        picture = sprite::read_text_art("fuzz.art", file);
    } catch (const sprite::Failure& failure) {
        if (std::string(failure.what()).rfind("fuzz.art: ", 0) != 0) std::abort();
        return 0;
    }
    if (picture.width < 1 || picture.width > 320 || picture.height < 1 || picture.height > 200) std::abort();
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * picture.height) std::abort();
    const sprite::Picture from_art = sprite::read_text_art("again.art", sprite::text_art_bytes(picture));
    const std::vector<uint8_t> sprite_file = sprite::sprite_bytes(picture);
    const sprite::Picture from_sprite = sprite::read_sprite("again.ebl", std::string(sprite_file.begin(), sprite_file.end()));
    for (const sprite::Picture* back : {&from_art, &from_sprite}) {
        if (back->width != picture.width || back->height != picture.height || back->pixels != picture.pixels)
            std::abort();
    }
    return 0;
}
