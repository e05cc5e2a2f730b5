// Build-time converter: reads the gzipped PSF1/PSF2 console fonts (8 pixels wide) and writes a C++
// file with the 256-glyph tables of the kit's 8 x 8, 8 x 14 and 8 x 16 fonts. A glyph file of our
// own drawings replaces the glyphs in which the console fonts differ from code page 437.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Glyph ch occupies rows[ch * height] up to rows[ch * height + height - 1]; the highest bit of
// each byte is the leftmost pixel.
struct Font {
    int height = 0;
    std::vector<uint8_t> rows;  // 256 glyphs, one byte a row
};

// Appends to data without clearing it, so the caller passes an empty vector. gzread also passes
// through a file that is not gzipped, so a plain PSF file works too.
bool read_gzip(const std::string& path, std::vector<uint8_t>& data) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return false;
    uint8_t chunk[16384];
    int got = 0;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0) data.insert(data.end(), chunk, chunk + got);
    // gzread gives 0 at the end of the data and a negative count on an error; after an error, data
    // still holds what was read before it.
    bool ok = got == 0;
    gzclose(file);
    return ok;
}

// Each byte is widened before its shift, so a top byte of 0x80 or more never reaches the sign bit
// of an int. There is no bounds check: the caller makes sure that at + 3 lies inside d.
uint32_t le32(const std::vector<uint8_t>& d, size_t at) {
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 | uint32_t(d[at + 3]) << 24;
}

// The first 256 glyphs in font order: console-data's code page fonts are stored in code page order.
bool parse_psf(const std::vector<uint8_t>& d, Font& font, std::string& error) {
    size_t glyph_start = 0, glyph_bytes = 0, glyph_count = 0;
    int width = 8;
    // PSF1 has a four-byte header and stores no width, so width keeps its initial 8.
    if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
        glyph_count = (d[2] & 0x01) ? 512 : 256;
        glyph_bytes = d[3];
        font.height = d[3];
        glyph_start = 4;
    } else if (d.size() >= 32 && le32(d, 0) == 0x864ab572u) {
        // The glyph offset comes from the header, so a header longer than 32 bytes is skipped
        // correctly.
        glyph_start = le32(d, 8);
        glyph_count = le32(d, 16);
        glyph_bytes = le32(d, 20);
        font.height = int(le32(d, 24));
        width = int(le32(d, 28));
    } else {
        error = "not a PSF1 or PSF2 font";
        return false;
    }
    // Both tests are needed: PSF2 pads rows to whole bytes, so a font 5 pixels wide also has as
    // many bytes as rows.
    if (width != 8 || glyph_bytes != size_t(font.height)) {
        error = "glyphs are not 8 pixels wide";
        return false;
    }
    // An 8 x 16 PSF1 font needs at least 4 + 256 * 16 = 4100 bytes. Whatever follows the first 256
    // glyphs is ignored.
    if (glyph_count < 256 || d.size() < glyph_start + 256 * glyph_bytes) {
        error = "fewer than 256 glyphs";
        return false;
    }
    font.rows.assign(d.begin() + long(glyph_start), d.begin() + long(glyph_start + 256 * glyph_bytes));
    return true;
}

// The glyph file: "BYTE U+CODEPOINT 8xHEIGHT" (the byte in hex), then HEIGHT rows of eight pixels,
// X set and . clear; blank lines and lines starting with # between glyphs.
bool replace_glyphs(const std::string& path, std::vector<Font>& fonts, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the glyph file";
        return false;
    }
    std::string line;
    int line_number = 0;
    // Returns false so that a caller can set the message and leave in one statement.
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(line_number) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++line_number;
        if (line.empty() || line[0] == '#') continue;
        unsigned byte = 0, code_point = 0;
        int height = 0;
        char end = 0;
        // The final %c only matches trailing text, so a good heading converts exactly three fields
        // and "41 U+0041 8x16 " with its trailing blank is refused. %2x accepts a sign, and "-1"
        // would wrap to a huge value, which the range test stops.
        if (std::sscanf(line.c_str(), "%2x U+%4x 8x%d%c", &byte, &code_point, &height, &end) != 3 || byte > 255)
            return fail("not a glyph heading \"BYTE U+CODEPOINT 8xHEIGHT\"");
        // The height alone picks the font, and the byte alone picks the glyph; the code point only
        // has to be present.
        Font* font = nullptr;
        for (Font& f : fonts)
            if (f.height == height) font = &f;
        if (!font) return fail("no font is " + std::to_string(height) + " rows high");
        for (int row = 0; row < height; ++row) {
            // Counted before the read, so a glyph cut short by the end of the file is reported at
            // the line where its row was due.
            ++line_number;
            if (!std::getline(in, line) || line.size() != 8 || line.find_first_not_of(".X") != std::string::npos)
                return fail("a glyph row is eight pixels of X and .");
            uint8_t bits = 0;
            // The leftmost character sets 0x80, so "..XX...." becomes 0x30.
            for (int x = 0; x < 8; ++x)
                if (line[size_t(x)] == 'X') bits = uint8_t(bits | 0x80 >> x);
            // Row 3 of byte 0x41 in the 16-row font is at 65 * 16 + 3 = 1043. A later drawing of
            // the same glyph overwrites an earlier one.
            font->rows[size_t(int(byte) * height + row)] = bits;
        }
    }
    return true;
}

void write_table(std::FILE* out, const Font& font) {
    // A const at namespace scope is private to its source file by default; this extern declaration
    // ahead of the definition lets other files link to the table.
    std::fprintf(out, "extern const uint8_t font_8x%d[256 * %d];\n", font.height, font.height);
    std::fprintf(out, "const uint8_t font_8x%d[256 * %d] = {\n", font.height, font.height);
    for (int ch = 0; ch < 256; ++ch) {
        std::fprintf(out, "   ");
        for (int row = 0; row < font.height; ++row)
            std::fprintf(out, " 0x%02x,", font.rows[size_t(ch * font.height + row)]);
        std::fprintf(out, "  // %d\n", ch);
    }
    std::fprintf(out, "};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s OUTPUT.cpp FONT8x8.psf.gz FONT8x14.psf.gz FONT8x16.psf.gz [GLYPHS.txt]\n",
                     argv[0]);
        return 2;
    }
    // The fonts must be given in this order, as argv[2] to argv[4].
    const int wanted_height[3] = {8, 14, 16};
    std::vector<Font> fonts(3);
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> data;
        std::string error;
        if (!read_gzip(argv[i + 2], data)) {
            std::fprintf(stderr, "%s: cannot read the font\n", argv[i + 2]);
            return 1;
        }
        if (!parse_psf(data, fonts[size_t(i)], error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i + 2], error.c_str());
            return 1;
        }
        // Distinct, known heights give each table its own name and let replace_glyphs find a font
        // by height.
        if (fonts[size_t(i)].height != wanted_height[i]) {
            std::fprintf(stderr, "%s: glyphs are %d rows high, %d expected\n", argv[i + 2],
                         fonts[size_t(i)].height, wanted_height[i]);
            return 1;
        }
    }
    if (argc == 6) {
        std::string error;
        if (!replace_glyphs(argv[5], fonts, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[5], error.c_str());
            return 1;
        }
    }
    // Write beside the target and rename, so an interrupted build never leaves half a table.
    std::string temporary = std::string(argv[1]) + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "%s: cannot create the file\n", temporary.c_str());
        return 1;
    }
    std::fprintf(out, "// Generated by zeb_psf2cpp from the console fonts and our own glyphs: code page 437, one byte a row.\n");
    std::fprintf(out, "#include <cstdint>\n\nnamespace platform {\n\n");
    for (const Font& font : fonts) write_table(out, font);
    std::fprintf(out, "}  // namespace platform\n");
    // The fprintf results are not checked one by one; ferror reports any failure among them.
    bool ok = std::fflush(out) == 0 && !std::ferror(out);
    // fclose stands first so that the file is closed even when ok is already false.
    ok = std::fclose(out) == 0 && ok;
    // After a failed write the rename is not attempted, so an existing output file stays as it
    // was.
    if (!ok || std::rename(temporary.c_str(), argv[1]) != 0) {
        std::fprintf(stderr, "%s: cannot write the file\n", argv[1]);
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
