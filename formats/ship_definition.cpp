// The ship definition record, its 13-line file, the speed words and the definition-name rule.
#include "formats/ship_definition.h"

#include "formats/item_file.h"
#include "platform/dos.h"

namespace formats {

// Turns a ship definition into its text lines and back, and derives definition file names from
// ship list items. Writing builds the whole text first and hands it to the platform layer; reading
// fetches the whole file, then parses it through an item reader. The field order is stated
// separately in the writer and in the reader's tables, so a change to one needs the same change in
// the other. The name function checks nothing itself; the two fault functions tell beforehand
// whether an item is usable.
const char* const ship_definition_notice = "ZEB Ver 1.1 ship definition, made with the ZEB ship editor";

void reset_ship_definition(ShipDefinition& definition) { definition = ShipDefinition{}; }

std::string ship_definition_text(const ShipDefinition& definition) {
    std::string text;
    // Fields go out as they stand, with no quoting, so each must hold no line break: one inside a
    // name would shift every later field on reading.
    auto line = [&text](const std::string& content) { text += content + "\r\n"; };
    line(ship_definition_notice);
    line(definition.name);
    line(definition.ship_class);
    for (const std::string& description_line : definition.description) line(description_line);
    for (int16_t number : {definition.speed, definition.reserved_1, definition.reserved_2,
                           definition.shoot_rate, definition.value, definition.hits_minus_one}) {
        line(std::to_string(number));
    }
    return text;
}

FileStatus write_ship_definition(const std::string& name, const ShipDefinition& definition) {
    if (!platform::plain_name(name)) return file_error(error_bad_file_name, name, "not a plain file name");
    std::string reason;
    if (!platform::replace_file(name, ship_definition_text(definition), reason)) {
        return write_failure(name, reason);
    }
    return {};
}

FileStatus read_ship_definition_text(const std::string& name, const std::string& text,
                                     ShipDefinition& definition) {
    ItemFile file;
    open_item_text(file, name, text);
    static const char* const line_names[] = {"notice", "name", "class", "description line 1",
                                             "description line 2", "description line 3",
                                             "description line 4"};
    // Parallel to line_names, so one index gives both the field and its name for an error. The
    // null entry is the notice: its line is still read, to move past it, and then dropped.
    std::string* const lines[] = {nullptr, &definition.name, &definition.ship_class,
                                  &definition.description[0], &definition.description[1],
                                  &definition.description[2], &definition.description[3]};
    for (int i = 0; i < 7; ++i) {
        std::string content;
        try {
            content = read_line(file);
        } catch (const FileError&) {
            return file_error(error_past_end, name, std::string("file ends before its ") + line_names[i]);
        }
        if (lines[i] != nullptr) *lines[i] = content;
    }
    static const char* const number_names[] = {"speed", "first reserved value", "second reserved value",
                                               "shooting rate", "score value", "hits"};
    int16_t* const numbers[] = {&definition.speed, &definition.reserved_1, &definition.reserved_2,
                                &definition.shoot_rate, &definition.value, &definition.hits_minus_one};
    for (int i = 0; i < 6; ++i) {
        // Tested before reading, so that running out of text is reported apart from a bad number.
        // With nine lines, speed and the first reserved value are stored, then i = 2 reports that
        // the file ends before its second reserved value.
        if (at_end(file)) {
            return file_error(error_past_end, name, std::string("file ends before its ") + number_names[i]);
        }
        try {
            *numbers[i] = read_int16(file);
        } catch (const FileError& error) {
            return FileStatus{error_type_mismatch,
                              std::string(error.what()) + " (the " + number_names[i] + ")"};
        }
    }
    return {};
}

FileStatus read_ship_definition(const std::string& name, ShipDefinition& definition) {
    if (!platform::plain_name(name)) return file_error(error_bad_file_name, name, "not a plain file name");
    std::string text;
    const platform::ReadResult result = platform::read_data_file(name, text);
    if (result != platform::ReadResult::ok) return read_failure(name, result);
    return read_ship_definition_text(name, text, definition);
}

std::string speed_word(int16_t speed) {
    switch (speed) {
        case 1: return "Extremly Slow";
        case 2: return "Very Slow";
        case 3: return "Slow";
        case 4: return "Moderate";
        case 5: return "Fast";
        case 6: return "Very Fast";
        case 7: return "Extremly Fast";
        default: return "Unknown";
    }
}

std::string ship_list_item_fault(const std::string& item) {
    if (item.empty()) return "is empty";
    if (!platform::plain_name(item)) return "is not a plain file name (it may hold no /, \\ or ..)";
    // Must follow the empty test, since it looks at the first character. An item such as ".EBL"
    // would otherwise give the bare name ".def".
    if (item[0] == '.') return "gives no definition file name (nothing comes before its first \".\")";
    return "";
}

std::string ship_item_fault(const std::string& item) {
    const std::string fault = ship_list_item_fault(item);
    if (!fault.empty()) return fault;
    for (char c : item) {
        if (c == ' ' || c == '\t' || c == '"') return "holds a blank or a quote, which a command line would split";
        // The cast matters where char is signed: bytes from 128 up would be negative there and be
        // refused as control characters. A tab never gets here, as the test above reports it as a
        // blank.
        if (static_cast<unsigned char>(c) < 32 || c == 127) return "holds a control character";
    }
    return "";
}

std::string ship_definition_name(const std::string& item) {
    // Without a dot, find gives npos and substr keeps the whole item, so "SCOUT" gives
    // "SCOUT.def". Items alike in their first eight characters share one definition:
    // "FIGHTER12.EBL" and "FIGHTER13.EBL" both lead to "FIGHTER1.def".
    const std::string base = item.substr(0, item.find('.'));
    return base.substr(0, 8) + ".def";
}

}  // namespace formats
