// The sprite converter zebsprite: text art, sprite files and PNG into one another and back, and
// its refusals of pictures it cannot take.
#include <fcntl.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "formats/image_file.h"
#include "formats_fixture.h"

// Runs the built zebsprite program as a child process and judges it by its exit status, the text
// it prints and the files it leaves. The inputs are made without the converter: sample_art draws
// the usual picture, and other helpers write PNG files that it must refuse or can only take with
// an option. The tests work in the fixture's directory, where run_converter empties its two
// capture files at each run, so output must be checked before the next run. Status 0 means done, 1
// a refused picture or file, 2 a wrong command line.
extern char** environ;

namespace {

using ConverterTest = InTempDirectory;

const std::string converter = std::string(ZEB_BUILD_DIR) + "/converters/sprite/zebsprite";

// Runs the converter with the arguments, standard output to "stdout.txt" and standard error to
// "stderr.txt"; returns its exit status.
int run_converter(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), converter);
    std::vector<char*> argv;
    // argv holds pointers into these strings, so the loop needs a reference: with a copy each
    // pointer would dangle. The null pointer after the loop marks the end of the list for
    // posix_spawn.
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC empties what the run before wrote, so a test that expects nothing on standard error
    // does not see older text.
    posix_spawn_file_actions_addopen(&actions, 1, "stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, converter.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    // One that hangs (waiting on a pipe nobody writes) is ended after 20 s and fails the test.
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child still runs, so the loop polls every 10 ms; 2000
    // rounds make the 20 s limit.
    for (int waited_ms = 0; waitpid(pid, &status, WNOHANG) == 0; waited_ms += 10) {
        if (waited_ms >= 20000) {
            kill(pid, SIGKILL);
            // This second wait collects the killed child, so that no zombie stays for the rest of
            // the test run.
            waitpid(pid, &status, 0);
            return -1;
        }
        usleep(10000);
    }
    // A child ended by a signal has no exit status and gives -1, so a crash cannot pass for the
    // status 1 that refusals expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string text_of(const std::string& name) {
    const std::vector<uint8_t> bytes = InTempDirectory::file_bytes(name);
    return std::string(bytes.begin(), bytes.end());
}

// 26 rows of 26 pixels using all 16 colours, none of the rows alike.
std::string sample_art() {
    std::string art;
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 26; ++x) {
            // Along row 0 the colour is 3x mod 16: 0, 3, 6, 9, 12, 15, 2 and so on, drawn as
            // ".369cf2". As 3 and 16 share no factor, the first 16 pixels of that row already take
            // in all 16 colours.
            const int colour = (x * 3 + y * 5 + x * y) % 16;
            // Colour 0 becomes '.', the form the converter itself writes, so its art output can be
            // compared with this string directly.
            art += colour == 0 ? '.' : "0123456789abcdef"[colour];
        }
        art += '\n';
    }
    return art;
}

// Decodes art in the test itself, row by row without the line ends, so the expected sprite does
// not rest on the converter's own reader: ".3c" gives 0, 3, 12. std::stoi throws on a character
// that is no hex digit, so pass only well-formed art.
std::vector<uint8_t> art_pixels(const std::string& art) {
    std::vector<uint8_t> pixels;
    for (char c : art) {
        if (c == '\n') continue;
        pixels.push_back(static_cast<uint8_t>(c == '.' ? 0 : std::stoi(std::string(1, c), nullptr, 16)));
    }
    return pixels;
}

TEST_F(ConverterTest, TextArtSpriteFileAndPngRoundTrip) {
    ASSERT_TRUE(std::filesystem::exists(converter)) << converter << " missing: build the zebsprite target";
    const std::string art = sample_art();
    write_text("ship.art", art);
    ASSERT_EQ(run_converter({"ship.art", "SHIP.EBL"}), 0) << text_of("stderr.txt");

    // The sprite file is the image file of exactly these pixels.
    formats::BlockBuffer expected = formats::make_sprite_buffer();
    formats::set_block_pixels(expected, 26, 26, art_pixels(art));
    EXPECT_EQ(file_bytes("SHIP.EBL"), formats::image_file_bytes(expected, 420));

    // One way from file to file. Every step is the argument list of one run and may read what the
    // step before wrote, so the order matters; the last one leaves result, which must equal the
    // original art.
    struct Road {
        const char* what;
        std::vector<std::vector<std::string>> steps;
        const char* result;
    } roads[] = {
        {"sprite to art", {{"SHIP.EBL", "a.txt"}}, "a.txt"},
        {"sprite to PNG to art", {{"SHIP.EBL", "b.png"}, {"b.png", "b.txt"}}, "b.txt"},
        {"scaled PNG", {{"--scale", "8", "SHIP.EBL", "c.png"}, {"--scale", "8", "c.png", "c.txt"}}, "c.txt"},
        {"art to PNG to sprite to art", {{"ship.art", "d.png"}, {"d.png", "d.ebl"}, {"d.ebl", "d.txt"}}, "d.txt"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        for (const auto& step : road.steps) ASSERT_EQ(run_converter(step), 0) << text_of("stderr.txt");
        EXPECT_EQ(text_of(road.result), art);
    }
}

TEST_F(ConverterTest, TextArtAcceptsZeroCapitalsNotesAndCrLf) {
    ASSERT_TRUE(std::filesystem::exists(converter)) << converter << " missing: build the zebsprite target";
    std::string art = sample_art();
    std::string loose = "# a note before the picture\r\n";
    // toupper leaves the digits alone and turns a to f into capitals. The cast to unsigned char is
    // needed because toupper is undefined for negative char values other than EOF.
    for (char c : art) {
        if (c == '.') loose += '0';
        else if (c == '\n') loose += "\r\n";
        else loose += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    loose += "\r\n\r\n";  // blank lines at the end
    write_text("loose.art", loose);
    ASSERT_EQ(run_converter({"loose.art", "loose.ebl"}), 0) << text_of("stderr.txt");
    ASSERT_EQ(run_converter({"loose.ebl", "tidy.art"}), 0) << text_of("stderr.txt");
    // The loose spelling does not survive the sprite file: what comes back has '.', small letters
    // and LF, without the note or the blank lines.
    EXPECT_EQ(text_of("tidy.art"), art);
}

// Writes a picture of one colour, three bytes to a pixel. It returns void because ASSERT_TRUE
// leaves by a plain return, which ends this helper but not the test that called it.
void write_rgb_png(const std::string& name, int width, int height, uint32_t rgb) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back(static_cast<uint8_t>(rgb >> 16));
        pixels.push_back(static_cast<uint8_t>(rgb >> 8));
        pixels.push_back(static_cast<uint8_t>(rgb));
    }
    ASSERT_TRUE(png_image_write_to_file(&image, name.c_str(), 0, pixels.data(), 0, nullptr));
}

TEST_F(ConverterTest, RefusesWhatIsNotAPicture) {
    ASSERT_TRUE(std::filesystem::exists(converter)) << converter << " missing: build the zebsprite target";
    std::string ragged = sample_art();
    // Each row takes 27 characters with its line end, so row 2 starts at index 27 and the search
    // finds its end at 53. The extra character makes that row 27 long.
    ragged.insert(ragged.find('\n', 27), "1");
    write_text("ragged.art", ragged);
    std::string bad_character = sample_art();
    // Index 30 is 3 past the start of row 2, which makes it column 4 in the report.
    bad_character[30] = 'x';
    write_text("bad.art", bad_character);
    write_text("empty.art", "# nothing but a note\n");
    write_bytes("text.ebl", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
    write_rgb_png("orange.png", 26, 26, 0xFF6040);
    // 27 cannot be divided by 2, so --scale 2 finds no whole number of squares across.
    write_rgb_png("odd.png", 27, 26, 0x0000AA);
    struct Case {
        std::vector<std::string> arguments;
        const char* message_part;
    } cases[] = {
        {{"ragged.art", "x.ebl"}, "row 2 has 27 characters, the first row 26"},
        {{"bad.art", "x.ebl"}, "row 2 column 4"},
        {{"empty.art", "x.ebl"}, "0 x 0"},
        {{"text.ebl", "x.art"}, "0xFD"},
        {{"missing.ebl", "x.art"}, "missing.ebl"},
        {{"orange.png", "x.art"}, "#FF6040"},
        {{"--scale", "2", "odd.png", "x.art"}, "2 x 2 squares"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0]);
        EXPECT_EQ(run_converter(c.arguments), 1);
        EXPECT_NE(text_of("stderr.txt").find(c.message_part), std::string::npos) << text_of("stderr.txt");
        // The cases share two output names, so a file left by one refusal would fail the later
        // cases too.
        EXPECT_FALSE(std::filesystem::exists("x.ebl") || std::filesystem::exists("x.art"));
    }
    // Off-palette colours are taken as the closest EGA colour when asked.
    ASSERT_EQ(run_converter({"--nearest", "orange.png", "orange.art"}), 0) << text_of("stderr.txt");
    // The first 27 characters are one row and its line end. FF6040 lies nearest to the light red
    // FF5555, colour 12, written c.
    EXPECT_EQ(text_of("orange.art").substr(0, 27), std::string(26, 'c') + "\n");
    EXPECT_EQ(run_converter({"only-one-file.art"}), 2);
}

// A PNG file of its signature, a header chunk claiming the size, a few bytes of pixel data and the
// end chunk.
std::vector<uint8_t> png_header_only(uint32_t width, uint32_t height) {
    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Appends one chunk in PNG's layout: length, type, data, checksum, with both numbers high byte
    // first. The length counts the data alone, while the checksum covers type and data, which is
    // why those two are first joined in body.
    auto chunk = [&file](const char* type, const std::vector<uint8_t>& data) {
        const uint32_t length = static_cast<uint32_t>(data.size());
        for (int shift : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(length >> shift));
        std::vector<uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        file.insert(file.end(), body.begin(), body.end());
        const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
        for (int shift : {24, 16, 8, 0}) file.push_back(static_cast<uint8_t>(crc >> shift));
    };
    std::vector<uint8_t> header;
    for (uint32_t value : {width, height})
        for (int shift : {24, 16, 8, 0}) header.push_back(static_cast<uint8_t>(value >> shift));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    chunk("IHDR", header);
    chunk("IDAT", {0x78, 0x9C, 0x63, 0x60});  // the start of a compressed stream, cut short
    chunk("IEND", {});
    return file;
}

// Every failure is one line on standard error and status 1: what cannot be read, a picture too
// large for the kit, and a write that fails.
TEST_F(ConverterTest, EveryFailureIsAOneLineReportAndStatusOne) {
    ASSERT_TRUE(std::filesystem::exists(converter)) << converter << " missing: build the zebsprite target";
    std::filesystem::create_directories("folder.ebl");
    std::filesystem::create_directories("folder.art");
    std::filesystem::create_directories("folder.png");
    write_text("ship.art", sample_art());
    // The file is tiny whatever size it claims, and its pixel data is cut short, so the size
    // report must come from the header. With --scale 4 the report gives the divided size, 250000 x
    // 250.
    write_bytes("huge.png", png_header_only(1000000, 1000));
    formats::BlockBuffer wide = formats::make_screen_buffer();
    formats::set_block_pixels(wide, 32000, 1, std::vector<uint8_t>(32000, 5));
    write_bytes("wide.ebl", formats::image_file_bytes(wide, 16004));
    std::string control = sample_art();
    control[3] = '\x1b';
    write_text("control.art", control);
    ASSERT_EQ(mkfifo("pipe.art", 0644), 0);
    struct Case {
        std::vector<std::string> arguments;
        std::string report;
    } cases[] = {
        {{"folder.ebl", "x.art"}, "folder.ebl: is not a file"},
        {{"folder.art", "x.ebl"}, "folder.art: is not a file"},
        {{"folder.png", "x.ebl"}, "folder.png: is not a file"},
        {{"pipe.art", "x.ebl"}, "pipe.art: is not a file"},  // nobody writes it: reading would wait for ever
        {{"huge.png", "x.art"}, "huge.png: 1000000 x 1000 is not a picture size from 1 x 1 to 320 x 200"},
        {{"--scale", "4", "huge.png", "x.art"}, "huge.png: 250000 x 250 is not a picture size from 1 x 1 to 320 x 200"},
        {{"wide.ebl", "x.art"}, "wide.ebl: a 32000 x 1 block is larger than the 320 x 200 screen"},
        {{"control.art", "x.ebl"}, "control.art: row 1 column 4: \\x1B is not a colour (. 0-9 a-f)"},
        {{"ship.art", "/dev/full"}, "/dev/full: cannot be written: disk full"},
        {{"ship.art", "folder.ebl"}, "folder.ebl: cannot be written: is a directory"},
        {{"ship.art", "no/such/dir.png"}, "no/such/dir.png: cannot be written: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(run_converter(c.arguments), 1);
        // The whole of standard error is compared, so a second line fails as well.
        EXPECT_EQ(text_of("stderr.txt"), "zebsprite: " + c.report + "\n");
        EXPECT_FALSE(std::filesystem::exists("x.ebl") || std::filesystem::exists("x.art"));
    }
}

TEST_F(ConverterTest, ASpriteFileIsReplacedByRenameNotRewrittenInPlace) {
    ASSERT_TRUE(std::filesystem::exists(converter)) << converter << " missing: build the zebsprite target";
    write_text("ship.art", sample_art());
    ASSERT_EQ(run_converter({"ship.art", "SHIP.EBL"}), 0) << text_of("stderr.txt");
    const std::vector<uint8_t> first = file_bytes("SHIP.EBL");
    // A second name for the old file still shows it whole after the new one is written.
    std::filesystem::create_hard_link("SHIP.EBL", "BACKUP.EBL");
    std::string other = sample_art();
    other[0] = 'f';
    write_text("other.art", other);
    ASSERT_EQ(run_converter({"other.art", "SHIP.EBL"}), 0) << text_of("stderr.txt");
    // A hard link is the same file under another name, so writing into the old file would change
    // both. A rename gives SHIP.EBL a new file and leaves BACKUP.EBL with the old one.
    EXPECT_EQ(file_bytes("BACKUP.EBL"), first);
    EXPECT_NE(file_bytes("SHIP.EBL"), first);
    EXPECT_EQ(file_bytes("SHIP.EBL").size(), first.size());
}

TEST_F(ConverterTest, HelpGoesToStandardOutputAndAScaledPngSuggestsItsScale) {
    ASSERT_TRUE(std::filesystem::exists(converter)) << converter << " missing: build the zebsprite target";
    ASSERT_EQ(run_converter({"--help"}), 0);
    EXPECT_EQ(text_of("stdout.txt").rfind("usage: zebsprite", 0), 0u) << text_of("stdout.txt");
    EXPECT_EQ(text_of("stderr.txt"), "");

    write_text("ship.art", sample_art());
    ASSERT_EQ(run_converter({"--scale", "8", "ship.art", "big.png"}), 0) << text_of("stderr.txt");
    // A picture drawn at scale 4 is also made of 2 x 2 squares; the note expected below names the
    // larger scale.
    ASSERT_EQ(run_converter({"--scale", "4", "ship.art", "mid.png"}), 0) << text_of("stderr.txt");
    // 208 x 208 is too tall for the kit: the refusal names the scale it was drawn at.
    EXPECT_EQ(run_converter({"big.png", "x.art"}), 1);
    EXPECT_EQ(text_of("stderr.txt"), "zebsprite: big.png: 208 x 208 is not a picture size from 1 x 1 to 320 x 200; "
                                     "it looks drawn at a scale: read it with --scale 8\n");
    // 104 x 104 fits, so it is converted as it is, with a note.
    EXPECT_EQ(run_converter({"mid.png", "mid.art"}), 0);
    EXPECT_EQ(text_of("stderr.txt"), "zebsprite: note: mid.png is made of 4 x 4 squares of one colour; if it was "
                                     "drawn at a scale, read it with --scale 4\n");
    // Overwrites the 104 x 104 art of the run before. With the scale given, the picture returns to
    // 26 x 26 and no note is printed.
    ASSERT_EQ(run_converter({"--scale", "4", "mid.png", "mid.art"}), 0);
    EXPECT_EQ(text_of("mid.art"), sample_art());
    EXPECT_EQ(text_of("stderr.txt"), "");
}

}  // namespace
