// The picture files zebsprite converts between: sprite files (.EBL), text art and PNG in the EGA
// palette, each read from and made into bytes. Every refusal is a Failure with a one-line reason.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace sprite {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // colour indexes 0..15, row after row
};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

constexpr int most_scale = 32;

// The kind of picture file a name says: ".ebl" a sprite file, ".png" a PNG, any other text art.
enum class PictureKind { sprite_file, text_art, png };
PictureKind picture_kind(const std::string& name);

// Text art: every line not starting with "#" is a row; "." or "0" is colour 0, "1".."9" and
// "a".."f" (either case) the colours 1 to 15. Blank lines at the end are ignored.
Picture read_text_art(const std::string& name, const std::string& bytes);
std::string text_art_bytes(const Picture& picture);

// A sprite file or any image file whose block the kit can draw (at most 320 x 200).
Picture read_sprite(const std::string& name, const std::string& bytes);
std::vector<uint8_t> sprite_bytes(const Picture& picture);

// Any PNG, taken as 8-bit RGBA. A fully transparent pixel is colour 0; every other pixel must be
// one of the 16 colours exactly, unless nearest is set. With a scale above 1 each scale x scale
// square of the PNG must be of one colour and becomes one pixel. The size is checked from the
// header before the picture is decoded. Read at scale 1, a picture made of squares larger than
// one pixel sets detected_scale to their size (else 1), and a refusal for its size suggests it.
Picture read_png(const std::string& name, const std::string& bytes, bool nearest, int scale, int& detected_scale);
// A palette PNG, each pixel scale x scale PNG pixels.
std::vector<uint8_t> png_bytes(const std::string& name, const Picture& picture, int scale);

// The largest n (2 to most_scale) for which the picture is made of n x n squares of one colour,
// or 1 when there is none.
int square_size(const Picture& picture);

}  // namespace sprite
