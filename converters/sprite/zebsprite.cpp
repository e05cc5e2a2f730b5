// zebsprite: converts ship pictures between sprite files (.EBL), text art (one hex digit a pixel,
// "." for colour 0) and PNG in the EGA palette, in either direction.
#include <cctype>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos.h"
#include "converters/sprite/picture_files.h"

namespace {

using sprite::Failure;
using sprite::Picture;

using sprite::PictureKind;

// Reads the whole file into memory. Any result but ok becomes a Failure that starts with the file
// name, which main prints before it returns 1.
std::string read_input(const std::string& name) {
    std::string bytes;
    const platform::ReadResult result = platform::read_path(name, bytes);
    if (result != platform::ReadResult::ok) throw Failure(name + ": " + platform::read_result_reason(result));
    return bytes;
}

// Through a temporary file and a rename: a failed write leaves the old file as it was.
void write_output(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string reason;
    if (!platform::replace_path(name, bytes, reason)) throw Failure(name + ": cannot be written: " + reason);
}

const char* const usage_text =
    "usage: zebsprite [--scale N] [--nearest] INPUT OUTPUT\n"
    "  Converts a ship picture. The kind of each file comes from its name: .ebl a sprite\n"
    "  file, .png a PNG in the 16 EGA colours, anything else text art (one row a line,\n"
    "  one of . 0-9 a-f a pixel, '.' and '0' for colour 0, lines starting with # skipped).\n"
    "  --scale N   a PNG written, or read, with N x N PNG pixels a picture pixel (1 to 32)\n"
    "  --nearest   PNG colours that are not EGA colours taken as the closest one\n"
    "  --help      this text\n";

// Returns 2, so a script can tell a wrong command line from a conversion that failed, for which
// main returns 1.
int usage() {
    std::cerr << usage_text;
    return 2;
}

// The input is read and decoded in full, and the output bytes are made in full, before
// write_output runs. A picture refused at either step therefore leaves the output file untouched,
// and both names may be the same file.
int convert(const std::vector<std::string>& files, bool nearest, int scale) {
    Picture picture;
    // Only read_png can change this, so the note at the end never appears for sprite or text
    // input.
    int squares = 1;
    switch (sprite::picture_kind(files[0])) {
        case PictureKind::sprite_file: picture = sprite::read_sprite(files[0], read_input(files[0])); break;
        case PictureKind::text_art: picture = sprite::read_text_art(files[0], read_input(files[0])); break;
        // The same scale serves reading and writing: from PNG to PNG with --scale 4, each 4 x 4
        // square becomes one pixel and is written as 4 x 4 again.
        case PictureKind::png: picture = sprite::read_png(files[0], read_input(files[0]), nearest, scale, squares); break;
    }
    switch (sprite::picture_kind(files[1])) {
        case PictureKind::sprite_file: write_output(files[1], sprite::sprite_bytes(picture)); break;
        case PictureKind::text_art: {
            const std::string text = sprite::text_art_bytes(picture);
            write_output(files[1], std::vector<uint8_t>(text.begin(), text.end()));
            break;
        }
        case PictureKind::png: write_output(files[1], sprite::png_bytes(files[1], picture, scale)); break;
    }
    // Reached only once the output is written. The note goes to the error stream and the result is
    // still 0.
    if (squares > 1) {
        std::cerr << "zebsprite: note: " << files[0] << " is made of " << squares << " x " << squares
                  << " squares of one colour; if it was drawn at a scale, read it with --scale " << squares << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int scale = 1;
    bool nearest = false;
    std::vector<std::string> files;
    // Options may stand before, between or after the file names, and a later --scale replaces an
    // earlier one.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::cout << usage_text;
            return 0;
        } else if (argument == "--scale" && i + 1 < argc) {
            try {
                // The increment consumes the number, so it is not taken for a file name. std::stoi
                // throws on text without a leading number and on overflow.
                scale = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                return usage();
            }
            if (scale < 1 || scale > sprite::most_scale) return usage();
        } else if (argument == "--nearest") {
            // A --scale with nothing after it fails the test above and ends here as an unknown
            // option. A lone "-" is one character long and counts as a file name.
            nearest = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            return usage();
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() != 2) return usage();
    try {
        // Failure derives from std::exception, so its handler must come first.
        return convert(files, nearest, scale);
    } catch (const Failure& failure) {
        std::cerr << "zebsprite: " << failure.what() << "\n";
    } catch (const std::bad_alloc&) {
        std::cerr << "zebsprite: " << files[0] << ": not enough memory to convert it\n";
    } catch (const std::exception& error) {
        std::cerr << "zebsprite: " << files[0] << ": " << error.what() << "\n";
    }
    return 1;
}
