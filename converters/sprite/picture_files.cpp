// The three picture files of zebsprite: text art, sprite files and PNG, read from bytes and made
// into bytes, with the size checks that keep a hostile file from asking for much memory.
#include "converters/sprite/picture_files.h"

#include <png.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <numeric>

#include "formats/image_file.h"

namespace sprite {

namespace {

// size_failure spells these limits out in its message, so a change here needs one there as well.
constexpr int most_width = 320;
constexpr int most_height = 200;

// The position is the colour number: pixels, text art digits and the colour map of written PNGs
// all use this order. Each entry is red, green and blue from the high byte down.
constexpr std::array<uint32_t, 16> ega_palette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Takes 64 bits so that sizes straight from a PNG header can be shown before they are narrowed to
// int.
std::string size_text(uint64_t width, uint64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

[[noreturn]] void size_failure(const std::string& name, uint64_t width, uint64_t height, const std::string& hint = "") {
    throw Failure(name + ": " + size_text(width, height) + " is not a picture size from 1 x 1 to 320 x 200" + hint);
}

void check_size(const std::string& name, int width, int height) {
    if (width < 1 || height < 1 || width > most_width || height > most_height) size_failure(name, width, height);
}

// Compares the sum of squared differences of red, green and blue. Only a strictly smaller distance
// replaces the best, so a tie goes to the lower number: 0x000055 is 7225 away from both colour 0
// and colour 1, and becomes 0.
int nearest_colour(uint32_t rgb) {
    int best = 0;
    long best_distance = -1;
    for (int i = 0; i < 16; ++i) {
        long distance = 0;
        for (int shift : {16, 8, 0}) {
            const long d = static_cast<long>((rgb >> shift) & 0xFF) - static_cast<long>((ega_palette[i] >> shift) & 0xFF);
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) best = i, best_distance = distance;
    }
    return best;
}

// The PNG's pixels as colour indexes, at its own size.
Picture png_colours(const std::string& name, png_image& image, bool nearest) {
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer from it. libpng then
    // converts whatever the file stores into four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    // libpng releases its own data for the image here, on success and on failure, so no
    // png_image_free is needed after this call.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        throw Failure(name + ": cannot be decoded (" + image.message + ")");
    }
    Picture full;
    full.width = static_cast<int>(image.width);
    full.height = static_cast<int>(image.height);
    full.pixels.reserve(static_cast<size_t>(full.width) * full.height);
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * full.width + x) * 4];
            const uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            int colour = -1;
            // A fully transparent pixel becomes colour 0 whatever colour is stored under it. Any
            // other alpha is ignored and the colour taken as it stands.
            if (p[3] == 0) colour = 0;
            for (int i = 0; i < 16 && colour < 0; ++i) {
                if (ega_palette[i] == rgb) colour = i;
            }
            // Reached with no colour only when the exact search failed, so palette colours stay
            // exact even with nearest set.
            if (colour < 0 && nearest) colour = nearest_colour(rgb);
            if (colour < 0) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "%06X", rgb);
                throw Failure(name + ": pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is #" + hex +
                              ", not an EGA colour (use --nearest to take the closest)");
            }
            full.pixels.push_back(static_cast<uint8_t>(colour));
        }
    }
    return full;
}

}  // namespace

Picture read_text_art(const std::string& name, const std::string& bytes) {
    std::vector<std::string> rows;
    std::string line;
    auto end_line = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Lines with "#" in the first column are dropped here, so the row numbers in later
        // messages count picture rows and not lines of the file.
        if (line.empty() || line[0] != '#') rows.push_back(line);
        line.clear();
    };
    for (char byte : bytes) {
        if (byte == '\n') end_line();
        else line += byte;
    }
    if (!line.empty()) end_line();
    while (!rows.empty() && rows.back().find_first_not_of(" \t") == std::string::npos) rows.pop_back();
    Picture picture;
    picture.height = static_cast<int>(rows.size());
    // The first row sets the width that the others must match, so an empty line between rows is
    // refused as a row of 0 characters.
    picture.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    // Comes before the pixels are collected, and also refuses a file with no rows, whose size is 0
    // x 0.
    check_size(name, picture.width, picture.height);
    for (size_t y = 0; y < rows.size(); ++y) {
        if (static_cast<int>(rows[y].size()) != picture.width) {
            throw Failure(name + ": row " + std::to_string(y + 1) + " has " + std::to_string(rows[y].size()) +
                          " characters, the first row " + std::to_string(picture.width));
        }
        for (size_t x = 0; x < rows[y].size(); ++x) {
            // Capital digits are accepted as well: "A" and "a" both give 10.
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(rows[y][x])));
            int colour;
            if (c == '.') colour = 0;
            else if (c >= '0' && c <= '9') colour = c - '0';
            else if (c >= 'a' && c <= 'f') colour = c - 'a' + 10;
            else {
                // The longest form, a backslash, "x" and two digits, takes five bytes with its
                // terminator. Bytes outside printable ASCII are shown that way to keep the message
                // readable.
                char shown[8];
                const auto byte = static_cast<unsigned char>(rows[y][x]);
                if (byte >= 0x20 && byte < 0x7F) std::snprintf(shown, sizeof shown, "'%c'", byte);
                else std::snprintf(shown, sizeof shown, "\\x%02X", byte);
                throw Failure(name + ": row " + std::to_string(y + 1) + " column " + std::to_string(x + 1) + ": " +
                              shown + " is not a colour (. 0-9 a-f)");
            }
            picture.pixels.push_back(static_cast<uint8_t>(colour));
        }
    }
    return picture;
}

// Pixels must be below 16, as they index the digit string. Colour 0 is written as ".", which
// read_text_art takes back as 0, so pixels survive the round trip although a "0" in the source
// does not.
std::string text_art_bytes(const Picture& picture) {
    std::string text;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t colour = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            text += colour == 0 ? '.' : "0123456789abcdef"[colour];
        }
        text += '\n';
    }
    return text;
}

// The reader decodes into a screen buffer, and the picture then takes its size and pixels from
// that buffer. The reader's reason is passed on as the whole message, without the name put in
// front.
Picture read_sprite(const std::string& name, const std::string& bytes) {
    formats::BlockBuffer buffer = formats::make_screen_buffer();
    const formats::FileStatus status =
        formats::read_image_bytes(name, std::vector<uint8_t>(bytes.begin(), bytes.end()), buffer);
    if (!status.ok()) throw Failure(status.reason);
    Picture picture;
    picture.width = formats::block_width(buffer);
    picture.height = formats::block_height(buffer);
    picture.pixels = formats::block_pixels(buffer);
    return picture;
}

// The size must fit int16_t, as anything up to 320 x 200 does. The same width and height make the
// buffer, place the pixels and give the block size for the file, so the three agree.
std::vector<uint8_t> sprite_bytes(const Picture& picture) {
    const auto width = static_cast<int16_t>(picture.width), height = static_cast<int16_t>(picture.height);
    formats::BlockBuffer buffer = formats::make_block_buffer(width, height);
    formats::set_block_pixels(buffer, width, height, picture.pixels);
    return formats::image_file_bytes(buffer, static_cast<uint16_t>(formats::image_block_size(width, height)));
}

int square_size(const Picture& picture) {
    // n x n squares of one colour exactly when every column and row that differs from the one
    // before it starts at a multiple of n: n divides the gcd of those starts.
    const int w = picture.width, h = picture.height;
    // Zero is the neutral start, since gcd(0, x) is x. Changes at columns 4 and 6 bring it to 4
    // and then 2.
    int starts = 0;
    auto at = [&](int x, int y) { return picture.pixels[static_cast<size_t>(y) * w + x]; };
    for (int x = 1; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            if (at(x, y) != at(x - 1, y)) {
                starts = std::gcd(starts, x);
                // One differing pixel is enough to make this column a start; the rest of it could
                // add nothing.
                break;
            }
        }
    }
    for (int y = 1; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(x, y) != at(x, y - 1)) {
                starts = std::gcd(starts, y);
                break;
            }
        }
    }
    if (starts == 0) return 1;  // one colour: nothing tells a scale
    // The width and height join in so that the last squares are whole too: a single change at
    // column 4 in a picture 10 wide allows 2, not 4.
    const int g = std::gcd(starts, std::gcd(w, h));
    // The common divisor may exceed most_scale, so the search goes down to its largest divisor
    // within the limit.
    for (int n = std::min(g, most_scale); n >= 2; --n) {
        if (g % n == 0) return n;
    }
    return 1;
}

// scale must be at least 1, as sizes are divided by it. detected_scale is 1 from the start and
// changes only when the file is read at scale 1 and decoded.
Picture read_png(const std::string& name, const std::string& bytes, bool nearest, int scale, int& detected_scale) {
    detected_scale = 1;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw Failure(name + ": not a PNG file (" + image.message + ")");
    }
    // The size from the header, before any memory is taken for the pixels. Read at scale 1, a
    // picture up to the largest scale is still decoded to see whether it was drawn at one.
    const uint64_t width = image.width, height = image.height;
    // The limits grow with the scale: at scale 3 a file may be 960 x 600. The arithmetic is in 64
    // bits, so the products and the header's sizes are compared without overflow.
    const uint64_t reach = scale == 1 ? most_scale : static_cast<uint64_t>(scale);
    if (width == 0 || height == 0 || width > most_width * reach || height > most_height * reach) {
        // Freed by hand because size_failure throws, and the pixels have not been read, which
        // would have released it.
        png_image_free(&image);
        // The message gives the size in squares: 700 x 100 at scale 2 is reported as 350 x 50.
        size_failure(name, width / static_cast<uint64_t>(scale), height / static_cast<uint64_t>(scale));
    }
    if (width % static_cast<uint64_t>(scale) != 0 || height % static_cast<uint64_t>(scale) != 0) {
        png_image_free(&image);
        throw Failure(name + ": " + size_text(width, height) + " is not a whole number of " +
                      size_text(scale, scale) + " squares");
    }
    const Picture full = png_colours(name, image, nearest);
    if (scale == 1) {
        const int squares = square_size(full);
        detected_scale = squares;  // also when refused, so a caller can read it again at that scale
        if (full.width > most_width || full.height > most_height) {
            // The hint appears only if reading at that scale would bring the picture within the
            // limits: 640 x 400 in squares of 2 becomes 320 x 200 and gets it.
            const bool fits = full.width / squares <= most_width && full.height / squares <= most_height;
            size_failure(name, width, height,
                         squares > 1 && fits ? "; it looks drawn at a scale: read it with --scale " +
                                                   std::to_string(squares)
                                             : "");
        }
        return full;
    }
    Picture picture;
    picture.width = full.width / scale;
    picture.height = full.height / scale;
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            const uint8_t colour = full.pixels[static_cast<size_t>(y) * full.width + x];
            // The top left pixel of the square that holds (x, y): at scale 4, pixel (6, 9) is
            // compared with (4, 8).
            const uint8_t corner = full.pixels[static_cast<size_t>(y - y % scale) * full.width + x - x % scale];
            if (colour != corner) {
                throw Failure(name + ": the " + size_text(scale, scale) + " square at (" +
                              std::to_string(x - x % scale) + ", " + std::to_string(y - y % scale) +
                              ") is not of one colour");
            }
            // Each square gives its colour once, at its corner; going row by row, the corners
            // arrive in the order the smaller picture stores its pixels.
            if (x % scale == 0 && y % scale == 0) picture.pixels.push_back(colour);
        }
    }
    return picture;
}

// scale must be at least 1, and the pixels must be below 16, the number of entries in the colour
// map.
std::vector<uint8_t> png_bytes(const std::string& name, const Picture& picture, int scale) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width * scale);
    image.height = static_cast<png_uint_32>(picture.height * scale);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    std::vector<uint8_t> colormap;
    // Three bytes an entry, red first, as the RGB colour map format expects.
    for (uint32_t rgb : ega_palette) {
        colormap.push_back(static_cast<uint8_t>(rgb >> 16));
        colormap.push_back(static_cast<uint8_t>(rgb >> 8));
        colormap.push_back(static_cast<uint8_t>(rgb));
    }
    std::vector<uint8_t> indexes(static_cast<size_t>(image.width) * image.height);
    for (size_t y = 0; y < image.height; ++y) {
        for (size_t x = 0; x < image.width; ++x) {
            // Whole division repeats each pixel scale times both ways: at scale 3, output columns
            // 6 to 8 read picture column 2.
            indexes[y * image.width + x] = picture.pixels[(y / scale) * picture.width + x / scale];
        }
    }
    png_alloc_size_t size = 0;
    // With no memory given, this call only sets size to the bytes needed; the second call writes
    // into a buffer of that size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, indexes.data(), 0, colormap.data())) {
        throw Failure(name + ": cannot be made (" + image.message + ")");
    }
    std::vector<uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, indexes.data(), 0, colormap.data())) {
        throw Failure(name + ": cannot be made (" + image.message + ")");
    }
    // The second call sets size to what it wrote, and the buffer is cut to that.
    bytes.resize(size);
    return bytes;
}

// The ending decides, in capitals or not, so "SHIP.EBL" is a sprite file. Any other name, even one
// without an ending, counts as text art; the contents are not looked at.
PictureKind picture_kind(const std::string& name) {
    std::string low = name;
    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto ends_with = [&low](const std::string& tail) {
        // The length test comes first, because for a name shorter than the ending the subtraction
        // would wrap round and compare would throw.
        return low.size() >= tail.size() && low.compare(low.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (ends_with(".ebl")) return PictureKind::sprite_file;
    if (ends_with(".png")) return PictureKind::png;
    return PictureKind::text_art;
}

}  // namespace sprite
