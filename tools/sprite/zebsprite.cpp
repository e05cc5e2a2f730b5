// zebsprite: converts ship pictures between sprite files (.EBL), text art (one hex digit a pixel,
// "." for colour 0) and PNG in the EGA palette, in either direction.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/image_file.h"

namespace {

// Turns a picture from one of three file kinds into another by way of Picture, the form that the
// readers return and the writers take, so any input kind goes with any output kind. main picks the
// reader and the writer from the two file names and runs the reader to its end first, so an input
// that is refused leaves the output file untouched. Pixel (x, y) is at y * width + x in pixels,
// and the writers count on width * height entries being there. Trouble on the way is thrown as
// Failure, which main prints before ending with status 1.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // colour indexes 0..15, row after row
};

// The text is printed as it stands after "zebsprite: ", so whoever throws puts the name of the
// file and the reason in it.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The position in the table is the colour index: 0xAA5500 at position 6 is colour 6. Matching a
// PNG pixel, finding the nearest colour and the colour map of a written PNG all rest on this
// order.
constexpr std::array<uint32_t, 16> ega_palette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

enum class Format { sprite_file, text_art, png };

std::string lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char above 127 can give.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Format format_of(const std::string& name) {
    const std::string low = lower(name);
    auto ends_with = [&low](const char* tail) {
        const size_t n = std::strlen(tail);
        // The length test comes first, since low.size() - n would wrap round for a name shorter
        // than the ending.
        return low.size() >= n && low.compare(low.size() - n, n, tail) == 0;
    };
    if (ends_with(".ebl")) return Format::sprite_file;
    if (ends_with(".png")) return Format::png;
    return Format::text_art;
}

std::vector<uint8_t> read_bytes(const std::string& name) {
    // Binary mode keeps every byte as it is, which PNG and sprite data need; read_text_art deals
    // with carriage returns itself. An empty file gives an empty vector, not a failure.
    std::ifstream in(name, std::ios::binary);
    if (!in) throw Failure(name + ": cannot be opened");
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened leaves the stream in a failed state and the write does
    // nothing, so this one test reports that case too.
    if (!out) throw Failure(name + ": cannot be written");
}

// Throws unless the size is within the limits. An input without any picture rows comes here as 0 x
// 0 and is refused as well.
void check_size(const std::string& name, int width, int height) {
    if (width < 1 || height < 1 || width > 320 || height > 200) {
        throw Failure(name + ": " + std::to_string(width) + " x " + std::to_string(height) +
                      " is not a picture size from 1 x 1 to 320 x 200");
    }
}

// Text art: every line not starting with "#" is a row; "." or "0" is colour 0, "1".."9" and
// "a".."f" (either case) the colours 1 to 15. Blank lines at the end are ignored.
Picture read_text_art(const std::string& name) {
    const std::vector<uint8_t> bytes = read_bytes(name);
    std::vector<std::string> rows;
    std::string line;
    auto end_line = [&] {
        // The carriage return goes before the other tests, so that a line from a CRLF file has the
        // same width as one from an LF file and a blank one counts as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] != '#') rows.push_back(line);
        line.clear();
    };
    for (uint8_t byte : bytes) {
        if (byte == '\n') end_line();
        else line += static_cast<char>(byte);
    }
    // The last line may lack its newline. When the file does end with one, line is empty here and
    // no extra row is added.
    if (!line.empty()) end_line();
    while (!rows.empty() && rows.back().find_first_not_of(" \t") == std::string::npos) rows.pop_back();
    Picture picture;
    picture.height = static_cast<int>(rows.size());
    picture.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    check_size(name, picture.width, picture.height);
    for (size_t y = 0; y < rows.size(); ++y) {
        // The first row sets the width and every other row must match it. A blank line between
        // rows has 0 characters and so fails here. Row numbers in the messages count from 1 and
        // leave out the "#" lines, so they can be lower than the line numbers of the file.
        if (static_cast<int>(rows[y].size()) != picture.width) {
            throw Failure(name + ": row " + std::to_string(y + 1) + " has " + std::to_string(rows[y].size()) +
                          " characters, the first row " + std::to_string(picture.width));
        }
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(rows[y][x])));
            int colour;
            if (c == '.') colour = 0;
            else if (c >= '0' && c <= '9') colour = c - '0';
            else if (c >= 'a' && c <= 'f') colour = c - 'a' + 10;
            else {
                throw Failure(name + ": row " + std::to_string(y + 1) + " column " + std::to_string(x + 1) +
                              ": '" + std::string(1, rows[y][x]) + "' is not a colour (. 0-9 a-f)");
            }
            picture.pixels.push_back(static_cast<uint8_t>(colour));
        }
    }
    return picture;
}

void write_text_art(const std::string& name, const Picture& picture) {
    std::string text;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t colour = picture.pixels[static_cast<size_t>(y) * picture.width + x];
            // Colour 0 is written as "." and the others as their hex digit, colour 11 as "b",
            // which read_text_art turns back into the same indexes.
            text += colour == 0 ? '.' : "0123456789abcdef"[colour];
        }
        text += '\n';
    }
    write_bytes(name, std::vector<uint8_t>(text.begin(), text.end()));
}

Picture read_sprite(const std::string& name) {
    formats::BlockBuffer buffer = formats::make_screen_buffer();
    const formats::FileStatus status = formats::read_image_bytes(name, read_bytes(name), buffer);
    // The buffer is looked at only after the status is known to be good, as the width, height and
    // pixels below all come from what was read into it.
    if (!status.ok()) throw Failure(status.reason);
    Picture picture;
    picture.width = formats::block_width(buffer);
    picture.height = formats::block_height(buffer);
    picture.pixels = formats::block_pixels(buffer);
    return picture;
}

// The block functions take 16-bit sizes. Pictures from text art or PNG have passed check_size, so
// their 320 x 200 at most fits the casts.
void write_sprite(const std::string& name, const Picture& picture) {
    formats::BlockBuffer buffer = formats::make_block_buffer(static_cast<int16_t>(picture.width),
                                                             static_cast<int16_t>(picture.height));
    formats::set_block_pixels(buffer, static_cast<int16_t>(picture.width), static_cast<int16_t>(picture.height),
                              picture.pixels);
    const auto length = static_cast<uint16_t>(formats::image_block_size(static_cast<int16_t>(picture.width),
                                                                        static_cast<int16_t>(picture.height)));
    write_bytes(name, formats::image_file_bytes(buffer, length));
}

// Takes the palette entry with the smallest sum of squared differences in red, green and blue.
// Only a strictly smaller distance replaces the best, so a tie goes to the lower index: 0x000055
// is 85 * 85 = 7225 from both colour 0 and colour 1, and gives 0.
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

// Any PNG, taken as 8-bit RGBA. A fully transparent pixel is colour 0; every other pixel must be
// one of the 16 colours exactly, unless nearest is set. With a scale above 1 each scale x scale
// square of the PNG must be of one colour and becomes one pixel.
Picture read_png(const std::string& name, bool nearest, int scale) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const std::vector<uint8_t> bytes = read_bytes(name);
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        throw Failure(name + ": not a PNG file (" + image.message + ")");
    }
    // Set between the two libpng calls: the first fills in the size and the file's own format, and
    // the second converts to the format asked for here, four bytes a pixel whatever the PNG holds.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        throw Failure(name + ": cannot be decoded (" + image.message + ")");
    }
    Picture full;
    full.width = static_cast<int>(image.width);
    full.height = static_cast<int>(image.height);
    if (full.width % scale != 0 || full.height % scale != 0) {
        throw Failure(name + ": " + std::to_string(full.width) + " x " + std::to_string(full.height) +
                      " is not a whole number of " + std::to_string(scale) + " x " + std::to_string(scale) + " squares");
    }
    // The limits apply to the picture after scaling down, so with a scale of 4 a PNG may be up to
    // 1280 x 800.
    check_size(name, full.width / scale, full.height / scale);
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * full.width + x) * 4];
            const uint32_t rgb = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
            int colour = -1;
            // Only alpha 0 counts as transparent, and then the RGB values are ignored. A partly
            // transparent pixel is judged by its RGB alone. The palette search below is skipped
            // once colour is set.
            if (p[3] == 0) colour = 0;
            for (int i = 0; i < 16 && colour < 0; ++i) {
                if (ega_palette[i] == rgb) colour = i;
            }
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
    Picture picture;
    picture.width = full.width / scale;
    picture.height = full.height / scale;
    for (int y = 0; y < full.height; ++y) {
        for (int x = 0; x < full.width; ++x) {
            const uint8_t colour = full.pixels[static_cast<size_t>(y) * full.width + x];
            // The top left pixel of the square that (x, y) lies in. With a scale of 4, pixel (6,
            // 9) is compared with (4, 8). At scale 1 each pixel is its own corner and always
            // matches.
            const uint8_t corner = full.pixels[static_cast<size_t>(y - y % scale) * full.width + x - x % scale];
            if (colour != corner) {
                throw Failure(name + ": the " + std::to_string(scale) + " x " + std::to_string(scale) +
                              " square at (" + std::to_string(x - x % scale) + ", " + std::to_string(y - y % scale) +
                              ") is not of one colour");
            }
            // Corners are met row by row from left to right, so pushing them in turn gives the
            // order Picture needs.
            if (x % scale == 0 && y % scale == 0) picture.pixels.push_back(colour);
        }
    }
    return picture;
}

// A palette PNG, each pixel scale x scale screen pixels.
void write_png(const std::string& name, const Picture& picture, int scale) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width * scale);
    image.height = static_cast<png_uint_32>(picture.height * scale);
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = 16;
    std::vector<uint8_t> colormap;
    for (uint32_t rgb : ega_palette) {
        colormap.push_back(static_cast<uint8_t>(rgb >> 16));
        colormap.push_back(static_cast<uint8_t>(rgb >> 8));
        colormap.push_back(static_cast<uint8_t>(rgb));
    }
    std::vector<uint8_t> indexes(static_cast<size_t>(image.width) * image.height);
    for (size_t y = 0; y < image.height; ++y) {
        for (size_t x = 0; x < image.width; ++x) {
            // Whole-number division repeats each picture pixel over its square: with a scale of 4,
            // PNG pixel (6, 9) shows picture pixel (1, 2).
            indexes[y * image.width + x] = picture.pixels[(y / scale) * picture.width + x / scale];
        }
    }
    if (!png_image_write_to_file(&image, name.c_str(), 0, indexes.data(), 0, colormap.data())) {
        throw Failure(name + ": cannot be written (" + image.message + ")");
    }
}

int usage() {
    std::cerr << "usage: zebsprite [--scale N] [--nearest] INPUT OUTPUT\n"
                 "  Converts a ship picture. The kind of each file comes from its name: .ebl a sprite\n"
                 "  file, .png a PNG in the 16 EGA colours, anything else text art (one row a line,\n"
                 "  one of . 0-9 a-f a pixel, '.' and '0' for colour 0, lines starting with # skipped).\n"
                 "  --scale N   a PNG written, or read, with N x N PNG pixels a picture pixel (1 to 32)\n"
                 "  --nearest   PNG colours that are not EGA colours taken as the closest one\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 1;
    bool nearest = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A "--scale" at the very end has no number after it, falls through to the test for a
        // leading "-" and ends in the usage text. A single "-" is taken as a file name.
        if (argument == "--scale" && i + 1 < argc) {
            try {
                scale = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                return usage();
            }
            if (scale < 1 || scale > 32) return usage();
        } else if (argument == "--nearest") {
            nearest = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return usage();
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() != 2) return usage();
    try {
        Picture picture;
        switch (format_of(files[0])) {
            case Format::sprite_file: picture = read_sprite(files[0]); break;
            case Format::text_art: picture = read_text_art(files[0]); break;
            // One scale serves both ends, so going from PNG to PNG reads and writes squares of the
            // same size.
            case Format::png: picture = read_png(files[0], nearest, scale); break;
        }
        switch (format_of(files[1])) {
            case Format::sprite_file: write_sprite(files[1], picture); break;
            case Format::text_art: write_text_art(files[1], picture); break;
            case Format::png: write_png(files[1], picture, scale); break;
        }
    } catch (const Failure& failure) {
        std::cerr << "zebsprite: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
