// Image blocks (a screen rectangle in the four-plane layout) and the image file that holds one:
// sprite files (26 x 26) and the editor's screen file "temp.ebl" (320 x 200).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/file_status.h"

namespace formats {

constexpr uint8_t image_file_mark = 0xFD;
constexpr size_t image_header_size = 7;
constexpr int16_t sprite_size = 26;           // a sprite is 26 x 26 pixels
constexpr int16_t sprite_block_size = 420;    // image_block_size(26, 26)
constexpr int16_t screen_block_size = 32004;  // image_block_size(320, 200)

// A buffer reserved for image blocks. The programs size it in 16-bit words, the block size taken as
// the highest word index, so a sprite buffer holds 842 bytes and the screen buffer 64010. The block
// sits at the start: width (2 bytes), height (2 bytes), the rows.
struct BlockBuffer {
    std::vector<uint8_t> bytes;
};

// 4 + 4 * ((w + 7) div 8) * h bytes; 0 for a width or height below 1.
int32_t image_block_size(int16_t width, int16_t height);
// A zero-filled buffer of image_block_size(width, height) + 1 words.
BlockBuffer make_block_buffer(int16_t width, int16_t height);
BlockBuffer make_sprite_buffer();  // 842 bytes
BlockBuffer make_screen_buffer();  // 64010 bytes

// The block's width and height as stored, and whether the buffer holds the whole block they promise.
int16_t block_width(const BlockBuffer& buffer);
int16_t block_height(const BlockBuffer& buffer);
bool block_complete(const BlockBuffer& buffer);

// Pixels to and from a block: width * height colour indexes, row after row.
void set_block_pixels(BlockBuffer& buffer, int16_t width, int16_t height, const std::vector<uint8_t>& pixels);
std::vector<uint8_t> block_pixels(const BlockBuffer& buffer);

// Copies the rectangle (corners included) of the page the screen shows into the buffer. Returns a
// graphics status: gx_off_screen for a corner outside the screen, gx_bad_argument when x2 < x1,
// y2 < y1 or the block does not fit the buffer.
int16_t capture_block(int16_t x1, int16_t y1, int16_t x2, int16_t y2, BlockBuffer& buffer);
// Draws the block with its top-left pixel at (x, y) on the draw page, replacing every pixel of the
// rectangle (colour 0 included), cut at the right and bottom edges. gx_bad_argument for x or y below
// 0 or a buffer that does not hold a whole block.
int16_t draw_block(int16_t x, int16_t y, const BlockBuffer& buffer);

// What a reader expects in the file: any block that fits the buffer, or a 26 x 26 sprite.
enum class ImageKind { any, sprite };

// The 7-byte header and the first length bytes of the buffer, as the file holds them.
std::vector<uint8_t> image_file_bytes(const BlockBuffer& buffer, uint16_t length);
// Creates or replaces the file (by rename, so a failed write leaves the old file): 61 when the disk
// is full, 57 for another write failure, 64 for a name that is not plain, 54 when length is more
// than the buffer holds.
FileStatus write_image_file(const std::string& name, const BlockBuffer& buffer, uint16_t length);

// Reads an image file's bytes into the buffer. Refused, with the buffer unchanged: 54 when the first
// byte is not 0xFD, when the length field is more than the buffer holds, when the data is too short
// for the block it describes or (kind sprite) the block is not 26 x 26; 62 when the file is shorter
// than its header or its length field. name is only used in the reasons.
FileStatus read_image_bytes(const std::string& name, const std::vector<uint8_t>& file,
                            BlockBuffer& buffer, ImageKind kind = ImageKind::any);
// The same from the file found without regard to case: 53 when it is missing, 64 for a name that is
// not plain, 57 when it cannot be read.
FileStatus read_image_file(const std::string& name, BlockBuffer& buffer, ImageKind kind = ImageKind::any);
// A sprite file: read_image_file expecting a 26 x 26 block.
FileStatus read_sprite_file(const std::string& name, BlockBuffer& buffer);

}  // namespace formats
