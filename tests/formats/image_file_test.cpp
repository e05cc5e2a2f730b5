// Image blocks and image files: the byte layout of sprite and screen files, capture and drawing on
// the pages, round trips, and every refusal.
#include "formats/image_file.h"

#include <algorithm>
#include <map>
#include <random>

#include "formats_fixture.h"
#include "platform/dos.h"

namespace {

using formats::BlockBuffer;

// Pins down the byte layout of image files and the way blocks move between the pages, a
// BlockBuffer and the disk. Tests put pixels on a page or straight into a buffer, turn the buffer
// into file bytes, read those back and compare pixels, bytes or status codes. A file is the byte
// 0xFD, four ignored bytes and a 16-bit length, then the block: width, height and rows of four
// colour planes each. The refusal tests start from small valid or damaged files and require the
// buffer to stay as it was. Pages and machine settings are shared state, so the order of drawing
// and capturing matters.
struct Pixel {
    int16_t x, y, colour;
};

using ImageFileTest = InTempDirectory;

// A block is 4 bytes of width and height, then for each row four planes of width / 8 bytes,
// rounded up. For 26 x 26 a plane row takes 4 bytes, so the size is 4 + 26 * 4 * 4 = 420. The
// widths 8 and 9 sit on either side of the rounding step (8 and 12 bytes), and a zero or negative
// side gives 0 instead of a bare header.
TEST(ImageBlockSize, FollowsTheStripRule) {
    struct Case {
        int16_t width, height;
        int32_t size;
    } cases[] = {{26, 26, 420}, {320, 200, 32004}, {1, 1, 8}, {8, 1, 8}, {9, 1, 12},
                 {16, 3, 28},   {17, 3, 40},       {0, 5, 0}, {5, 0, 0}, {-1, 4, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(formats::image_block_size(c.width, c.height), c.size) << c.width << " x " << c.height;
    }
}

// The buffers are larger than the blocks they are made for: an array of 2-byte words with indexes
// 0 to 420 takes 421 * 2 = 842 bytes, and one with indexes 0 to 32004 takes 64010. Other tests
// rely on these sizes as the limit for what a read or a capture accepts.
TEST(ImageBlockSize, BuffersAreWordArraysIndexedUpToTheBlockSize) {
    EXPECT_EQ(formats::make_sprite_buffer().bytes.size(), 842u);
    EXPECT_EQ(formats::make_screen_buffer().bytes.size(), 64010u);
}

// The sprite file's bytes for a sprite drawn on the screen, saved the way the editor saves it.
struct SpriteCase {
    const char* what;
    std::vector<Pixel> pixels;
    std::map<size_t, uint8_t> bytes;  // file offsets that differ from 0 (beyond the header)
};

// A pixel's byte is at 11 + 16 * row + 4 * plane + x / 8, and its bit is 0x80 shifted right by x %
// 8. For (9,2) in colour 5 row 2 starts at 43, so planes 0 and 2 have their bytes at 44 and 52,
// both with bit 0x40. Colour bit n goes to plane n.
TEST_F(ImageFileTest, SpriteFileBytesAtTheirOffsets) {
    const SpriteCase cases[] = {
        {"all black", {}, {}},
        {"(0,0) colour 14: planes 1, 2, 3", {{0, 0, 14}}, {{15, 0x80}, {19, 0x80}, {23, 0x80}}},
        {"(25,0) colour 1: bit 6 of the fourth plane-0 byte", {{25, 0, 1}}, {{14, 0x40}}},
        {"(0,1) colour 15: all four planes of row 1", {{0, 1, 15}}, {{27, 0x80}, {31, 0x80}, {35, 0x80}, {39, 0x80}}},
        {"(25,25) colour 8: the last plane-3 byte", {{25, 25, 8}}, {{7 + 4 + 25 * 16 + 15, 0x40}}},
        {"(9,2) colour 5: planes 0 and 2 of row 2", {{9, 2, 5}}, {{44, 0x40}, {52, 0x40}}},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        platform::clear_page(0, 0);
        // The sprite's corner is at (35,35) on the screen, so the case's own coordinates are
        // shifted by 35 before drawing.
        for (const Pixel& p : c.pixels) platform::put_pixel(static_cast<int16_t>(35 + p.x), static_cast<int16_t>(35 + p.y), p.colour);
        BlockBuffer sprite = formats::make_sprite_buffer();
        // Both corners belong to the rectangle: 60 - 35 + 1 = 26 pixels each way.
        ASSERT_EQ(formats::capture_block(35, 35, 60, 60, sprite), platform::gx_success);
        // The size passed is that of the block alone. The 842-byte buffer has unused space after
        // it, which must stay out of the file, and the 7-byte header comes on top, giving 427.
        ASSERT_TRUE(formats::write_image_file("SHIP.EBL", sprite, 420).ok());
        const std::vector<uint8_t> file = file_bytes("SHIP.EBL");
        ASSERT_EQ(file.size(), 427u);
        EXPECT_EQ(file[0], 0xFD);
        // Numbers are stored low byte first: 0x01A4 is the length 420, and 0x001A is 26 for the
        // width and again for the height. Bytes 1 to 4 before them are left unchecked here because
        // readers ignore them.
        const std::vector<uint8_t> block_header = {0xA4, 0x01, 0x1A, 0x00, 0x1A, 0x00};
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + 5, file.begin() + 11), block_header);
        // Every byte of the pixel data is compared, so a bit set in the wrong place fails as
        // surely as a missing one.
        for (size_t offset = 11; offset < file.size(); ++offset) {
            const auto expected = c.bytes.find(offset);
            EXPECT_EQ(file[offset], expected == c.bytes.end() ? 0 : expected->second) << "offset " << offset;
        }
    }
}

// A row of 26 pixels fills three bytes and two bits of a fourth, which leaves six spare bits in
// each plane row. They are written as 0 and mean nothing on reading.
TEST_F(ImageFileTest, BitsBeyondTheLastPixelAreWrittenAsZeroAndIgnoredOnReading) {
    for (int16_t x = 0; x < 26; ++x) platform::put_pixel(static_cast<int16_t>(35 + x), 35, 15);
    platform::put_pixel(61, 35, 15);  // just right of the sprite: must not leak in
    BlockBuffer sprite = formats::make_sprite_buffer();
    ASSERT_EQ(formats::capture_block(35, 35, 60, 60, sprite), platform::gx_success);
    std::vector<uint8_t> file = formats::image_file_bytes(sprite, 420);
    for (size_t plane = 0; plane < 4; ++plane) {
        // Row 0 begins at offset 11 and its four planes follow one another, 4 bytes each. Colour
        // 15 sets the bit in all of them, so each strip is 26 ones: FF FF FF and then C0 for the
        // last two pixels.
        const size_t strip = 11 + 4 * plane;
        EXPECT_EQ(std::vector<uint8_t>(file.begin() + strip, file.begin() + strip + 4),
                  (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xC0}))
            << "plane " << plane;
    }
    // Stray bits past pixel 25 in a file read back change nothing.
    for (size_t offset = 14; offset < file.size(); offset += 4) file[offset] |= 0x3F;
    BlockBuffer loaded = formats::make_sprite_buffer();
    ASSERT_TRUE(formats::read_image_bytes("SHIP.EBL", file, loaded, formats::ImageKind::sprite).ok());
    // Pixels are compared and not raw bytes, since the rule is about what the block shows and the
    // loaded bytes may keep the stray bits.
    EXPECT_EQ(formats::block_pixels(loaded), formats::block_pixels(sprite));
}

TEST_F(ImageFileTest, ScreenFileIs32011BytesWithItsHeader) {
    // A fixed seed gives the same picture on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int16_t y = 0; y < 200; ++y)
        for (int16_t x = 0; x < 320; ++x) platform::put_pixel(x, y, static_cast<int16_t>(random() % 16));
    BlockBuffer screen = formats::make_screen_buffer();
    ASSERT_EQ(formats::capture_block(0, 0, 319, 199, screen), platform::gx_success);
    ASSERT_TRUE(formats::write_image_file("temp.ebl", screen, 32004).ok());
    const std::vector<uint8_t> file = file_bytes("temp.ebl");
    ASSERT_EQ(file.size(), 32011u);
    EXPECT_EQ(file[0], 0xFD);
    // The length 32004 is 0x7D04, the width 320 is 0x0140 and the height 200 is 0x00C8, each low
    // byte first.
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 5, file.begin() + 11),
              (std::vector<uint8_t>{0x04, 0x7D, 0x40, 0x01, 0xC8, 0x00}));

    // Restoring the screen gives back every pixel.
    const std::vector<uint8_t> before(platform::page_pixels(0), platform::page_pixels(0) + 64000);
    platform::clear_page(3, 0);
    BlockBuffer restored = formats::make_screen_buffer();
    // The file was written as temp.ebl and is asked for in capitals, so this also needs the name
    // lookup to ignore case.
    ASSERT_TRUE(formats::read_image_file("TEMP.EBL", restored).ok());
    ASSERT_EQ(formats::draw_block(0, 0, restored), platform::gx_success);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), platform::page_pixels(0)));
}

TEST_F(ImageFileTest, CapturedSpriteRoundTripsThroughTheFile) {
    std::mt19937 random(11);
    for (int16_t y = 0; y < 26; ++y)
        for (int16_t x = 0; x < 26; ++x)
            platform::put_pixel(static_cast<int16_t>(35 + x), static_cast<int16_t>(35 + y), static_cast<int16_t>(random() % 16));
    BlockBuffer sprite = formats::make_sprite_buffer();
    ASSERT_EQ(formats::capture_block(35, 35, 60, 60, sprite), platform::gx_success);
    ASSERT_TRUE(formats::write_image_file("Round.EBL", sprite, 420).ok());

    BlockBuffer loaded = formats::make_sprite_buffer();
    ASSERT_TRUE(formats::read_sprite_file("round.ebl", loaded).ok());
    // The comparison stops at 420 bytes because the rest of the 842-byte buffer does not belong to
    // the block.
    EXPECT_EQ(std::vector<uint8_t>(loaded.bytes.begin(), loaded.bytes.begin() + 420),
              std::vector<uint8_t>(sprite.bytes.begin(), sprite.bytes.begin() + 420));
    // Drawn elsewhere on another page, the pixels match the original rectangle.
    platform::set_draw_page(2);
    ASSERT_EQ(formats::draw_block(100, 50, loaded), platform::gx_success);
    const uint8_t* original = platform::page_pixels(0);
    const uint8_t* drawn = platform::page_pixels(2);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            ASSERT_EQ(drawn[(50 + y) * 320 + 100 + x], original[(35 + y) * 320 + 35 + x]) << x << "," << y;
}

// The colours are chosen so that each wrong way of drawing shows. Under XOR colour 9 over 6 would
// give 15 and the hole would stay 6; a transparent colour 0 would also leave 6 in the hole; and
// clipping would leave the whole area 6, as the sprite starts at 10 and the window ends at 5.
TEST_F(ImageFileTest, DrawingReplacesEveryPixelWhateverTheDrawingState) {
    // A sprite with a colour-0 hole drawn over a filled area under XOR and a tight clip window:
    // the hole must show black and every pixel must be exact.
    std::vector<uint8_t> pixels(26 * 26, 9);
    pixels[13 * 26 + 13] = 0;
    BlockBuffer sprite = formats::make_sprite_buffer();
    formats::set_block_pixels(sprite, 26, 26, pixels);
    for (int16_t y = 0; y < 60; ++y)
        for (int16_t x = 0; x < 60; ++x) platform::put_pixel(x, y, 6);
    platform::set_draw_op(3);
    platform::set_clip_window(0, 0, 5, 5);
    platform::set_clipping(1);
    ASSERT_EQ(formats::draw_block(10, 10, sprite), platform::gx_success);
    const uint8_t* page = platform::page_pixels(0);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x)
            ASSERT_EQ(page[(10 + y) * 320 + 10 + x], pixels[y * 26 + x]) << x << "," << y;
    // The sprite covers 10 to 35 both ways, so (9,9) and (36,36) are the nearest diagonal
    // neighbours outside it.
    EXPECT_EQ(page[9 * 320 + 9], 6);    // outside the rectangle untouched
    EXPECT_EQ(page[36 * 320 + 36], 6);
}

// A sprite at (310,190) would reach (335,215), so just its first 10 columns and 10 rows are on the
// screen. Cutting it there counts as success, whereas a negative corner or a buffer without a
// block is a bad argument.
TEST_F(ImageFileTest, DrawingIsCutAtTheRightAndBottomEdgesAndRefusesNegativeCorners) {
    std::vector<uint8_t> pixels(26 * 26, 12);
    BlockBuffer sprite = formats::make_sprite_buffer();
    formats::set_block_pixels(sprite, 26, 26, pixels);
    ASSERT_EQ(formats::draw_block(310, 190, sprite), platform::gx_success);
    const uint8_t* page = platform::page_pixels(0);
    // The last pixel of the screen is drawn, and the row above the sprite keeps its 0.
    EXPECT_EQ(page[199 * 320 + 319], 12);
    EXPECT_EQ(page[190 * 320 + 310], 12);
    EXPECT_EQ(page[189 * 320 + 310], 0);
    EXPECT_EQ(formats::draw_block(-1, 0, sprite), platform::gx_bad_argument);
    EXPECT_EQ(formats::draw_block(0, -1, sprite), platform::gx_bad_argument);
    EXPECT_EQ(formats::draw_block(0, 0, BlockBuffer{}), platform::gx_bad_argument);
}

// The two refusals are told apart by status: a corner outside 0 to 319 or 0 to 199 is off screen,
// while swapped corners or a block too big for the buffer are bad arguments. The whole screen lies
// within bounds but needs 32004 bytes, so it falls into the second group.
TEST_F(ImageFileTest, CaptureRefusesRectanglesOffTheScreenOrTooBigForTheBuffer) {
    BlockBuffer sprite = formats::make_sprite_buffer();
    const std::vector<uint8_t> untouched = sprite.bytes;
    struct Case {
        int16_t x1, y1, x2, y2, status;
    } cases[] = {{-1, 0, 24, 25, platform::gx_off_screen}, {0, 0, 320, 25, platform::gx_off_screen},
                 {0, 190, 25, 200, platform::gx_off_screen}, {30, 0, 5, 25, platform::gx_bad_argument},
                 {0, 0, 319, 199, platform::gx_bad_argument}};
    for (const Case& c : cases) {
        EXPECT_EQ(formats::capture_block(c.x1, c.y1, c.x2, c.y2, sprite), c.status)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        // A refused capture must not have written even the width and height.
        EXPECT_EQ(sprite.bytes, untouched);
    }
    // The largest block a sprite buffer takes: 842 bytes hold 52 rows of 26.
    EXPECT_EQ(formats::capture_block(0, 0, 25, 51, sprite), platform::gx_success);
    // One row more needs 4 + 53 * 16 = 852 bytes, ten over the buffer, where 52 rows need 836.
    EXPECT_EQ(formats::capture_block(0, 0, 25, 52, sprite), platform::gx_bad_argument);
}

TEST_F(ImageFileTest, CaptureReadsTheShownPage) {
    platform::set_draw_page(1);
    platform::put_pixel(40, 40, 7);  // page 1, not shown
    // The draw page has to go back to 0 before the next pixel, or colour 4 would replace the 7 on
    // page 1.
    platform::set_draw_page(0);
    platform::put_pixel(40, 40, 4);  // page 0, shown
    BlockBuffer sprite = formats::make_sprite_buffer();
    ASSERT_EQ(formats::capture_block(35, 35, 60, 60, sprite), platform::gx_success);
    // Screen pixel (40,40) is 5 right and 5 down from the corner (35,35), so it is entry 5 * 26 +
    // 5 = 135 of the row-by-row pixel list.
    EXPECT_EQ(formats::block_pixels(sprite)[5 * 26 + 5], 4);
}

// A valid sprite file's bytes with one colour per pixel row, to damage in the refusal cases.
std::vector<uint8_t> sample_sprite_file() {
    std::vector<uint8_t> pixels(26 * 26);
    // Rows 0 to 15 take colours 0 to 15 and row 16 starts again at 0, which makes a shift by a row
    // visible in comparisons.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i / 26 % 16);
    BlockBuffer sprite = formats::make_sprite_buffer();
    formats::set_block_pixels(sprite, 26, 26, pixels);
    return formats::image_file_bytes(sprite, 420);
}

// Builds a valid file for a block of any positive size, filled with colour 3. The length field has
// 16 bits, which is enough for the sizes used here: the largest, 320 x 200, needs 32004.
std::vector<uint8_t> image_file_of(int16_t width, int16_t height) {
    BlockBuffer block = formats::make_block_buffer(width, height);
    formats::set_block_pixels(block, width, height, std::vector<uint8_t>(size_t(width) * height, 3));
    return formats::image_file_bytes(block, static_cast<uint16_t>(formats::image_block_size(width, height)));
}

// One file to be refused: kind says whether the reader demands a 26 x 26 sprite or takes any
// block, and reason_part is text that the message must contain, so the right check has to be the
// one that fired.
struct Refusal {
    const char* what;
    std::vector<uint8_t> file;
    formats::ImageKind kind;
    int16_t code;
    const char* reason_part;
};

// The codes separate two kinds of trouble: 62 when the data ends too early, 54 when what is there
// is not a usable image. The text "hello" is shorter than a header yet gives 54, so the first byte
// is judged before the length; an empty file has no first byte and gives 62.
std::vector<Refusal> refusals() {
    std::vector<uint8_t> not_marked = sample_sprite_file();
    not_marked[0] = 0xFC;
    std::vector<uint8_t> cut_short = sample_sprite_file();
    // The length field still says 420, but after the 7 header bytes just 293 are left.
    cut_short.resize(300);
    std::vector<uint8_t> long_length = sample_sprite_file();
    long_length[5] = 0x4B;  // 843: one byte more than the sprite buffer
    long_length[6] = 0x03;
    // The file is extended to hold all 843 bytes, otherwise it would be refused for being too
    // short and the buffer limit would go untested.
    long_length.resize(7 + 843, 0);
    std::vector<uint8_t> big_block = sample_sprite_file();
    // Offset 9 is the low byte of the height. With 64 rows the block would need 4 + 64 * 16 = 1028
    // bytes.
    big_block[9] = 0x40;  // claims 26 x 64, more rows than its 420 bytes hold
    std::vector<uint8_t> no_width = sample_sprite_file();
    no_width[7] = 0;
    // The length field says 2, so the data ends after the width and there is no height to read.
    std::vector<uint8_t> tiny_length = {0xFD, 0, 0, 0, 0, 2, 0, 26, 0};
    return {
        {"first byte not 0xFD", not_marked, formats::ImageKind::any, 54, "0xFD"},
        {"plain text", {'h', 'e', 'l', 'l', 'o'}, formats::ImageKind::any, 54, "0xFD"},
        {"empty file", {}, formats::ImageKind::any, 62, "header"},
        {"header cut short", {0xFD, 0, 0, 0, 0, 0xA4}, formats::ImageKind::any, 62, "header"},
        {"shorter than its length field", cut_short, formats::ImageKind::sprite, 62, "length field"},
        {"the screen file as a sprite", image_file_of(320, 200), formats::ImageKind::sprite, 54, "842-byte buffer"},
        {"length field over the buffer", long_length, formats::ImageKind::any, 54, "842-byte buffer"},
        {"block larger than its data", big_block, formats::ImageKind::any, 54, "26 x 64"},
        {"no width", no_width, formats::ImageKind::any, 54, "no image block"},
        {"data too short for a block header", tiny_length, formats::ImageKind::any, 54, "no image block"},
        {"a 10 x 10 block as a sprite", image_file_of(10, 10), formats::ImageKind::sprite, 54, "26 x 26"},
        {"a 26 x 25 block as a sprite", image_file_of(26, 25), formats::ImageKind::sprite, 54, "26 x 26"},
    };
}

TEST_F(ImageFileTest, RefusalsCarryTheirCodeAndLeaveTheBufferAlone) {
    for (const Refusal& r : refusals()) {
        SCOPED_TRACE(r.what);
        BlockBuffer sprite = formats::make_sprite_buffer();
        // A filler that is neither 0 nor a likely result makes any partial write to the buffer
        // visible.
        std::fill(sprite.bytes.begin(), sprite.bytes.end(), uint8_t{0x5A});
        const std::vector<uint8_t> before = sprite.bytes;
        // In memory, and from a file on disk.
        formats::FileStatus status = formats::read_image_bytes("BAD.EBL", r.file, sprite, r.kind);
        EXPECT_EQ(status.code, r.code);
        EXPECT_NE(status.reason.find("BAD.EBL"), std::string::npos) << status.reason;
        EXPECT_NE(status.reason.find(r.reason_part), std::string::npos) << status.reason;
        write_bytes("bad.ebl", r.file);
        status = formats::read_image_file("BAD.EBL", sprite, r.kind);
        EXPECT_EQ(status.code, r.code) << status.reason;
        EXPECT_EQ(sprite.bytes, before);
    }
}

TEST_F(ImageFileTest, BlocksLargerThanTheScreenAreRefusedThoughTheyFitTheBuffer) {
    // These blocks need 16004, 168 and 808 bytes, far below the 64010 of a screen buffer, so the
    // size of the screen is the one limit they break. The last two exceed it by a single column
    // and a single row.
    for (auto [width, height] : {std::pair<int16_t, int16_t>{32000, 1}, {321, 1}, {1, 201}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        BlockBuffer screen = formats::make_screen_buffer();
        const formats::FileStatus status = formats::read_image_bytes("temp.ebl", image_file_of(width, height), screen);
        EXPECT_EQ(status.code, formats::error_not_image_file);
        EXPECT_NE(status.reason.find("larger than the 320 x 200 screen"), std::string::npos) << status.reason;
    }
}

TEST_F(ImageFileTest, TheSameBlocksAreAcceptedWhereTheyFit) {
    // What a sprite buffer refuses, a block of the right size fits in a bigger buffer.
    BlockBuffer screen = formats::make_screen_buffer();
    EXPECT_TRUE(formats::read_image_bytes("temp.ebl", image_file_of(320, 200), screen).ok());
    EXPECT_EQ(formats::block_width(screen), 320);
    BlockBuffer small = formats::make_sprite_buffer();
    EXPECT_TRUE(formats::read_image_bytes("x.ebl", image_file_of(10, 10), small).ok());
    EXPECT_EQ(formats::block_height(small), 10);
    // Bytes after the data are not part of the file's block and are ignored.
    std::vector<uint8_t> trailing = sample_sprite_file();
    trailing.push_back(0x1A);
    EXPECT_TRUE(formats::read_image_bytes("x.ebl", trailing, small, formats::ImageKind::sprite).ok());
    // A length field of exactly the 842 bytes a sprite buffer holds still fits (843 is refused above).
    std::vector<uint8_t> whole_buffer = sample_sprite_file();
    whole_buffer[5] = 0x4A;
    whole_buffer[6] = 0x03;
    // The sample ends at 427 bytes, so everything from there to the new end at 849 becomes 0x77.
    whole_buffer.resize(7 + 842, 0x77);
    BlockBuffer sprite = formats::make_sprite_buffer();
    ASSERT_TRUE(formats::read_image_bytes("x.ebl", whole_buffer, sprite, formats::ImageKind::sprite).ok());
    BlockBuffer expected = formats::make_sprite_buffer();
    ASSERT_TRUE(formats::read_image_bytes("x.ebl", sample_sprite_file(), expected).ok());
    EXPECT_EQ(formats::block_pixels(sprite), formats::block_pixels(expected));
    // The last byte arriving shows that the full length given in the header is loaded, not just
    // the 420 bytes that 26 x 26 pixels need.
    EXPECT_EQ(sprite.bytes.back(), 0x77);
}

TEST_F(ImageFileTest, SegmentAndOffsetFieldsAreIgnored) {
    std::vector<uint8_t> file = sample_sprite_file();
    BlockBuffer plain = formats::make_sprite_buffer();
    ASSERT_TRUE(formats::read_image_bytes("a.ebl", file, plain).ok());
    // Bytes 1 to 4 lie between the marker and the length. Changing them must leave the whole
    // loaded buffer the same.
    file[1] = 0x00, file[2] = 0xA0, file[3] = 0x34, file[4] = 0x12;
    BlockBuffer other = formats::make_sprite_buffer();
    ASSERT_TRUE(formats::read_image_bytes("a.ebl", file, other).ok());
    EXPECT_EQ(plain.bytes, other.bytes);
}

// A missing file gives 53 with its name in the reason. A name with a directory part, a backslash
// or no characters gives 64 for reading and writing alike, so no path can lead out of the current
// directory.
TEST_F(ImageFileTest, MissingFilesAndNamesThatAreNotPlain) {
    BlockBuffer sprite = formats::make_sprite_buffer();
    formats::FileStatus status = formats::read_sprite_file("GONE.EBL", sprite);
    EXPECT_EQ(status.code, 53);
    EXPECT_NE(status.reason.find("GONE.EBL"), std::string::npos);
    for (const char* name : {"../x.ebl", "sub/x.ebl", "a\\b.ebl", ""}) {
        EXPECT_EQ(formats::read_sprite_file(name, sprite).code, 64) << name;
        EXPECT_EQ(formats::write_image_file(name, sprite, 420).code, 64) << name;
    }
}

// The old file has coloured rows and the new sprite is black, so the contents tell which of the
// two is on disk after each write.
TEST_F(ImageFileTest, AFailedWriteReportsDiskFullAndKeepsTheOldFile) {
    const std::vector<uint8_t> old = sample_sprite_file();
    write_bytes("Keep.EBL", old);
    BlockBuffer sprite = formats::make_sprite_buffer();  // all black
    platform::machine.settings.disk_full = true;
    const formats::FileStatus status = formats::write_image_file("KEEP.EBL", sprite, 420);
    EXPECT_EQ(status.code, 61);
    EXPECT_EQ(file_bytes("Keep.EBL"), old);
    platform::machine.settings.disk_full = false;
    ASSERT_TRUE(formats::write_image_file("KEEP.EBL", sprite, 420).ok());
    // The existing file's name is kept and its contents replaced.
    EXPECT_EQ(file_bytes("Keep.EBL"), formats::image_file_bytes(sprite, 420));
    // A second file under the capital name, or a working file left by the failed write, would
    // raise this count.
    const auto entries = std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

// A size of 843 would read one byte past the buffer. The refusal has to come before the file is
// created.
TEST_F(ImageFileTest, WritingMoreThanTheBufferHoldsIsRefused) {
    BlockBuffer sprite = formats::make_sprite_buffer();
    EXPECT_EQ(formats::write_image_file("x.ebl", sprite, 843).code, 54);
    EXPECT_FALSE(std::filesystem::exists("x.ebl"));
}

}  // namespace
