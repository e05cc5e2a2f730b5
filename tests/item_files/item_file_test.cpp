// The item-file reader over many line layouts, every report it gives, and the written record form
// read back through the same reader.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "formats/item_file.h"
#include "platform/dos.h"

namespace {

namespace fs = std::filesystem;
using namespace formats;

// Feeds short texts to the item reader and compares each read with a table. A Step names the kind
// of read and its result, do_read carries it out and gives a string, and the same steps serve both
// the layouts that must be read and the reads that must fail. An ItemFile keeps its place between
// reads, so the steps run in order and each starts where the last one stopped. Later tests pass
// the output of quoted and record through that reader, and open real files in a temporary
// directory that becomes the current one.
enum class Read { text, int16, int32, line, number_text };

// One read and what it must give: the text, or the number written in decimal.
struct Step {
    Read kind;
    std::string expected;
};

// Numbers come back in plain decimal, so a step compares values and not spelling: "007" gives "7"
// and "-0" gives "0". The number_text kind keeps the characters as they stand. A FileError from
// the reader passes through to the caller, which the error test relies on.
std::string do_read(ItemFile& file, Read kind) {
    switch (kind) {
    case Read::text: return read_text(file);
    case Read::int16: return std::to_string(read_int16(file));
    case Read::int32: return std::to_string(read_int32(file));
    case Read::line: return read_line(file);
    case Read::number_text: return read_number_text(file);
    }
    return "";
}

struct LayoutCase {
    const char* what;
    std::string text;
    std::vector<Step> steps;
    bool ends_after;  // at_end once the steps are done
};

Step text(const std::string& s) { return {Read::text, s}; }
Step i16(int v) { return {Read::int16, std::to_string(v)}; }
// The lowest 32-bit value is passed as -2147483647L - 1 because 2147483648 without its sign does
// not fit a 32-bit type.
Step i32(long v) { return {Read::int32, std::to_string(v)}; }
Step line(const std::string& s) { return {Read::line, s}; }
Step number_text(const std::string& s) { return {Read::number_text, s}; }

TEST(ItemFileReading, ItemsWhateverTheLayout) {
    const std::vector<Step> one_to_five{i16(1), i16(2), i16(3), i16(4), i16(5)};
    // An empty item counts as an item: in "1,,3" the middle read gives 0 as a number, and in
    // "a,,c" it gives "" as text. A text keeps its inner blanks, but a number ends at one, so "0
    // 14,4" holds three items. After a closing quote everything up to the comma is dropped, which
    // is why "\"a b\" 5,6" goes on with 6. The literal with the end-of-file mark is in two pieces
    // because "\x1a3" would be taken as one longer hex escape.
    const std::vector<LayoutCase> cases{
        {"commas on one line", "1,2,3,4,5", one_to_five, true},
        {"CR LF line ends and a blank line", "1,2\r\n3\r\n\r\n4,5\r\n", one_to_five, true},
        {"LF line ends", "1\n2\n3,4\n5\n", one_to_five, true},
        {"CR line ends", "1\r2,3\r4\r5", one_to_five, true},
        {"blanks between numbers", "1 2  3\t4 , 5", one_to_five, true},
        {"blank lines before the first item", "\r\n\r\n  \r\n1,2,3,4,5", one_to_five, true},
        {"numbers with signs and blanks", " -12 , +7 ,\t3 \r\n", {i16(-12), i16(7), i16(3)}, true},
        {"quoted text holding commas", "\"a, b\",c", {text("a, b"), text("c")}, true},
        {"blanks before texts skipped", "  a,\t b", {text("a"), text("b")}, true},
        {"trailing blanks of an unquoted text dropped", "a  ,b \t\r\nc", {text("a"), text("b"), text("c")}, true},
        {"blanks inside an unquoted text kept", "two  words,x", {text("two  words"), text("x")}, true},
        {"blanks inside a quoted text kept", "\"  padded  \",x", {text("  padded  "), text("x")}, true},
        {"what follows the closing quote is skipped", "\"ab\"cd,e", {text("ab"), text("e")}, true},
        {"an unquoted text may hold quotes", "say \"hi\" there,x", {text("say \"hi\" there"), text("x")}, true},
        {"empty items between commas", "1,,3\r\na,,c", {i16(1), i16(0), i16(3), text("a"), text(""), text("c")}, true},
        {"an empty quoted text", "0,\"\"\r\n0,\"\"", {i16(0), text(""), i16(0), text("")}, true},
        {"16-bit bounds", "32767,-32768,-0", {i16(32767), i16(-32768), i16(0)}, true},
        {"32-bit bounds", "2147483647,-2147483648", {i32(2147483647), i32(-2147483647L - 1)}, true},
        {"leading zeros", "007,-0010", {i16(7), i16(-10)}, true},
        {"items left over", "1,2,3", {i16(1)}, false},
        {"the end-of-file mark ends the text", "1,2\r\n\x1a" "3,4", {i16(1), i16(2)}, true},
        {"a number kept as text ends at a blank", "\"a\",0 14,4", {text("a"), number_text("0"), i16(14), i16(4)}, true},
        {"a number kept as text is not checked", "x7 y,-,3", {number_text("x7"), text("y"), number_text("-"), i16(3)}, true},
        {"a quoted item kept as a number is a text", "\"a b\" 5,6", {number_text("a b"), i16(6)}, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        ItemFile file;
        open_item_text(file, "t.dat", c.text);
        for (const Step& step : c.steps) EXPECT_EQ(do_read(file, step.kind), step.expected);
        // Checks what is left as well as what was read: after one step of "1,2,3" the reader must
        // not be at the end, while trailing line ends and blanks must not count as items.
        EXPECT_EQ(at_end(file), c.ends_after);
    }
}

TEST(ItemFileReading, WholeLinesMixedWithItems) {
    // A line read takes everything from the current place to the line end, commas, quotes and
    // blanks included. After the item 1 in "1, tail" the comma is already taken, so the line is "
    // tail" with its blank. An item read skips blank lines, but a line read gives an empty line as
    // "". In "1,2  \r\nnext" the blanks and the line end go with the 2, or the line read would
    // give an empty string first.
    const std::vector<LayoutCase> cases{
        {"CR LF, LF and a last line without an end", "first, \"a\"\r\nsecond\nthird",
         {line("first, \"a\""), line("second"), line("third")}, true},
        {"a lone CR ends a line", "one\rtwo\r\n", {line("one"), line("two")}, true},
        {"an empty line is a line", "a\r\n\r\nb\r\n", {line("a"), line(""), line("b")}, true},
        {"blanks of a line kept", "  x , y  \r\n", {line("  x , y  ")}, true},
        // Seven whole lines and then six numbers, the layout of a ship definition file.
        {"lines then items", "Hawk\r\nFighter\r\nA fast, light ship\r\n\"Quoted\" line\r\n\r\nl6\r\nl7\r\n3\r\n5\r\n100\r\n2\r\n0\r\n1\r\n",
         {line("Hawk"), line("Fighter"), line("A fast, light ship"), line("\"Quoted\" line"), line(""), line("l6"),
          line("l7"), i16(3), i16(5), i16(100), i16(2), i16(0), i16(1)},
         true},
        // The line end after a line's last item is taken with the item.
        {"items then the next line", "1,2\r\nwhole, line\r\n3", {i16(1), i16(2), line("whole, line"), i16(3)}, true},
        {"blanks after the last item of a line", "1,2  \r\nnext", {i16(1), i16(2), line("next")}, true},
        {"a text item then a line", "\"name\"\nrest, of it", {text("name"), line("rest, of it")}, true},
        {"a line after a comma is the rest of the line", "1, tail\r\n", {i16(1), line(" tail")}, true},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        ItemFile file;
        open_item_text(file, "t.def", c.text);
        for (const Step& step : c.steps) EXPECT_EQ(do_read(file, step.kind), step.expected);
        EXPECT_EQ(at_end(file), c.ends_after);
    }
}

struct ErrorCase {
    std::string text;
    std::vector<Step> before;  // reads that succeed first
    Read failing;
    std::string message;
};

TEST(ItemFileReading, EveryReportNamesTheFileTheItemAndTheFault) {
    // An item is judged whole: "12abc" is refused, not read as 12. The range cases lie one past
    // each bound, such as 32768 for 16 bits, and the long row of nines must be reported as out of
    // range, not wrap round to some value. Blanks and empty lines at the end hold no item, so
    // after 1 and 2 the report names item 3. In the case with two lines, name and class are items
    // 1 and 2, 5 is item 3 and x item 4.
    const std::vector<ErrorCase> cases{
        {"", {}, Read::text, "w.dat: ends before item 1"},
        {"1,2", {i16(1), i16(2)}, Read::int16, "w.dat: ends before item 3"},
        {"1,2\r\n  \r\n\t", {i16(1), i16(2)}, Read::int16, "w.dat: ends before item 3"},
        {"1\r\n\x1a" "2", {i16(1)}, Read::int32, "w.dat: ends before item 2"},
        {"a", {line("a")}, Read::line, "w.dat: ends before item 2"},
        {"a\r\n", {line("a")}, Read::line, "w.dat: ends before item 2"},
        {"1,abc", {i16(1)}, Read::int16, "w.dat: item 2 is not a number: \"abc\""},
        {"12abc", {}, Read::int32, "w.dat: item 1 is not a number: \"12abc\""},
        {"-", {}, Read::int16, "w.dat: item 1 is not a number: \"-\""},
        {"+-3", {}, Read::int16, "w.dat: item 1 is not a number: \"+-3\""},
        {"1.5", {}, Read::int16, "w.dat: item 1 is not a number: \"1.5\""},
        {"32768", {}, Read::int16, "w.dat: item 1 is out of range"},
        {"-32769", {}, Read::int16, "w.dat: item 1 is out of range"},
        {"2147483648", {}, Read::int32, "w.dat: item 1 is out of range"},
        {"-2147483649", {}, Read::int32, "w.dat: item 1 is out of range"},
        {"99999999999999999999999999", {}, Read::int32, "w.dat: item 1 is out of range"},
        // Lines count in the numbering, so the report points at the place in the file.
        {"name\r\nclass\r\n5,x", {line("name"), line("class"), i16(5)}, Read::int16,
         "w.dat: item 4 is not a number: \"x\""},
        // The item as a report shows it: control bytes as \xNN, at most its first 60 characters.
        {"4\x1b[2J", {}, Read::int16, "w.dat: item 1 is not a number: \"4\\x1B[2J\""},
        {std::string(100000, '7') + "x", {}, Read::int32,
         "w.dat: item 1 is not a number: \"" + std::string(60, '7') + "...\""},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.message);
        ItemFile file;
        open_item_text(file, "w.dat", c.text);
        // ASSERT stops here because the item number in the report depends on these reads having
        // gone right.
        for (const Step& step : c.before) ASSERT_EQ(do_read(file, step.kind), step.expected);
        try {
            do_read(file, c.failing);
            // Reached only if the read did not throw. It records a failure without throwing, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

TEST(ItemFileWriting, RecordForm) {
    EXPECT_EQ(quoted("a, b"), "\"a, b\"");
    EXPECT_EQ(quoted(""), "\"\"");
    // record adds the commas and the CR LF but no quotes: a text has to go through quoted first,
    // while a number is passed bare.
    EXPECT_EQ(record({"0", quoted("")}), "0,\"\"\r\n");
    EXPECT_EQ(record({"1500", quoted("Ann Lee"), "-3"}), "1500,\"Ann Lee\",-3\r\n");
    EXPECT_EQ(record({quoted("SoundBlaster")}), "\"SoundBlaster\"\r\n");
    // A double quote would end the text early and shift every later item; a line end would split
    // the record. Both are written as harmless characters instead.
    EXPECT_EQ(quoted("say \"hi\""), "\"say 'hi'\"");
    // CR and LF become one blank each, hence the two blanks.
    EXPECT_EQ(quoted("two\r\nlines"), "\"two  lines\"");
    // The reader stops at the end-of-file mark, so the writer never writes one.
    EXPECT_EQ(quoted("eof\x1amark"), "\"eof mark\"");
}

TEST(ItemFileWriting, RecordsReadBackThroughTheReader) {
    const std::vector<std::pair<int, std::string>> table{
        {32767, "  lead and trail  "}, {-5, "comma, inside"}, {0, ""}, {12, "quote \" inside"}, {7, "x"}, {9, "mark \x1a inside"}};
    std::string text;
    for (const auto& [score, name] : table) text += record({std::to_string(score), quoted(name)});
    text += record({quoted("SoundBlaster")});
    text += record({"20"});

    ItemFile file;
    open_item_text(file, "Game.CFG", text);
    // Reads in the order of writing, a number and then a text for each pair. The quotes keep the
    // blanks at the ends and the comma inside a name from being dropped or taken as a separator.
    for (const auto& [score, name] : table) {
        EXPECT_EQ(read_int16(file), score);
        std::string expected = name;
        // Applies the writer's two replacements to the name, since what was replaced does not come
        // back: a double quote returns as a single one and the end-of-file mark as a blank.
        for (char& c : expected) {
            if (c == '"') c = '\'';
            if (c == '\x1a') c = ' ';
        }
        EXPECT_EQ(read_text(file), expected);
    }
    EXPECT_EQ(read_text(file), "SoundBlaster");
    EXPECT_EQ(read_int16(file), 20);
    EXPECT_TRUE(at_end(file));
}

// Each test that opens real files works in a fresh directory of its own.
class ItemFileOnDisk : public ::testing::Test {
protected:
    // The tests open files by plain name, and names with a directory are refused, so the temporary
    // directory has to be the current one. The old one is noted first for TearDown to return to.
    void SetUp() override {
        old_dir_ = fs::current_path();
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/zeb-items-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        fs::current_path(dir_);
    }
    void TearDown() override {
        // Leaves the directory before removing it; otherwise the process would stay in one that no
        // longer exists and the next SetUp could not ask where it is.
        fs::current_path(old_dir_);
        fs::remove_all(dir_);
    }
    void write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the test goes on. Binary mode keeps the bytes as given. Parent directories are not made,
        // so a test must create "sub" first.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    fs::path old_dir_, dir_;
};

TEST_F(ItemFileOnDisk, OpensWithoutRegardToCase) {
    write("GAME.CFG", "5,\"Bo\"\r\n");
    ItemFile file;
    open_item_file(file, "Game.CFG");
    EXPECT_TRUE(file.open);
    EXPECT_EQ(read_int16(file), 5);
    EXPECT_EQ(read_text(file), "Bo");
    try {
        read_text(file);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(std::string(error.what()), "Game.CFG: ends before item 3");  // the name as the program gave it
    }
    close_item_file(file);
    EXPECT_FALSE(file.open);
}

TEST_F(ItemFileOnDisk, MissingAndNonPlainNamesAreRefused) {
    write("zeb_t.dat", "1");
    fs::create_directory(dir_ / "sub");
    write("sub/inner.dat", "1");
    // Nobody writes to this pipe, so opening it in the ordinary way would wait for ever; the
    // reader has to see what it is beforehand.
    ASSERT_EQ(mkfifo((dir_ / "pipe.dat").c_str(), 0644), 0);
    // One byte over the limit, the smallest size that must be refused.
    write("big.dat", std::string(platform::data_file_limit_bytes + 1, '1'));
    // sub/inner.dat does exist, so its refusal is about the name and not a missing file.
    // "Pipe.DAT" finds pipe.dat whatever the case, and the report repeats the name as it was asked
    // for.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"zeb_m.dat", "zeb_m.dat: file not found"},
        {"sub", "sub: is not a file"},  // a directory or pipe in a data file's place
        {"Pipe.DAT", "Pipe.DAT: is not a file"},
        {"big.dat", "big.dat: is larger than the 4 MB a data file may hold"},
        {"sub/inner.dat", "sub/inner.dat: not a plain file name"},
        {"..\\zeb_t.dat", "..\\zeb_t.dat: not a plain file name"},
        {"..", "..: not a plain file name"},
        {"", ": not a plain file name"},
    };
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        ItemFile file;
        try {
            open_item_file(file, name);
            ADD_FAILURE() << "opened";
        } catch (const FileError& error) {
            EXPECT_EQ(std::string(error.what()), message);
        }
        // A refused open must leave the ItemFile closed, so that a caller who catches the error
        // can rely on the flag.
        EXPECT_FALSE(file.open);
    }
}

}  // namespace
