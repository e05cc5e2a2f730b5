// The item-file reader and the record writer. Items are read the way BASIC's INPUT# read a
// sequential file, so files written by the DOS tools read the same here.
#include "formats/item_file.h"

#include <climits>
#include <utility>

#include "platform/dos.h"

namespace formats {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }
constexpr char end_of_file_mark = '\x1a';

[[noreturn]] void throw_error(const ItemFile& file, const std::string& what) {
    throw FileError(file.name + ": " + what);
}

// The number the next read will have in reports: lines and items count alike, so a report points
// at the place in the file whatever mix of reads the program makes.
std::string next_number(const ItemFile& file) { return std::to_string(file.items_read + 1); }

void skip_blanks(ItemFile& file) {
    while (file.position < file.text.size() && is_blank(file.text[file.position])) ++file.position;
}

// Blank lines and blanks before an item are not items: INPUT# skipped them.
void skip_to_item(ItemFile& file) {
    while (file.position < file.text.size() &&
           (is_blank(file.text[file.position]) || is_line_end(file.text[file.position])))
        ++file.position;
}

// One separator after an item: a comma, or a line end (CR, LF or CR LF). Anything else is left
// for the next item (a blank between two numbers separates them).
void take_separator(ItemFile& file) {
    skip_blanks(file);
    if (file.position >= file.text.size()) return;
    char c = file.text[file.position];
    if (c == ',') {
        ++file.position;
    } else if (c == '\r') {
        ++file.position;
        if (file.position < file.text.size() && file.text[file.position] == '\n') ++file.position;
    } else if (c == '\n') {
        ++file.position;
    }
}

void require_item(ItemFile& file) {
    if (!file.open) throw_error(file, "is not open");
    skip_to_item(file);
    if (file.position >= file.text.size()) throw_error(file, "ends before item " + next_number(file));
}

// The characters of a number item: up to a blank, a comma or a line end. Empty between two commas.
std::string number_token(ItemFile& file) {
    size_t start = file.position;
    while (file.position < file.text.size()) {
        char c = file.text[file.position];
        if (is_blank(c) || is_line_end(c) || c == ',') break;
        ++file.position;
    }
    return file.text.substr(start, file.position - start);
}

int64_t read_integer(ItemFile& file, int64_t low, int64_t high) {
    require_item(file);
    std::string token = number_token(file);
    std::string number = next_number(file);
    take_separator(file);
    ++file.items_read;
    // An empty item reads as 0, as INPUT# gave 0 for a number between two commas.
    if (token.empty()) return 0;
    size_t i = 0;
    bool negative = false;
    if (token[0] == '-' || token[0] == '+') {
        negative = token[0] == '-';
        i = 1;
    }
    if (i == token.size()) throw_error(file, "item " + number + " is not a number: \"" + platform::report_text(token) + "\"");
    int64_t value = 0;
    bool too_big = false;
    for (; i < token.size(); ++i) {
        char c = token[i];
        if (c < '0' || c > '9') throw_error(file, "item " + number + " is not a number: \"" + platform::report_text(token) + "\"");
        if (!too_big) {
            value = value * 10 + (c - '0');
            if (value > int64_t(1) << 40) too_big = true;
        }
    }
    if (negative) value = -value;
    if (too_big || value < low || value > high) throw_error(file, "item " + number + " is out of range");
    return value;
}

}  // namespace

void open_item_text(ItemFile& file, const std::string& name, std::string text) {
    file.name = name;
    // DOS files may end with the end-of-file mark 0x1A; INPUT# read nothing after it.
    size_t mark = text.find(end_of_file_mark);
    if (mark != std::string::npos) text.resize(mark);
    file.text = std::move(text);
    file.position = 0;
    file.items_read = 0;
    file.open = true;
}

void open_item_file(ItemFile& file, const std::string& name) {
    file = ItemFile{};
    file.name = name;
    if (!platform::plain_name(name)) throw FileError(name + ": not a plain file name");
    std::string text;
    const platform::ReadResult result = platform::read_data_file(name, text);
    if (result != platform::ReadResult::ok) throw FileError(name + ": " + platform::read_result_reason(result));
    open_item_text(file, name, std::move(text));
}

void close_item_file(ItemFile& file) {
    file.text.clear();
    file.position = 0;
    file.open = false;
}

bool at_end(const ItemFile& file) {
    for (size_t i = file.position; i < file.text.size(); ++i) {
        char c = file.text[i];
        if (!is_blank(c) && !is_line_end(c)) return false;
    }
    return true;
}

std::string read_text(ItemFile& file) {
    require_item(file);
    std::string value;
    const std::string& text = file.text;
    if (text[file.position] == '"') {
        // A quoted text ends at the closing quote; what follows it up to the separator is dropped.
        size_t start = ++file.position;
        while (file.position < text.size() && text[file.position] != '"') ++file.position;
        value = text.substr(start, file.position - start);
        if (file.position < text.size()) ++file.position;
        while (file.position < text.size() && text[file.position] != ',' && !is_line_end(text[file.position]))
            ++file.position;
    } else {
        size_t start = file.position;
        while (file.position < text.size() && text[file.position] != ',' && !is_line_end(text[file.position]))
            ++file.position;
        size_t end = file.position;
        while (end > start && is_blank(text[end - 1])) --end;
        value = text.substr(start, end - start);
    }
    take_separator(file);
    ++file.items_read;
    return value;
}

int16_t read_int16(ItemFile& file) { return int16_t(read_integer(file, INT16_MIN, INT16_MAX)); }

int32_t read_int32(ItemFile& file) { return int32_t(read_integer(file, INT32_MIN, INT32_MAX)); }

std::string read_number_text(ItemFile& file) {
    require_item(file);
    if (file.text[file.position] == '"') return read_text(file);
    std::string token = number_token(file);
    take_separator(file);
    ++file.items_read;
    return token;
}

std::string read_first_text(const std::string& name) {
    ItemFile file;
    open_item_file(file, name);
    std::string text = read_text(file);
    close_item_file(file);
    return text;
}

std::string read_line(ItemFile& file) {
    if (!file.open) throw_error(file, "is not open");
    const std::string& text = file.text;
    if (file.position >= text.size()) throw_error(file, "ends before item " + next_number(file));
    size_t start = file.position;
    while (file.position < text.size() && !is_line_end(text[file.position])) ++file.position;
    std::string line = text.substr(start, file.position - start);
    if (file.position < text.size()) {
        // CR LF, LF, or a lone CR: one line end.
        if (text[file.position] == '\r') {
            ++file.position;
            if (file.position < text.size() && text[file.position] == '\n') ++file.position;
        } else {
            ++file.position;
        }
    }
    ++file.items_read;
    return line;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') {
            out += '\'';
        } else if (is_line_end(c) || c == end_of_file_mark) {
            out += ' ';
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string record(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += fields[i];
    }
    out += "\r\n";
    return out;
}

std::string tool_field(const std::string& item) {
    bool number = !item.empty();
    for (size_t i = 0; i < item.size(); ++i)
        if (!((item[i] >= '0' && item[i] <= '9') || (i == 0 && item[i] == '-' && item.size() > 1))) number = false;
    return number ? item : quoted(item);
}

}  // namespace formats
