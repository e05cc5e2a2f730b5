// Ship definition files: the 13 lines as written, reading field by field with the values kept on
// an error, the speed words and the definition-name rule.
#include "formats/ship_definition.h"

#include "formats_fixture.h"

namespace {

using formats::ShipDefinition;
using ShipDefinitionTest = InTempDirectory;

// Checks that a ship definition is written as 13 lines and read back field by field, along with
// the speed words and the rule for file names. Tests write a definition, split the file with this
// helper and look at lines by index: 0 is the notice, 1 and 2 the name and class, 3 to 6 the
// description, 7 to 12 the numbers. Reads start from old_definition, whose values differ from the
// defaults and the test data, so a field that was not read keeps a recognisable value.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each round takes the text up to the next line end and steps over its two characters. Two
    // line ends in a row give an empty line, which the description needs, and a lone line feed
    // stays inside its line.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    // After the last line end start equals the length of the text. A failure here is recorded, but
    // the lines are still returned.
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return lines;
}

// A definition unlike the defaults in every field, so a kept old value shows.
ShipDefinition old_definition() {
    ShipDefinition d;
    d.name = "Old name";
    d.ship_class = "Old class";
    d.description = {"old 1", "old 2", "old 3", "old 4"};
    // Six different numbers, so that two fields exchanged by mistake are noticed.
    d.speed = 99, d.reserved_1 = 98, d.reserved_2 = 97, d.shoot_rate = 96, d.value = 95, d.hits_minus_one = 94;
    return d;
}

// The definition starts with old values in every field, so a field that the reset forgets would
// appear in the file.
TEST_F(ShipDefinitionTest, DefaultsAreWrittenAsThirteenLines) {
    ShipDefinition defaults = old_definition();
    formats::reset_ship_definition(defaults);
    ASSERT_TRUE(formats::write_ship_definition("Default.DEF", defaults).ok());
    const std::vector<uint8_t> bytes = file_bytes("Default.DEF");
    const std::string text(bytes.begin(), bytes.end());
    const std::vector<std::string> lines = lines_of(text);
    ASSERT_EQ(lines.size(), 13u);
    // Just the beginning of the notice is fixed here; the other twelve lines are compared in full.
    EXPECT_EQ(lines[0].rfind("ZEB Ver 1.1 ", 0), 0u) << lines[0];
    const std::vector<std::string> rest(lines.begin() + 1, lines.end());
    EXPECT_EQ(rest, (std::vector<std::string>{"No name", "No class", "Not defined", "", "", "", "4", "13", "25",
                                              "25", "25", "0"}));
    EXPECT_EQ(text.substr(text.size() - 3), "0\r\n");
    // A reset definition and a newly made one must give the same text, which keeps the two sets of
    // defaults in step.
    EXPECT_EQ(text, formats::ship_definition_text(ShipDefinition{}));
}

// Each case is written, read into a definition full of old values, compared field by field and
// written again. The second file must equal the first, so reading and saving without an edit
// changes nothing.
TEST_F(ShipDefinitionTest, FieldsRoundTripThroughTheFile) {
    struct Case {
        const char* what;
        ShipDefinition definition;
    };
    ShipDefinition negative;
    negative.value = -10;
    // These are the two ends of int16_t; one step further no longer fits the field.
    negative.speed = -32768;
    negative.hits_minus_one = 32767;
    ShipDefinition reserved;
    reserved.reserved_1 = 7;
    reserved.reserved_2 = 8;
    ShipDefinition punctuation;
    punctuation.name = "\"Quoted\", name";
    punctuation.ship_class = "a,b,,c";
    // A text takes its whole line, so commas, quotes and blanks at either end are ordinary
    // characters here, unlike in a file of separate items.
    punctuation.description = {"Fast, \"deadly\" and cheap", ",", "\"", "  blanks kept  "};
    ShipDefinition long_texts;  // longer than the editor's form allows: used as read
    long_texts.name = std::string(60, 'N');
    long_texts.description[3] = std::string(200, 'd');
    long_texts.shoot_rate = 0;
    long_texts.speed = 12;
    const Case cases[] = {{"value -10 and the 16-bit ends", negative},
                          {"reserved values 7 and 8 kept", reserved},
                          {"commas and quotes in texts", punctuation},
                          {"texts and values beyond the form's limits", long_texts}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(formats::write_ship_definition("SHIP.DEF", c.definition).ok());
        ShipDefinition read = old_definition();
        const formats::FileStatus status = formats::read_ship_definition("ship.def", read);
        ASSERT_TRUE(status.ok()) << status.reason;
        EXPECT_EQ(read.name, c.definition.name);
        EXPECT_EQ(read.ship_class, c.definition.ship_class);
        EXPECT_EQ(read.description, c.definition.description);
        EXPECT_EQ(read.speed, c.definition.speed);
        EXPECT_EQ(read.reserved_1, c.definition.reserved_1);
        EXPECT_EQ(read.reserved_2, c.definition.reserved_2);
        EXPECT_EQ(read.shoot_rate, c.definition.shoot_rate);
        EXPECT_EQ(read.value, c.definition.value);
        EXPECT_EQ(read.hits_minus_one, c.definition.hits_minus_one);
        // Written back after reading, the file is the same byte for byte.
        const std::vector<uint8_t> first = file_bytes("SHIP.DEF");
        ASSERT_TRUE(formats::write_ship_definition("SHIP.DEF", read).ok());
        EXPECT_EQ(file_bytes("SHIP.DEF"), first);
    }
    // Negative numbers are written with their sign and no blanks.
    ASSERT_TRUE(formats::write_ship_definition("SHIP.DEF", negative).ok());
    const std::vector<uint8_t> bytes = file_bytes("SHIP.DEF");
    const std::vector<std::string> lines = lines_of(std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[7], "-32768");
    EXPECT_EQ(lines[11], "-10");
    EXPECT_EQ(lines[12], "32767");
}

// The reserved numbers 7 and 8 differ from the defaults 13 and 25. They have to pass through the
// read and the write untouched while the name and speed are edited. The first line is not the
// usual notice and is accepted all the same.
TEST_F(ShipDefinitionTest, AnotherEditorsFileKeepsItsReservedValues) {
    write_text("Other.def", "made elsewhere\r\nKite\r\nScout\r\none\r\ntwo\r\nthree\r\nfour\r\n3\r\n7\r\n8\r\n10\r\n40\r\n1\r\n");
    ShipDefinition ship;
    ASSERT_TRUE(formats::read_ship_definition("OTHER.DEF", ship).ok());
    ship.name = "Kite II";  // edited in the form
    ship.speed = 6;
    ASSERT_TRUE(formats::write_ship_definition("OTHER.DEF", ship).ok());
    // The file was written back as OTHER.DEF but is looked up under its first name, which shows
    // that the existing file was replaced.
    const std::vector<uint8_t> bytes = file_bytes("Other.def");
    const std::vector<std::string> lines = lines_of(std::string(bytes.begin(), bytes.end()));
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[1], "Kite II");
    EXPECT_EQ(lines[7], "6");
    EXPECT_EQ(lines[8], "7");
    EXPECT_EQ(lines[9], "8");
}

// One text to read, with the status code it must give; code 0 means that the whole definition was
// read.
struct ReadCase {
    const char* what;
    std::string text;
    int16_t code;
    ShipDefinition expected;  // every field after the read, old values where the read stopped
};

std::vector<ReadCase> read_cases() {
    // The first seven lines, common to most cases: the notice, name, class and four description
    // lines, the third of them empty. The commas show that texts are not split.
    const std::string head = "notice, with a comma\r\nHornet\r\nRaider\r\nd1\r\nd2, \"x\"\r\n\r\nd4\r\n";
    ShipDefinition full = old_definition();
    full.name = "Hornet", full.ship_class = "Raider", full.description = {"d1", "d2, \"x\"", "", "d4"};
    full.speed = 3, full.reserved_1 = 13, full.reserved_2 = 25, full.shoot_rate = 20, full.value = 150,
    full.hits_minus_one = 2;
    ShipDefinition after_ten = full;
    after_ten.shoot_rate = 96, after_ten.value = 95, after_ten.hits_minus_one = 94;
    // The file ends before the first description line, so all four old descriptions remain.
    ShipDefinition after_three = old_definition();
    after_three.name = "Hornet", after_three.ship_class = "Raider";
    ShipDefinition bad_rate = after_ten;
    ShipDefinition only_notice = old_definition();
    ShipDefinition lf_only = full;
    // Code 62 means that the text ended too early and 13 that a number could not be read; 40000
    // gives 13 because it is above 32767. Numbers may be separated by commas as well as line ends,
    // may have blanks or tabs around them, and the last one needs no line end.
    return {
        {"a complete file", head + "3\r\n13\r\n25\r\n20\r\n150\r\n2\r\n", 0, full},
        {"blanks around the numbers", head + " 3 \r\n13\r\n\t25\r\n 20\r\n150  \r\n2\r\n", 0, full},
        {"the last line without its end", head + "3\r\n13\r\n25\r\n20\r\n150\r\n2", 0, full},
        {"numbers on one line", head + "3,13,25,20,150,2\r\n", 0, full},
        {"line feeds only", "n\nHornet\nRaider\nd1\nd2, \"x\"\n\nd4\n3\n13\n25\n20\n150\n2\n", 0, lf_only},
        {"a file ending after line 10", head + "3\r\n13\r\n25\r\n", 62, after_ten},
        {"a file ending after line 3", "notice\r\nHornet\r\nRaider\r\n", 62, after_three},
        {"an empty file", "", 62, only_notice},
        {"a rate that is not a number", head + "3\r\n13\r\n25\r\nfast\r\n150\r\n2\r\n", 13, bad_rate},
        {"a rate beyond 16 bits", head + "3\r\n13\r\n25\r\n40000\r\n150\r\n2\r\n", 13, bad_rate},
    };
}

TEST_F(ShipDefinitionTest, ReadingKeepsTheFieldsReadBeforeAnError) {
    for (const ReadCase& c : read_cases()) {
        SCOPED_TRACE(c.what);
        // Both ways in must agree: the text given directly, and the same text from a file found
        // under a name in other case.
        for (bool from_disk : {false, true}) {
            // A new old_definition for each read, otherwise values from the read before could hide
            // a field that was skipped.
            ShipDefinition read = old_definition();
            formats::FileStatus status;
            if (from_disk) {
                write_text("hornet.def", c.text);
                status = formats::read_ship_definition("HORNET.def", read);
            } else {
                status = formats::read_ship_definition_text("HORNET.def", c.text, read);
            }
            EXPECT_EQ(status.code, c.code) << status.reason;
            if (c.code != 0) {
                EXPECT_NE(status.reason.find("HORNET.def"), std::string::npos) << status.reason;
            }
            EXPECT_EQ(read.name, c.expected.name);
            EXPECT_EQ(read.ship_class, c.expected.ship_class);
            EXPECT_EQ(read.description, c.expected.description);
            EXPECT_EQ(read.speed, c.expected.speed);
            EXPECT_EQ(read.reserved_1, c.expected.reserved_1);
            EXPECT_EQ(read.reserved_2, c.expected.reserved_2);
            EXPECT_EQ(read.shoot_rate, c.expected.shoot_rate);
            EXPECT_EQ(read.value, c.expected.value);
            EXPECT_EQ(read.hits_minus_one, c.expected.hits_minus_one);
        }
    }
}

TEST_F(ShipDefinitionTest, MissingFilesFailedWritesAndNamesThatAreNotPlain) {
    ShipDefinition ship = old_definition();
    formats::FileStatus status = formats::read_ship_definition("NONE.DEF", ship);
    EXPECT_EQ(status.code, 53);
    EXPECT_NE(status.reason.find("NONE.DEF"), std::string::npos);
    // A file that is not found leaves the definition as it was.
    EXPECT_EQ(ship.name, "Old name");

    write_text("Keep.DEF", "unchanged");
    platform::machine.settings.disk_full = true;
    EXPECT_EQ(formats::write_ship_definition("KEEP.DEF", ship).code, 61);
    const std::vector<uint8_t> kept = file_bytes("Keep.DEF");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "unchanged");
    // The disk is made usable again so that the writes below are refused for their names and not
    // for lack of space.
    platform::machine.settings.disk_full = false;

    for (const char* name : {"../x.def", "dir/x.def", "x\\y.def"}) {
        EXPECT_EQ(formats::read_ship_definition(name, ship).code, 64) << name;
        EXPECT_EQ(formats::write_ship_definition(name, ship).code, 64) << name;
    }
}

// The values 0 and 8 are the first ones outside 1 to 7. They, a negative number and the largest
// 16-bit value give "Unknown", so a speed read from a file needs no range check before it is
// named.
TEST(SpeedWord, NamesTheSevenSpeedsAndNothingElse) {
    const std::pair<int16_t, const char*> cases[] = {
        {1, "Extremly Slow"}, {2, "Very Slow"}, {3, "Slow"},    {4, "Moderate"},     {5, "Fast"},
        {6, "Very Fast"},     {7, "Extremly Fast"}, {0, "Unknown"}, {8, "Unknown"}, {9, "Unknown"},
        {-1, "Unknown"},      {32767, "Unknown"}};
    for (const auto& [speed, word] : cases) EXPECT_EQ(formats::speed_word(speed), word) << speed;
}

TEST(ShipDefinitionName, TakesAtMostEightCharactersBeforeTheFirstDot) {
    const std::pair<const char*, const char*> cases[] = {
        {"HAWK.EBL", "HAWK.def"},         {"FIGHTER12.EBL", "FIGHTER1.def"}, {"ABCDEFGHIJ.EBL", "ABCDEFGH.def"},
        {"ABCDEFGH.EBL", "ABCDEFGH.def"}, {"NODOT", "NODOT.def"},            {"LONGNAMEWITHOUTDOT", "LONGNAME.def"},
        {"a.b.c", "a.def"},               {".EBL", ".def"},                 {"", ".def"},
        {"my ship.ebl", "my ship.def"}};
    for (const auto& [item, name] : cases) EXPECT_EQ(formats::ship_definition_name(item), name) << item;
}

}  // namespace
