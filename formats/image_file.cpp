// Image blocks in the four-plane layout, and the image files that hold them (sprites and the
// editor's screen file).
#include "formats/image_file.h"

#include "platform/dos.h"
#include "platform/graphics.h"

#include <algorithm>

namespace formats {

namespace {

// Converts between one-byte-per-pixel colour indexes and the four-plane block layout, and carries
// blocks between screen pages, buffers and files. encode_block is the one writer of the layout,
// shared by set_block_pixels and capture_block, and block_pixels is its one reader, which
// draw_block goes through. A block's size travels inside it: width and height are read back from
// its first four bytes, and block_complete weighs them against the buffer's byte count before
// pixels are decoded. The file functions wrap the same bytes in a header without decoding them.
int strip_bytes(int width) { return (width + 7) / 8; }

// Low byte first: 0x40 0x01 gives 320. A high byte of 0x80 or more gives a negative number, which
// image_block_size turns into 0, so a damaged width or height fails the same test as an empty one.
int16_t read_word(const uint8_t* bytes) {
    return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

void write_word(uint8_t* bytes, int value) {
    bytes[0] = static_cast<uint8_t>(value & 0xFF);
    bytes[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// Encodes width x height colour indexes into the buffer's block; the caller has checked the size.
void encode_block(BlockBuffer& buffer, int width, int height, const uint8_t* pixels, int pitch) {
    const int s = strip_bytes(width);
    uint8_t* block = buffer.bytes.data();
    write_word(block, width);
    write_word(block + 2, height);
    for (int y = 0; y < height; ++y) {
        // A row is four strips of s bytes, one per colour bit. At width 26, s is 4 and row y
        // starts at byte 4 + 16 * y.
        uint8_t* row = block + 4 + static_cast<size_t>(y) * 4 * s;
        // Bits beyond the last pixel of a strip are written as 0.
        std::fill(row, row + 4 * s, uint8_t{0});
        for (int x = 0; x < width; ++x) {
            const uint8_t colour = pixels[static_cast<size_t>(y) * pitch + x] & 0x0F;
            // The leftmost pixel takes the high bit. Pixel x = 10 is bit 0x20 of byte 1 in each
            // strip, and colour 5 sets it in planes 0 and 2 only. Bits are only ever set here, so
            // the row has to be cleared first.
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            for (int plane = 0; plane < 4; ++plane) {
                if (colour & (1 << plane)) row[plane * s + x / 8] |= bit;
            }
        }
    }
}

}  // namespace

// For 26 x 26 a strip is 4 bytes, giving 4 + 16 * 26 = 420. The result 0 doubles as the "no block"
// answer callers test for. Even 32767 x 32767 comes to about 537 million, so the sum fits an
// int32_t.
int32_t image_block_size(int16_t width, int16_t height) {
    if (width < 1 || height < 1) return 0;
    return 4 + 4 * strip_bytes(width) * static_cast<int32_t>(height);
}

BlockBuffer make_block_buffer(int16_t width, int16_t height) {
    // The DOS programs dimensioned a word array with the block size as its highest index.
    BlockBuffer buffer;
    // A width or height below 1 still gives a buffer of two bytes, which block_width and
    // block_height report as 0.
    buffer.bytes.assign(2 * (static_cast<size_t>(image_block_size(width, height)) + 1), 0);
    return buffer;
}

BlockBuffer make_sprite_buffer() { return make_block_buffer(sprite_size, sprite_size); }
BlockBuffer make_screen_buffer() {
    return make_block_buffer(platform::screen_width, platform::screen_height);
}

int16_t block_width(const BlockBuffer& buffer) {
    return buffer.bytes.size() < 4 ? 0 : read_word(buffer.bytes.data());
}

int16_t block_height(const BlockBuffer& buffer) {
    return buffer.bytes.size() < 4 ? 0 : read_word(buffer.bytes.data() + 2);
}

// A freshly made buffer holds 0 x 0 and so is not complete. Spare bytes after the block are
// allowed, so a small block in a screen buffer passes.
bool block_complete(const BlockBuffer& buffer) {
    const int32_t size = image_block_size(block_width(buffer), block_height(buffer));
    return size > 0 && static_cast<size_t>(size) <= buffer.bytes.size();
}

void set_block_pixels(BlockBuffer& buffer, int16_t width, int16_t height, const std::vector<uint8_t>& pixels) {
    const int32_t size = image_block_size(width, height);
    // Unusable input leaves the buffer as it was, with no error returned. The size test comes
    // first so that a negative width never reaches the conversion to size_t.
    if (size == 0 || pixels.size() < static_cast<size_t>(width) * height) return;
    // The buffer only grows; a smaller block leaves its reserved length alone.
    if (buffer.bytes.size() < static_cast<size_t>(size)) buffer.bytes.resize(size, 0);
    encode_block(buffer, width, height, pixels.data(), width);
}

std::vector<uint8_t> block_pixels(const BlockBuffer& buffer) {
    // An incomplete block gives an empty vector, so callers must check before indexing the result.
    if (!block_complete(buffer)) return {};
    const int width = block_width(buffer), height = block_height(buffer), s = strip_bytes(width);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = buffer.bytes.data() + 4 + static_cast<size_t>(y) * 4 * s;
        for (int x = 0; x < width; ++x) {
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            uint8_t colour = 0;
            for (int plane = 0; plane < 4; ++plane) {
                if (row[plane * s + x / 8] & bit) colour |= static_cast<uint8_t>(1 << plane);
            }
            pixels[static_cast<size_t>(y) * width + x] = colour;
        }
    }
    return pixels;
}

int16_t capture_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, BlockBuffer& buffer) {
    auto on_screen = [](int16_t x, int16_t y) {
        return x >= 0 && x < platform::screen_width && y >= 0 && y < platform::screen_height;
    };
    // With both corners on screen and in order, width is 1 to 320 and height 1 to 200, so the
    // block size below cannot be 0.
    if (!on_screen(x1, y1) || !on_screen(x2, y2)) return platform::gx_off_screen;
    if (x2 < x1 || y2 < y1) return platform::gx_bad_argument;
    const int16_t width = static_cast<int16_t>(x2 - x1 + 1), height = static_cast<int16_t>(y2 - y1 + 1);
    // Unlike set_block_pixels, a capture never enlarges the buffer.
    if (static_cast<size_t>(image_block_size(width, height)) > buffer.bytes.size()) {
        return platform::gx_bad_argument;
    }
    const uint8_t* page = platform::page_pixels(platform::current_show_page());
    if (page == nullptr) return platform::gx_bad_page;
    // The pitch is the full screen width, so each row steps down one screen line while only width
    // pixels are taken from it.
    encode_block(buffer, width, height, page + y1 * platform::screen_width + x1, platform::screen_width);
    return platform::gx_success;
}

int16_t draw_block(int16_t x, int16_t y, const BlockBuffer& buffer) {
    if (x < 0 || y < 0 || !block_complete(buffer)) return platform::gx_bad_argument;
    // Every pixel of the rectangle is replaced, colour 0 included, whatever raster op and clipping are set.
    const int16_t width = block_width(buffer), height = block_height(buffer);
    return platform::put_pixel_block(x, y, width, height, block_pixels(buffer), platform::current_draw_page());
}

// The mark is byte 0, the length bytes 5 and 6, and the data starts at byte 7. A length of 420
// gives a 427-byte file with 0xA4 0x01 in the length field.
std::vector<uint8_t> image_file_bytes(const BlockBuffer& buffer, uint16_t length) {
    // The segment and offset fields are never read back; we write zeros.
    std::vector<uint8_t> file(image_header_size + length, 0);
    file[0] = image_file_mark;
    write_word(&file[5], length);
    const size_t copied = std::min<size_t>(length, buffer.bytes.size());
    std::copy(buffer.bytes.begin(), buffer.bytes.begin() + copied, file.begin() + image_header_size);
    return file;
}

// The block itself is not examined. For read_image_bytes to accept the file later, length must
// cover the whole block, not just part of its rows.
FileStatus write_image_file(const std::string& name, const BlockBuffer& buffer, uint16_t length) {
    if (!platform::plain_name(name)) return file_error(error_bad_file_name, name, "not a plain file name");
    if (length > buffer.bytes.size()) {
        return file_error(error_not_image_file, name,
                          "length " + std::to_string(length) + " is more than the buffer holds");
    }
    std::string reason;
    if (!platform::replace_file(name, image_file_bytes(buffer, length), reason)) {
        return write_failure(name, reason);
    }
    return {};
}

FileStatus read_image_bytes(const std::string& name, const std::vector<uint8_t>& file,
                            BlockBuffer& buffer, ImageKind kind) {
    // The mark is tested before the size, so a short file of another kind is reported as 54, while
    // an empty file falls through to 62.
    if (!file.empty() && file[0] != image_file_mark) {
        return file_error(error_not_image_file, name, "not an image file (first byte is not 0xFD)");
    }
    if (file.size() < image_header_size) {
        return file_error(error_past_end, name, "file is shorter than the image file header");
    }
    // The field is unsigned. Without the cast back, a length of 40000 would be negative and become
    // an enormous size_t.
    const size_t length = static_cast<uint16_t>(read_word(&file[5]));
    if (length > buffer.bytes.size()) {
        return file_error(error_not_image_file, name,
                          "length field " + std::to_string(length) + " is more than the " +
                              std::to_string(buffer.bytes.size()) + "-byte buffer");
    }
    // Bytes after the stated length are accepted and ignored.
    if (file.size() < image_header_size + length) {
        return file_error(error_past_end, name,
                          "file ends " + std::to_string(image_header_size + length - file.size()) +
                              " bytes before the end its length field gives");
    }
    const uint8_t* data = file.data() + image_header_size;
    // Data under four bytes has no size fields to read, so it counts as 0 x 0 and is refused
    // below.
    const int16_t width = length >= 4 ? read_word(data) : 0;
    const int16_t height = length >= 4 ? read_word(data + 2) : 0;
    const int32_t needed = image_block_size(width, height);
    if (needed == 0) {
        return file_error(error_not_image_file, name, "holds no image block");
    }
    if (static_cast<size_t>(needed) > length) {
        return file_error(error_not_image_file, name,
                          "a " + std::to_string(width) + " x " + std::to_string(height) + " block needs " +
                              std::to_string(needed) + " bytes, the file holds " + std::to_string(length));
    }
    // The kit draws nothing larger than the screen: such a block is no picture of ours.
    if (width > platform::screen_width || height > platform::screen_height) {
        return file_error(error_not_image_file, name,
                          "a " + std::to_string(width) + " x " + std::to_string(height) +
                              " block is larger than the 320 x 200 screen");
    }
    if (kind == ImageKind::sprite && (width != sprite_size || height != sprite_size)) {
        return file_error(error_not_image_file, name,
                          "not a 26 x 26 sprite (its block is " + std::to_string(width) + " x " +
                              std::to_string(height) + ")");
    }
    // All checks are done by now, so a refusal never leaves a half-loaded block. Buffer bytes
    // beyond length keep their earlier contents, and the buffer's size does not change.
    std::copy(data, data + length, buffer.bytes.begin());
    return {};
}

FileStatus read_image_file(const std::string& name, BlockBuffer& buffer, ImageKind kind) {
    if (!platform::plain_name(name)) return file_error(error_bad_file_name, name, "not a plain file name");
    std::string text;
    const platform::ReadResult result = platform::read_data_file(name, text);
    if (result != platform::ReadResult::ok) return read_failure(name, result);
    return read_image_bytes(name, std::vector<uint8_t>(text.begin(), text.end()), buffer, kind);
}

FileStatus read_sprite_file(const std::string& name, BlockBuffer& buffer) {
    return read_image_file(name, buffer, ImageKind::sprite);
}

}  // namespace formats
