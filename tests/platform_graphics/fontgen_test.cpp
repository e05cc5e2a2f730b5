// Tests of the build's font converter on small PSF1 and PSF2 fonts of our own: the tables it writes,
// and the fonts it refuses.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds small fonts in memory, gzips them into a temporary directory, runs the converter as a
// separate program, and checks its exit status and the tables it wrote. The font builders fill
// glyph rows from this one formula and the tests compare the parsed tables with it, so no expected
// font is stored. The fixture owns the directory, and the inputs have to be in place there before
// the converter runs. As 7 is odd, the 256 glyphs have 256 different values in any given row, so a
// table shifted by a few glyphs cannot match.
uint8_t row_of(int ch, int row) { return uint8_t(ch * 7 + row * 13 + 1); }

// Low byte first, as PSF2 headers are stored on disk: 0x864ab572 is appended as 72 b5 4a 86.
void put32(std::vector<uint8_t>& d, uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(uint8_t(v >> (8 * i)));
}

// A PSF1 font (mode 1: 512 glyphs) or a PSF2 font with a padded header and a Unicode table flag.
std::vector<uint8_t> psf1(int height, int glyphs) {
    // The mode byte can only say 256 or 512 glyphs, so the count passed in has to be one of those
    // for the header to agree with the data.
    std::vector<uint8_t> d{0x36, 0x04, uint8_t(glyphs > 256 ? 1 : 0), uint8_t(height)};
    for (int ch = 0; ch < glyphs; ++ch)
        for (int row = 0; row < height; ++row) d.push_back(row_of(ch, row));
    return d;
}

// Works on its own copy, and needs `bytes` to be no more than the size. Cutting 3 bytes from an
// 8-row PSF1 font leaves its last glyph with 5 rows.
std::vector<uint8_t> without_last(std::vector<uint8_t> d, size_t bytes) {
    d.erase(d.end() - long(bytes), d.end());
    return d;
}

std::vector<uint8_t> psf2(int height, int width, int glyphs) {
    std::vector<uint8_t> d;
    put32(d, 0x864ab572u);
    put32(d, 0);                                 // version
    put32(d, 40);                                // header size, 8 bytes beyond the fields
    put32(d, 1);                                 // has a Unicode table
    put32(d, uint32_t(glyphs));
    // Bytes in one glyph, with each row rounded up to whole bytes: 8 rows of 9 pixels take 8 * 2 =
    // 16.
    put32(d, uint32_t(height * ((width + 7) / 8)));
    put32(d, uint32_t(height));
    put32(d, uint32_t(width));
    // The eight fields fill 32 bytes and the rest up to 40 is filler. It is not zero, so a
    // converter that ignored the header size would read 0xee where glyph 0 should begin with 1.
    d.resize(40, 0xee);
    for (int ch = 0; ch < glyphs; ++ch)
        for (int row = 0; row < height * ((width + 7) / 8); ++row) d.push_back(row_of(ch, row));
    d.push_back(0xff);  // the Unicode table's end, which the converter ignores
    return d;
}

void write_gzip(const fs::path& path, const std::vector<uint8_t>& data) {
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // With no data the write is skipped, and closing still leaves a valid gzip file that unpacks
    // to nothing.
    if (!data.empty()) {
        ASSERT_EQ(gzwrite(file, data.data(), unsigned(data.size())), int(data.size()));
    }
    gzclose(file);
}

// The paths go through a shell inside single quotes, so they must not contain a single quote
// themselves.
int run_converter(const fs::path& output, const std::vector<fs::path>& fonts) {
    std::string command = std::string(ZEB_BUILD_DIR) + "/tools/fontgen/zeb_psf2cpp '" + output.string() + "'";
    for (const fs::path& f : fonts) command += " '" + f.string() + "'";
    command += " 2>/dev/null";
    int status = std::system(command.c_str());
    // A converter killed by a signal gives -1, which differs from the statuses 0, 1 and 2 that the
    // tests expect, so a crash cannot pass as a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The bytes of one table of the written file, in order.
std::vector<uint8_t> table_bytes(const std::string& text, int height) {
    std::string head = "font_8x" + std::to_string(height) + "[256 * " + std::to_string(height) + "] = {";
    size_t start = text.find(head);
    // A missing table gives an empty vector, which the callers catch by checking the size before
    // they index it.
    if (start == std::string::npos) return {};
    size_t end = text.find("};", start);
    std::vector<uint8_t> bytes;
    std::string body = text.substr(start + head.size(), end - start - head.size());
    std::istringstream lines(body);
    std::string line;
    while (std::getline(lines, line)) {
        // Cuts the trailing comment off first, so that a 0x inside it is not taken for a table
        // byte. A line without one stays whole, because find then returns npos.
        line = line.substr(0, line.find("//"));
        for (size_t at = line.find("0x"); at != std::string::npos; at = line.find("0x", at + 2))
            bytes.push_back(uint8_t(std::stoi(line.substr(at + 2, 2), nullptr, 16)));
    }
    return bytes;
}

class FontConverter : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The test's name is part of the directory name, so two tests of this fixture never share
        // files.
        dir = fs::temp_directory_path() / ("zeb_fontgen_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};

// The inputs mix both formats and both glyph counts, and a 512-glyph font must still give a table
// of 256. The size is asserted before the bytes are compared, which keeps the indexing in range.
TEST_F(FontConverter, WritesTheFirst256GlyphsOfPsf1AndPsf2Fonts) {
    write_gzip(dir / "a.psf.gz", psf2(8, 8, 512));
    write_gzip(dir / "b.psf.gz", psf1(14, 512));
    write_gzip(dir / "c.psf.gz", psf2(16, 8, 256));
    fs::path output = dir / "fonts.cpp";
    ASSERT_EQ(run_converter(output, {dir / "a.psf.gz", dir / "b.psf.gz", dir / "c.psf.gz"}), 0);
    std::ifstream in(output);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int height : {8, 14, 16}) {
        std::vector<uint8_t> bytes = table_bytes(text, height);
        ASSERT_EQ(bytes.size(), size_t(256 * height)) << height;
        for (int ch = 0; ch < 256; ++ch)
            for (int row = 0; row < height; ++row)
                ASSERT_EQ(bytes[size_t(ch * height + row)], row_of(ch, row)) << height << " " << ch << " " << row;
    }
    EXPECT_FALSE(fs::exists(dir / "fonts.cpp.part"));
}

// A glyph file replaces the glyphs it draws, in the font of its height, and only those.
TEST_F(FontConverter, GlyphFileReplacesTheGlyphsItDraws) {
    write_gzip(dir / "a.psf.gz", psf1(8, 256));
    write_gzip(dir / "b.psf.gz", psf1(14, 256));
    write_gzip(dir / "c.psf.gz", psf1(16, 256));
    const std::vector<fs::path> fonts = {dir / "a.psf.gz", dir / "b.psf.gz", dir / "c.psf.gz", dir / "glyphs.txt"};
    // The heading gives the glyph's code in hex, its Unicode value and its size; the comment and
    // the blank line before it must be skipped.
    std::string glyph = "# a comment\n\n9B U+00A2 8x8\n";
    // Odd rows light the outermost two pixels. The leftmost pixel is the high bit, so such a row
    // becomes 0x80 + 0x01 = 0x81.
    for (int row = 0; row < 8; ++row) glyph += row % 2 ? "X......X\n" : "........\n";
    {
        // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
        // closed before the converter opens it.
        std::ofstream(dir / "glyphs.txt") << glyph;
    }
    ASSERT_EQ(run_converter(dir / "fonts.cpp", fonts), 0);
    std::ifstream in(dir / "fonts.cpp");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<uint8_t> small = table_bytes(text, 8), large = table_bytes(text, 14);
    ASSERT_EQ(small.size(), 256u * 8);
    for (int ch = 0; ch < 256; ++ch)
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(small[size_t(ch * 8 + row)], ch == 0x9b ? (row % 2 ? 0x81 : 0) : row_of(ch, row)) << ch;
    // Row 0 of glyph 0x9B is 62 by the formula but 0 in the drawn glyph, so this one byte tells
    // the two apart.
    EXPECT_EQ(large[0x9b * 14], row_of(0x9b, 0)) << "the 8 x 14 font drew the 8 x 8 glyph";

    // Seven good rows, so that in the row cases below the eighth alone decides the outcome.
    const std::string rows7 = "........\n........\n........\n........\n........\n........\n........\n";
    const std::string bad[] = {
        "9B U+00A2 8x12\n" + rows7 + rows7,            // no font of that height
        "9B U+00A2 8x8\n" + rows7,                     // a row missing
        "9B U+00A2 8x8\n" + rows7 + ".........\n",     // a row nine pixels wide
        "9B U+00A2 8x8\n" + rows7 + "...#....\n",      // a pixel neither X nor .
        "cent sign\n" + rows7 + "........\n",
    };
    for (const std::string& file : bad) {
        std::ofstream(dir / "glyphs.txt") << file;
        // The successful run above left an output here; without removing it the check for no file
        // would fail.
        fs::remove(dir / "fonts.cpp");
        EXPECT_EQ(run_converter(dir / "fonts.cpp", fonts), 1) << file;
        EXPECT_FALSE(fs::exists(dir / "fonts.cpp")) << file;
    }
    EXPECT_EQ(run_converter(dir / "fonts.cpp", {dir / "a.psf.gz", dir / "b.psf.gz", dir / "c.psf.gz", dir / "none.txt"}), 1);
}

TEST_F(FontConverter, RefusesFontsItCannotUse) {
    struct Case {
        const char* what;
        std::vector<uint8_t> first, second, third;
    };
    // The 3000 bytes of 0x41 are more than the 2052 an 8-row PSF1 font needs, so that case is not
    // refused merely for being short.
    const Case cases[] = {
        {"glyphs 9 pixels wide", psf2(8, 9, 256), psf1(14, 256), psf1(16, 256)},
        {"fewer than 256 glyphs", psf1(8, 256), psf2(14, 8, 200), psf1(16, 256)},
        {"a file cut short", without_last(psf1(8, 256), 3), psf1(14, 256), psf1(16, 256)},
        {"heights in the wrong order", psf1(16, 256), psf1(14, 256), psf1(8, 256)},
        {"not a font", std::vector<uint8_t>(3000, 0x41), psf1(14, 256), psf1(16, 256)},
        {"an empty file", {}, psf1(14, 256), psf1(16, 256)},
    };
    for (const Case& c : cases) {
        write_gzip(dir / "a.psf.gz", c.first);
        write_gzip(dir / "b.psf.gz", c.second);
        write_gzip(dir / "c.psf.gz", c.third);
        fs::path output = dir / "fonts.cpp";
        EXPECT_EQ(run_converter(output, {dir / "a.psf.gz", dir / "b.psf.gz", dir / "c.psf.gz"}), 1) << c.what;
        EXPECT_FALSE(fs::exists(output)) << c.what;
    }
    // A missing font, and an output that cannot be created.
    write_gzip(dir / "a.psf.gz", psf1(8, 256));
    // The last case left an empty a.psf.gz. The three fonts are written afresh so that the
    // refusals below come from the paths alone.
    write_gzip(dir / "b.psf.gz", psf1(14, 256));
    write_gzip(dir / "c.psf.gz", psf1(16, 256));
    EXPECT_EQ(run_converter(dir / "fonts.cpp", {dir / "a.psf.gz", dir / "none.psf.gz", dir / "c.psf.gz"}), 1);
    EXPECT_EQ(run_converter(dir / "no_such_dir" / "fonts.cpp", {dir / "a.psf.gz", dir / "b.psf.gz", dir / "c.psf.gz"}), 1);
    // Too few fonts on the command line gives status 2, apart from the 1 for files that cannot be
    // used.
    EXPECT_EQ(run_converter(dir / "fonts.cpp", {dir / "a.psf.gz"}), 2);
}

}  // namespace
