// zeb_kit_files: turns the demo game's reviewable sources into the files the kit's programs read:
// ship sources into ship definition files, notes-and-numbers wave text into the wave file, and
// plain text into text with carriage return and line feed line ends.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/ship_definition.h"

namespace {

// Carries a finished message: main catches this type, prints the text after the program's name and
// returns 1. The thrower therefore puts the file name, and the line where there is one, into the
// message itself.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Binary mode hands over the bytes as stored, carriage returns included; source_lines deals with
// the line ends.
std::string read_source(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) throw Failure(name + ": cannot be opened");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps the CR LF pairs built by the callers as they are. A stream that did not open
// ignores the insertion and stays failed, so the one test after it reports a failed open too.
void write_output(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw Failure(name + ": cannot be written");
}

// Drops one carriage return before each line feed, so LF and CR LF sources give the same lines.
// Empty lines are kept, because callers use index + 1 as the line number in their messages:
// "a\r\n\nb" gives "a", "" and "b".
std::vector<std::string> source_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A last line without a line feed still counts, while text that ends in a line feed gains no
    // empty line after it.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Text of blanks alone returns early, since there is no first character to cut from. For "  speed
// " the first kept index is 2 and the last 6, so 5 characters are taken.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") + 1 - first);
}

// The text with every line ended by carriage return and line feed.
std::string crlf_text(const std::string& text) {
    std::string out;
    for (const std::string& line : source_lines(text)) out += line + "\r\n";
    return out;
}

// The bounds must lie within int16_t, or the final cast would change the value. strtol clamps a
// number too big for long to its own limits, which the range test then refuses.
int16_t number(const std::string& where, const std::string& text, long low, long high) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // A stop before the terminator refuses "12x". Empty text needs its own test, because there
    // strtol stops on the terminator at once and returns 0.
    if (text.empty() || *end != '\0' || value < low || value > high) {
        throw Failure(where + ": \"" + text + "\" is not a number from " + std::to_string(low) + " to " +
                      std::to_string(high));
    }
    return static_cast<int16_t>(value);
}

// A ship source: "field = value" lines named as the definition's fields, "description" given
// four times in order, "#" lines for notes. Every value is held to the limits the ship editor's
// form sets, so the demo's ships are ships the editor could have made.
formats::ShipDefinition parse_ship(const std::string& name, const std::string& text) {
    formats::ShipDefinition ship;
    int descriptions = 0;
    std::vector<std::string> seen;
    const std::vector<std::string> lines = source_lines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string where = name + ":" + std::to_string(i + 1);
        const std::string line = trimmed(lines[i]);
        // A note needs "#" as the first character that is not blank; further along the line it
        // belongs to the value.
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) throw Failure(where + ": expected \"field = value\"");
        const std::string field = trimmed(line.substr(0, equals));
        // The split is at the first "=", so a value may itself contain more of them.
        const std::string value = trimmed(line.substr(equals + 1));
        auto text_field = [&](std::string& target, size_t limit) {
            if (value.size() > limit) {
                throw Failure(where + ": " + field + " is longer than " + std::to_string(limit) + " characters");
            }
            target = value;
        };
        // Handled ahead of the duplicate check, since this field has to repeat; the count picks
        // the next slot, and testing it first keeps the index within 0 to 3.
        if (field == "description") {
            if (descriptions == 4) throw Failure(where + ": more than four description lines");
            text_field(ship.description[descriptions++], 40);
            continue;
        }
        for (const std::string& earlier : seen) {
            if (earlier == field) throw Failure(where + ": " + field + " given twice");
        }
        seen.push_back(field);
        if (field == "name") text_field(ship.name, 16);
        else if (field == "ship_class") text_field(ship.ship_class, 16);
        else if (field == "speed") ship.speed = number(where, value, 1, 7);
        else if (field == "reserved_1") ship.reserved_1 = number(where, value, -32768, 32767);
        else if (field == "reserved_2") ship.reserved_2 = number(where, value, -32768, 32767);
        else if (field == "shoot_rate") ship.shoot_rate = number(where, value, 1, 50);
        else if (field == "value") ship.value = number(where, value, -32768, 32767);
        else if (field == "hits_minus_one") ship.hits_minus_one = number(where, value, 0, 32767);
        else throw Failure(where + ": unknown field \"" + field + "\"");
    }
    // reserved_1 and reserved_2 may be left out and then keep what a new ShipDefinition holds.
    for (const char* required : {"name", "ship_class", "speed", "shoot_rate", "value", "hits_minus_one"}) {
        bool found = false;
        for (const std::string& field : seen) found = found || field == required;
        if (!found) throw Failure(name + ": no " + required);
    }
    if (descriptions != 4) throw Failure(name + ": " + std::to_string(descriptions) + " description lines, not 4");
    return ship;
}

// The wave text: "#" starts a note to the end of the line; the rest are integers separated by
// commas, blanks or line ends, seven to a slot record, six records to a wave. Each record is
// checked so that the runner never meets a value it does not support.
std::string wave_file_text(const std::string& name, const std::string& text) {
    std::vector<std::vector<long>> records;
    const std::vector<std::string> lines = source_lines(text);
    std::vector<long> record;
    size_t record_line = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i].substr(0, lines[i].find('#'));
        // With commas and tabs turned into blanks, a run of separators counts as one: "1,,2" gives
        // two numbers and no empty item.
        for (char& c : line) {
            if (c == ',' || c == '\t') c = ' ';
        }
        size_t position = 0;
        while ((position = line.find_first_not_of(' ', position)) != std::string::npos) {
            const size_t end = line.find(' ', position);
            const std::string item = line.substr(position, end == std::string::npos ? std::string::npos : end - position);
            // After the line's last item this is npos, from which the next search finds nothing,
            // and the loop ends.
            position = end;
            // A record may run over several lines. Its checks name the line where it began, while
            // a bad number is reported at its own line.
            if (record.empty()) record_line = i + 1;
            record.push_back(number(name + ":" + std::to_string(i + 1), item, -32768, 32767));
            if (record.size() == 7) {
                const std::string where = name + ":" + std::to_string(record_line);
                const long x = record[0], y = record[1], pattern = record[2], type = record[3];
                const long bonus = record[4], bonus_y = record[6];
                // An x of 999 exempts the record from the position, pattern and type checks; the
                // bonus checks below still apply to it.
                if (x != 999 && (x < -180 || x > 499 || y < -180 || y > 200)) {
                    throw Failure(where + ": a ship placed where it is dropped at once");
                }
                if (x != 999 && (pattern < 1 || pattern > 31)) throw Failure(where + ": pattern is not 1 to 31");
                if (x != 999 && (type < 0 || type > 5)) throw Failure(where + ": type is not 0 to 5");
                if (bonus < 0 || bonus > 5) throw Failure(where + ": bonus is not 0 to 5");
                if (bonus != 0 && bonus_y > 191) throw Failure(where + ": the bonus item falls out unseen");
                records.push_back(record);
                record.clear();
            }
        }
    }
    if (!record.empty()) throw Failure(name + ":" + std::to_string(record_line) + ": a slot record of fewer than 7 numbers");
    // The count must be a multiple of six: 12 records make two waves, 13 are refused, and so is a
    // source without records.
    if (records.empty() || records.size() % 6 != 0) {
        throw Failure(name + ": " + std::to_string(records.size()) + " slot records, not a whole number of waves of 6");
    }
    std::string out;
    for (const std::vector<long>& r : records) {
        // The source's layout is not kept: each record becomes one line of seven numbers joined by
        // commas, even if it was spread over several lines.
        for (size_t i = 0; i < r.size(); ++i) out += (i ? "," : "") + std::to_string(r[i]);
        out += "\r\n";
    }
    return out;
}

// Returns 2, so a caller can tell a wrong command line from a failed conversion, which returns 1.
int usage() {
    std::cerr << "usage: zeb_kit_files definition SHIP_SOURCE FILE.DEF\n"
                 "       zeb_kit_files waves WAVE_TEXT KIT_DIRECTORY   (writes the wave file there)\n"
                 "       zeb_kit_files text SOURCE FILE                (line ends made CR LF)\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string command = argv[1], source = argv[2], target = argv[3];
    try {
        if (command == "definition") {
            // The source is read, parsed and checked before write_output opens the target, so a
            // refused source leaves an existing target untouched. The other two commands keep the
            // same order.
            write_output(target, formats::ship_definition_text(parse_ship(source, read_source(source))));
        } else if (command == "waves") {
            // "wave." and three bytes 0xFF, the name the runner opens.
            write_output(target + "/wave.\xFF\xFF\xFF", wave_file_text(source, read_source(source)));
        } else if (command == "text") {
            write_output(target, crlf_text(read_source(source)));
        } else {
            return usage();
        }
    } catch (const Failure& failure) {
        std::cerr << "zeb_kit_files: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
