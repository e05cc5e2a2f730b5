// Tests of the kit's text: the fonts against the console font files, justification, the 127-character
// cut and the current x, transparent and opaque glyphs, and the console's glyphs.
#include <zlib.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "graphics_fixture.h"
#include "platform/harness/harness.h"

using namespace platform;
using namespace zeb_test;

namespace {

// The glyph rows of a PSF1 font file as the console uses it (the three fonts are PSF1, 256 glyphs).
std::vector<uint8_t> psf_glyphs(const std::string& path, int height) {
    std::vector<uint8_t> data;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return data;
    uint8_t chunk[4096];
    int got;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + got);
    gzclose(file);
    if (data.size() < 4 + size_t(256 * height) || data[0] != 0x36 || data[1] != 0x04 || data[3] != height) return {};
    return std::vector<uint8_t>(data.begin() + 4, data.begin() + 4 + 256 * height);
}

TEST(Fonts, GlyphsAreTheConsoleFontsOfCodePage437) {
    struct Case {
        int height;
        const char* file;
    };
    for (Case c : {Case{8, "cp865-8x8"}, Case{14, "cp865-8x14"}, Case{16, "cp865-8x16"}}) {
        std::vector<uint8_t> source = psf_glyphs(std::string("/usr/share/consolefonts/") + c.file + ".psf.gz", c.height);
        ASSERT_EQ(source.size(), size_t(256 * c.height)) << c.file;
        for (int ch : {int('A'), int('g'), int('0'), int('#'), 0x01, 0x80, 0xb3, 0xc9, 0xdb, 0xe1, 0xfe})
            for (int row = 0; row < c.height; ++row)
                EXPECT_EQ(font_glyph(c.height, uint8_t(ch))[row], source[size_t(ch * c.height + row)])
                    << c.file << " char " << ch << " row " << row;
        // Whatever the file: the blank is empty and the full block is solid in every row.
        for (int row = 0; row < c.height; ++row) {
            EXPECT_EQ(font_glyph(c.height, ' ')[row], 0) << c.file;
            EXPECT_EQ(font_glyph(c.height, 0xdb)[row], 0xff) << c.file;
        }
    }
    // 'A' of the 8 x 8 font: a peak at the top, a bar across, open at the bottom row.
    const uint8_t* a = font_glyph(8, 'A');
    EXPECT_EQ(a[7], 0);
    EXPECT_NE(a[0], 0);
    EXPECT_EQ(a[3], 0xfe);
}

// One glyph of our own drawings (tools/fontgen/cp437_glyphs.txt), as the build puts it in the fonts.
struct DrawnGlyph {
    int byte = 0;
    uint32_t code_point = 0;
    int height = 0;
    std::vector<std::string> rows;
};

std::vector<DrawnGlyph> drawn_glyphs() {
    std::ifstream in(std::string(ZEB_SOURCE_DIR) + "/tools/fontgen/cp437_glyphs.txt");
    std::vector<DrawnGlyph> glyphs;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        DrawnGlyph g;
        unsigned byte = 0, code_point = 0;
        if (std::sscanf(line.c_str(), "%2x U+%4x 8x%d", &byte, &code_point, &g.height) != 3) break;
        g.byte = int(byte);
        g.code_point = code_point;
        for (int row = 0; row < g.height && std::getline(in, line); ++row) g.rows.push_back(line);
        glyphs.push_back(g);
    }
    return glyphs;
}

// The console fonts are code page 865: where code page 437 has the cent sign, the yen sign and the
// right guillemet they hold other letters. The kit draws what the text snapshots show for those
// bytes, in all three fonts.
TEST_F(GraphicsTest, BytesCodePage865DrawOtherwiseShowTheCodePage437Glyphs) {
    const std::vector<DrawnGlyph> glyphs = drawn_glyphs();
    std::map<int, std::set<int>> heights_of_byte;
    for (const DrawnGlyph& g : glyphs) {
        SCOPED_TRACE("byte " + std::to_string(g.byte) + " 8x" + std::to_string(g.height));
        heights_of_byte[g.byte].insert(g.height);
        EXPECT_EQ(cp437_code_point(uint8_t(g.byte)), g.code_point) << "the snapshots show another character";
        EXPECT_EQ(cp437_byte(g.code_point), g.byte);
        ASSERT_EQ(g.rows.size(), size_t(g.height));

        fresh_graphics();
        select_font(g.height == 8 ? 3 : g.height == 14 ? 2 : 6, 0);
        set_back_color(1);
        set_color(14);
        move_to(100, 50);
        draw_text(std::string(1, char(g.byte)));
        int set = 0;
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool lit = g.rows[size_t(y)][size_t(x)] == 'X';
                set += lit;
                EXPECT_EQ(pixel(100 + x, 50 + y), lit ? 14 : 1) << x << "," << y;
            }
        EXPECT_GT(set, 12) << "hardly a glyph";
    }
    const std::set<int> all_sizes = {8, 14, 16};
    EXPECT_EQ(heights_of_byte, (std::map<int, std::set<int>>{{0x9b, all_sizes}, {0x9d, all_sizes}, {0xaf, all_sizes}}));
    EXPECT_EQ(utf8_of_cp437(reinterpret_cast<const uint8_t*>("\x9b\x9d\xaf"), 3), "\u00a2\u00a5\u00bb");
}

// With an opaque font every pixel of the text box is painted, so the lit pixels are the box.
TEST_F(GraphicsTest, JustificationPlacesTheTextBoxAgainstThePosition) {
    struct Case {
        int16_t horizontal, vertical, font;
        int length;
        int16_t x, y;
        int left, top, height, next_x;
    };
    const Case cases[] = {
        {1, 1, 3, 3, 40, 50, 40, 50, 8, 64},
        {2, 1, 3, 10, 160, 50, 120, 50, 8, 200},  // ten characters centred on 160 start at 120
        {2, 1, 3, 5, 160, 50, 140, 50, 8, 180},
        {4, 1, 3, 4, 100, 50, 69, 50, 8, 101},    // the last column on x
        {1, 2, 3, 2, 40, 50, 40, 46, 8, 56},
        {1, 4, 3, 2, 40, 50, 40, 43, 8, 56},      // the last row on y
        {2, 2, 2, 6, 160, 100, 136, 93, 14, 184},
        {1, 4, 2, 1, 10, 100, 10, 87, 14, 18},
        {2, 2, 6, 7, 161, 100, 133, 92, 16, 189},
        {4, 4, 6, 3, 319, 199, 296, 184, 16, 320},
    };
    for (const Case& c : cases) {
        fresh_graphics();
        ASSERT_EQ(set_text_justify(c.horizontal, c.vertical), gx_success);
        select_font(c.font, 0);
        set_back_color(1);
        set_color(15);
        move_to(c.x, c.y);
        draw_text(std::string(size_t(c.length), 'H'));
        Bounds b = bounds_of(lit_pixels());
        std::string what = "justify " + std::to_string(c.horizontal) + "," + std::to_string(c.vertical) + " font " +
                           std::to_string(c.font);
        EXPECT_EQ(b.left, c.left) << what;
        EXPECT_EQ(b.right, c.left + 8 * c.length - 1) << what;
        EXPECT_EQ(b.top, c.top) << what;
        EXPECT_EQ(b.bottom, c.top + c.height - 1) << what;
        EXPECT_EQ(lit_pixels().size(), size_t(8 * c.length * c.height)) << what;
        // The current x is just right of the text, y unchanged: a second text continues the line.
        set_text_justify(1, 1);
        select_font(3, 0);
        set_back_color(4);
        draw_text("\xdb");
        int start_x = c.next_x, start_y = c.y;
        if (start_x < 320) {
            EXPECT_EQ(pixel(start_x, start_y), 15) << what;
            EXPECT_NE(pixel(start_x - 1, start_y), 15) << what;
        }
    }
    EXPECT_EQ(set_text_justify(3, 1), gx_bad_argument);
    EXPECT_EQ(set_text_justify(1, 0), gx_bad_argument);
}

TEST_F(GraphicsTest, TextsOf128CharactersOrMoreAreCutTo127) {
    struct Case {
        size_t length;
        size_t drawn;
    };
    for (Case c : {Case{126, 126}, Case{127, 127}, Case{128, 127}, Case{200, 127}}) {
        fresh_graphics();
        // Right-justified on x = 319, the last drawn character ends at the screen's right edge; it
        // is a full block, the one after it a blank.
        std::string text(c.length, '.');
        text[c.drawn - 1] = '\xdb';
        if (c.drawn < c.length) text[c.drawn] = ' ';
        set_text_justify(4, 1);
        select_font(3, 1);
        move_to(319, 0);
        draw_text(text);
        for (int x = 312; x < 320; ++x) EXPECT_EQ(pixel(x, 0), 1) << c.length;
        // Left-justified, the current x moves 8 pixels for every drawn character.
        fresh_graphics();
        move_to(-1000, 0);
        draw_text(text);
        set_color(5);
        draw_text("\xdb");
        int next = -1000 + 8 * int(c.drawn);
        ASSERT_TRUE(next >= 1 && next < 320);
        EXPECT_EQ(pixel(next, 0), 5) << c.length;
        EXPECT_EQ(pixel(next - 1, 0), 1) << c.length;
    }
    // An empty text draws nothing and keeps the position.
    fresh_graphics();
    move_to(30, 30);
    draw_text("");
    EXPECT_TRUE(lit_pixels().empty());
    draw_text("\xdb");
    EXPECT_EQ(pixel(30, 30), 1);
    // Whatever the justification: the x does not creep on repeated empty texts.
    for (int16_t horizontal : {1, 2, 4}) {
        fresh_graphics();
        set_text_justify(horizontal, 1);
        move_to(30, 30);
        for (int i = 0; i < 3; ++i) draw_text("");
        EXPECT_TRUE(lit_pixels().empty()) << horizontal;
        set_text_justify(1, 1);
        draw_text("\xdb");
        EXPECT_EQ(bounds_of(lit_pixels()).left, 30) << horizontal;
    }
}

TEST_F(GraphicsTest, TransparentAndOpaqueGlyphsAndTheirFonts) {
    struct Case {
        int16_t font;
        int height;
    };
    for (Case c : {Case{2, 14}, Case{3, 8}, Case{6, 16}}) {
        for (int16_t transparent : {1, 0}) {
            fresh_graphics();
            clear_page(7, 0);
            set_color(12);
            set_back_color(3);
            ASSERT_EQ(select_font(c.font, transparent), gx_success);
            move_to(20, 30);
            draw_text("Ag");
            for (int i = 0; i < 2; ++i) {
                const uint8_t* glyph = font_glyph(c.height, uint8_t("Ag"[i]));
                for (int row = -1; row <= c.height; ++row)
                    for (int column = 0; column < 8; ++column) {
                        bool ink = row >= 0 && row < c.height && (glyph[row] & (0x80 >> column));
                        bool in_box = row >= 0 && row < c.height;
                        int want = ink ? 12 : (in_box && transparent == 0) ? 3 : 7;
                        EXPECT_EQ(pixel(20 + 8 * i + column, 30 + row), want)
                            << "font " << c.font << " transparent " << transparent << " row " << row;
                    }
            }
        }
    }
    EXPECT_EQ(select_font(1, 1), gx_bad_argument);
    EXPECT_EQ(select_font(4, 0), gx_bad_argument);
}

// Characters are the text's bytes as they are, the upper half of the code page included.
TEST_F(GraphicsTest, UpperHalfCharactersAreDrawnFromTheirOwnGlyphs) {
    move_to(0, 0);
    draw_text("\xc9\xcd\xbb");
    for (int i = 0; i < 3; ++i) {
        const uint8_t* glyph = font_glyph(8, uint8_t("\xc9\xcd\xbb"[i]));
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                EXPECT_EQ(pixel(8 * i + column, row), (glyph[row] & (0x80 >> column)) ? 1 : 0);
    }
}

TEST_F(GraphicsTest, ConsoleGlyphsAreOpaqueAndIgnoreTheDrawingState) {
    clear_page(9, 2);
    set_clipping(1);
    set_draw_op(3);
    machine.shown_page = 2;
    draw_console_glyph(2, 120, 88, 'L', 15, 0);
    draw_console_glyph(2, 316, 196, 0xdb, 14, 0);  // cut at the page's corner
    draw_console_glyph(9, 0, 0, 'L', 15, 0);       // no such page: nothing
    EXPECT_TRUE(machine.dirty);
    const uint8_t* glyph = font_glyph(8, 'L');
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(pixel(120 + column, 88 + row, 2), (glyph[row] & (0x80 >> column)) ? 15 : 0);
    EXPECT_EQ(pixel(319, 199, 2), 14);
    EXPECT_EQ(pixel(0, 0, 2), 9);
    EXPECT_EQ(pixel(119, 88, 2), 9);
}

}  // namespace
