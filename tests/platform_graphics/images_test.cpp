// Tests of the kit's image buffers: sizes, creation limits, get and put with the four raster ops,
// cutting at the page edges, and descriptors that hold no buffer.
#include <vector>

#include "graphics_fixture.h"

using namespace platform;
using namespace zeb_test;

namespace {

// Checks image buffers by filling pages with known patterns, copying rectangles into buffers and
// back, and comparing the resulting pixels and status codes with values worked out here. A buffer
// is reached through an ImageBuffer descriptor: create_buffer fills it, get_image and put_image
// use it, and destroy_buffer ends it. The pages and settings live in the shared platform::machine,
// which the fixture resets before each of its tests. Tests that loop over cases reset it again, so
// one case cannot affect the next.
TEST(ImageBuffers, SizeIsFourPlanesOfWholeBytesARow) {
    struct Case {
        int16_t width, height;
        int32_t bytes;
    };
    // A row is rounded up to whole bytes in each of four planes. 26 pixels need 4 bytes, so 4 * 4
    // * 26 = 416; going from 8 to 9 pixels doubles a one-row image from 4 to 8.
    for (Case c : {Case{26, 26, 416}, Case{320, 20, 3200}, Case{1, 1, 4}, Case{8, 1, 4}, Case{9, 1, 8},
                   Case{320, 200, 32000}, Case{7, 3, 12}}) {
        EXPECT_EQ(buffer_size(2, c.width, c.height), c.bytes) << c.width << "x" << c.height;
    }
    // Errors come back in the same return value as sizes, so only the sign is checked.
    EXPECT_LT(buffer_size(1, 26, 26), 0);
    EXPECT_LT(buffer_size(2, 0, 26), 0);
    EXPECT_LT(buffer_size(2, 26, -1), 0);
}

TEST_F(GraphicsTest, DescriptorsThatHoldNoBufferAreRejectedHarmlessly) {
    ImageBuffer never_filled;
    EXPECT_EQ(destroy_buffer(never_filled), gx_bad_buffer);
    EXPECT_EQ(put_image(never_filled, 0, 0, 0, 0), gx_bad_buffer);
    EXPECT_EQ(get_image(never_filled, 0, 0, 1, 1, 0), gx_bad_buffer);

    ImageBuffer first;
    ASSERT_EQ(create_buffer(0, first, 2, 4, 4), gx_success);
    EXPECT_EQ(create_buffer(0, first, 2, 4, 4), gx_bad_buffer);  // already holds one
    // Destroying through `first` cannot alter this copy, so the kit itself has to recognise that
    // the copy's buffer is gone.
    ImageBuffer stale = first;
    EXPECT_EQ(destroy_buffer(first), gx_success);
    EXPECT_EQ(destroy_buffer(first), gx_bad_buffer);
    // A later buffer in the freed place is not reached through the old descriptor.
    ImageBuffer second;
    ASSERT_EQ(create_buffer(0, second, 2, 4, 4), gx_success);
    EXPECT_EQ(destroy_buffer(stale), gx_bad_buffer);
    // Drawing from `second` still works, which shows that the refused destroy did not free it.
    EXPECT_EQ(put_image(second, 0, 0, 0, 0), gx_success);
    EXPECT_EQ(destroy_buffer(second), gx_success);
}

TEST_F(GraphicsTest, BufferLimitsAndExpandedMemory) {
    struct Case {
        int limit;
        bool no_ems;
        int16_t kind;
        int created;      // creations that succeed out of 20
        int16_t refusal;  // the status of the others
    };
    // A limit of -1 sets no bound and 0 refuses the first creation. The limit holds for both kinds
    // of memory, while no_ems refuses only kind 1, expanded memory.
    const Case cases[] = {
        {-1, false, 0, 20, gx_success}, {0, false, 0, 0, gx_no_memory}, {13, false, 0, 13, gx_no_memory},
        {3, false, 1, 3, gx_no_memory}, {-1, true, 1, 0, gx_no_ems},    {-1, true, 0, 20, gx_success},
    };
    for (const Case& c : cases) {
        // Has to come before the settings below, since it replaces the whole settings record. It
        // also gives each case a new count of creations.
        fresh_graphics();
        machine.settings.buffer_limit = c.limit;
        machine.settings.no_ems = c.no_ems;
        std::vector<ImageBuffer> buffers(20);
        int created = 0;
        // Carries on after the first refusal, so with a limit of 13 the remaining 7 attempts must
        // be refused as well.
        for (ImageBuffer& b : buffers) {
            int16_t status = create_buffer(c.kind, b, 2, 26, 26);
            if (status == gx_success)
                ++created;
            else
                EXPECT_EQ(status, c.refusal) << "limit " << c.limit;
        }
        EXPECT_EQ(created, c.created) << "limit " << c.limit << " kind " << c.kind;
        // The limit counts creations: freeing one does not make room for another.
        if (c.limit >= 0 && created > 0) {
            EXPECT_EQ(destroy_buffer(buffers[0]), gx_success);
            EXPECT_EQ(create_buffer(c.kind, buffers[0], 2, 26, 26), gx_no_memory);
        }
        // Some descriptors may hold no buffer here; destroying those just returns an error status,
        // which is ignored.
        for (ImageBuffer& b : buffers) destroy_buffer(b);
    }
}

// Full-screen buffers of 32000 bytes each are created until one is refused. Forty would take
// 1,280,000 bytes, well beyond the 640K of conventional memory.
TEST_F(GraphicsTest, ConventionalMemoryRunsShortAndComesBack) {
    std::vector<ImageBuffer> screens(40);
    size_t made = 0;
    while (made < screens.size() && create_buffer(0, screens[made], 2, 320, 200) == gx_success) ++made;
    // Must be an ASSERT: it proves that a creation was refused, and that screens[made] below is a
    // valid, still empty descriptor.
    ASSERT_LT(made, screens.size());
    EXPECT_GT(made, 1u);
    EXPECT_EQ(create_buffer(0, screens[made], 2, 320, 200), gx_no_memory);
    ImageBuffer small;
    EXPECT_EQ(create_buffer(1, small, 2, 320, 200), gx_success);  // expanded memory is apart
    // Unlike the creation limit, real memory is given back, so one freed screen makes room for
    // another.
    EXPECT_EQ(destroy_buffer(screens[0]), gx_success);
    EXPECT_EQ(create_buffer(0, screens[0], 2, 320, 200), gx_success);
    EXPECT_EQ(create_buffer(2, screens[made], 2, 8, 8), gx_bad_argument);
    EXPECT_EQ(create_buffer(0, screens[made], 1, 8, 8), gx_bad_display);
}

// Neighbours in a row differ by 5 modulo 16, so an image shifted by one pixel shows up. Colour 0
// also occurs, for example at (3, 0), where 16 & 15 is 0.
uint8_t picture_at(int x, int y) { return uint8_t((x * 5 + y * 3 + 1) & 15); }
uint8_t ground_at(int x, int y) { return uint8_t((x + 2 * y) & 15); }

TEST_F(GraphicsTest, GetAndPutRoundTripWithTheFourRasterOps) {
    // What each op leaves from page pixel p and image pixel i.
    auto combine = [](int16_t op, uint8_t p, uint8_t i) {
        switch (op) {
        case 0: return i;
        case 1: return uint8_t(p & i);
        case 2: return uint8_t(p | i);
        default: return uint8_t(p ^ i);
        }
    };
    for (int16_t op : {0, 1, 2, 3}) {
        fresh_graphics();
        fill_page_with(2, picture_at);
        fill_page_with(3, ground_at);
        ImageBuffer image;
        ASSERT_EQ(create_buffer(0, image, 2, 26, 26), gx_success);
        // Both corners are included, so 40 to 65 and 30 to 55 make exactly 26 by 26.
        ASSERT_EQ(get_image(image, 40, 30, 65, 55, 2), gx_success);
        set_clipping(1);  // image operations ignore the clip window
        ASSERT_EQ(put_image(image, op, 100, 120, 3), gx_success);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 320; ++x) {
                bool covered = x >= 100 && x < 126 && y >= 120 && y < 146;
                // Page position (100, 120) shows source pixel (40, 30), hence the 60 and 90. There
                // the ground is 4 and the picture 3, so copy gives 3, AND 0, OR 7 and XOR 7.
                // Pixels outside the rectangle must keep the ground.
                uint8_t want = covered ? combine(op, ground_at(x, y), picture_at(x - 60, y - 90)) : ground_at(x, y);
                if (pixel(x, y, 3) != want) {
                    ADD_FAILURE() << "op " << op << " at " << x << "," << y;
                    // Leaves both loops at the first wrong pixel, so an op reports one failure
                    // instead of thousands, and the buffer is still destroyed.
                    goto next;
                }
            }
    next:
        destroy_buffer(image);
    }
}

// A ship: its mask (0 under the picture, 15 elsewhere) with AND, then its picture with XOR.
TEST_F(GraphicsTest, MaskAndPictureDrawAShipOverTheBackground) {
    fill_page_with(1, ground_at);
    clear_page(0, 4);
    set_color(13);
    set_draw_page(4);
    draw_ellipse(12, 12, 10, 8, 1);  // the picture: an outline, colour 0 around and inside it
    clear_page(15, 5);
    set_draw_page(5);
    set_color(0);
    // Must be the same ellipse as in the picture: a mask pixel out of place would leave a black
    // dot or mix the ship's colour with the ground.
    draw_ellipse(12, 12, 10, 8, 1);
    ImageBuffer picture, mask;
    ASSERT_EQ(create_buffer(0, picture, 2, 26, 26), gx_success);
    ASSERT_EQ(create_buffer(0, mask, 2, 26, 26), gx_success);
    get_image(picture, 0, 0, 25, 25, 4);
    get_image(mask, 0, 0, 25, 25, 5);
    // AND goes first. Under the outline it leaves 0, and XOR then gives 0 ^ 13 = 13; elsewhere a
    // ground of 6 stays 6 & 15 = 6, then 6 ^ 0 = 6. In the reverse order the mask would wipe out
    // the outline just drawn.
    put_image(mask, 1, 70, 80, 1);
    put_image(picture, 3, 70, 80, 1);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 26; ++x) {
            int ship = pixel(x, y, 4);
            EXPECT_EQ(pixel(70 + x, 80 + y, 1), ship ? ship : ground_at(70 + x, 80 + y)) << x << "," << y;
        }
}

TEST_F(GraphicsTest, PutImageIsCutAtTheRightAndBottomEdgesAndNeedsAPositiveCorner) {
    struct Case {
        int16_t x, y;
        int16_t status;
        int width, height;  // what lands on the page
    };
    // At 310, 190 only 320 - 310 = 10 columns and 200 - 190 = 10 rows remain. A corner past the
    // right or bottom edge succeeds and draws nothing, but a negative one is an error. With 32767,
    // adding the width of 26 would overflow 16 bits.
    const Case cases[] = {{0, 0, gx_success, 26, 26},     {310, 190, gx_success, 10, 10}, {294, 174, gx_success, 26, 26},
                          {319, 0, gx_success, 1, 26},    {320, 10, gx_success, 0, 0},    {10, 200, gx_success, 0, 0},
                          {-1, 10, gx_bad_argument, 0, 0}, {10, -1, gx_bad_argument, 0, 0},
                          {32767, 0, gx_success, 0, 0},   {0, 32767, gx_success, 0, 0}};
    for (const Case& c : cases) {
        fresh_graphics();
        fill_page_with(2, picture_at);
        ImageBuffer image;
        ASSERT_EQ(create_buffer(0, image, 2, 26, 26), gx_success);
        get_image(image, 0, 0, 25, 25, 2);
        EXPECT_EQ(put_image(image, 0, c.x, c.y, 0), c.status) << c.x << "," << c.y;
        std::set<Pixel> lit = lit_pixels(0);
        // Counts only pixels that are not 0, because lit_pixels cannot see a drawn pixel of colour
        // 0.
        size_t expected = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (picture_at(x, y) != 0) {
                    ++expected;
                    EXPECT_EQ(pixel(c.x + x, c.y + y), picture_at(x, y));
                }
        EXPECT_EQ(lit.size(), expected) << c.x << "," << c.y;  // nothing wrapped to another row
        EXPECT_EQ(put_image(image, 4, 0, 0, 0), gx_bad_argument);
        EXPECT_EQ(put_image(image, 0, 0, 0, 8), gx_bad_page);
        destroy_buffer(image);
    }
}

TEST_F(GraphicsTest, GetImageTakesARectangleOnTheScreenThatFitsTheBuffer) {
    fill_page_with(1, picture_at);
    ImageBuffer image;
    ASSERT_EQ(create_buffer(0, image, 2, 10, 6), gx_success);
    // Column 320 is one past the edge. A rectangle leaving the screen is refused whole, whereas
    // put_image cuts its image.
    EXPECT_EQ(get_image(image, 300, 190, 320, 199, 1), gx_off_screen);
    EXPECT_EQ(get_image(image, -1, 0, 5, 5, 1), gx_off_screen);
    EXPECT_EQ(get_image(image, 0, 0, 10, 5, 1), gx_bad_argument);  // 11 wide
    EXPECT_EQ(get_image(image, 0, 0, 9, 6, 1), gx_bad_argument);   // 7 high
    EXPECT_EQ(get_image(image, 0, 0, 9, 5, 8), gx_bad_page);
    // Corners in any order; a smaller rectangle fills the buffer's top-left corner.
    EXPECT_EQ(get_image(image, 319, 199, 310, 194, 1), gx_success);
    // Takes 4 by 3 pixels over the full 10 by 6 fetched just before. The rest must survive, so
    // buffer pixel (4, 0) still holds page pixel (314, 194).
    EXPECT_EQ(get_image(image, 3, 2, 0, 0, 1), gx_success);
    int16_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(buffer_pixels(image, width, height, pixels));
    ASSERT_EQ(width, 10);
    ASSERT_EQ(height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            uint8_t want = x < 4 && y < 3 ? picture_at(x, y) : picture_at(310 + x, 194 + y);
            EXPECT_EQ(pixels[size_t(y * 10 + x)], want) << x << "," << y;
        }
    // The pixels can be set from outside, keeping the low four bits, and then drawn.
    std::vector<uint8_t> replacement(60, 0x27);
    EXPECT_TRUE(set_buffer_pixels(image, replacement));
    // A vector one pixel short is refused and changes nothing: the image drawn next shows 7, not
    // 1.
    EXPECT_FALSE(set_buffer_pixels(image, std::vector<uint8_t>(59, 1)));
    put_image(image, 0, 0, 0, 0);
    // The image's last pixel, and below it the first column to its right, which must still be
    // blank.
    EXPECT_EQ(pixel(9, 5), 7);
    EXPECT_EQ(pixel(10, 5), 0);
    ImageBuffer none;
    EXPECT_FALSE(buffer_pixels(none, width, height, pixels));
    EXPECT_FALSE(set_buffer_pixels(none, replacement));
}

}  // namespace
