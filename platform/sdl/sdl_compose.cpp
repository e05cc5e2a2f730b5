// The trimmed compose table: which table the X library would read for the locale, the sequences
// of it whose result the machine's keyboard can take, and the table held in memory while the
// window opens.
#include "platform/sdl/sdl_compose.h"

#include <locale.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/sdl/sdl_mapping.h"

namespace platform {

namespace {

// The whole of a file; "" when it cannot be read.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "";
    std::string text(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

// The lines of a text, one at each call: false at its end.
bool next_line(std::string_view& text, std::string_view& line) {
    if (text.empty()) return false;
    const size_t end = text.find('\n');
    line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return true;
}

// A line's first two words, a colon after a word not counted ("C.UTF-8:  en_US.UTF-8").
bool two_words(std::string_view line, std::string_view& left, std::string_view& right) {
    constexpr std::string_view blanks = " \t\r";
    std::string_view* words[] = {&left, &right};
    for (std::string_view* word : words) {
        const size_t start = line.find_first_not_of(blanks);
        if (start == std::string_view::npos) return false;
        line.remove_prefix(start);
        const size_t end = std::min(line.find_first_of(blanks), line.size());
        *word = line.substr(0, end);
        line.remove_prefix(end);
        if (word->size() > 1 && word->back() == ':') word->remove_suffix(1);
    }
    return left[0] != '#';
}

// What the file maps the name to, reading "left right" lines one way or the other; "" for none.
std::string mapped_name(const std::string& file, const std::string& name, bool right_to_left) {
    const std::string text = file_text(file);
    std::string_view rest = text, line, left, right;
    while (next_line(rest, line)) {
        if (!two_words(line, left, right)) continue;
        if ((right_to_left ? right : left) == name) return std::string(right_to_left ? left : right);
    }
    return "";
}

// The X library's second try for a name not in locale.alias: the codeset in lower case without
// its dashes ("en_US.UTF-8" as "en_US.utf8").
std::string plain_codeset(const std::string& locale) {
    const size_t dot = locale.find_first_of(".@");
    if (dot == std::string::npos) return locale;
    std::string plain = locale.substr(0, dot);
    for (size_t i = dot; i < locale.size(); ++i) {
        if (locale[i] != '-') plain += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i])));
    }
    return plain;
}

std::vector<std::string> dir_list(const std::string& dirs_with_colons) {
    std::vector<std::string> dirs;
    std::string dir;
    std::istringstream list(dirs_with_colons);
    while (std::getline(list, dir, ':')) {
        if (!dir.empty()) dirs.push_back(dir);
    }
    return dirs;
}

bool utf8_codeset(const std::string& locale) {
    const std::string plain = plain_codeset(locale);
    const size_t dot = plain.find('.');
    return dot != std::string::npos && plain.substr(dot + 1, plain.find('@', dot) - dot - 1) == "utf8";
}

// The bytes of a quoted result, from just past its opening quote; false when it has no end.
bool quoted_text(std::string_view line, size_t from, std::string& text) {
    text.clear();
    for (size_t i = from; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') return true;
        if (c != '\\' || i + 1 == line.size()) {
            text += c;
            continue;
        }
        const char next = line[++i];
        if (next == 'x' || next == 'X') {
            int value = 0, digits = 0;
            while (digits < 2 && i + 1 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1]))) {
                const char digit = static_cast<char>(std::tolower(static_cast<unsigned char>(line[++i])));
                value = value * 16 + (digit <= '9' ? digit - '0' : digit - 'a' + 10);
                ++digits;
            }
            text += static_cast<char>(value);
        } else if (next >= '0' && next <= '7') {
            int value = next - '0', digits = 1;
            while (digits < 3 && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '7') {
                value = value * 8 + (line[++i] - '0');
                ++digits;
            }
            text += static_cast<char>(value);
        } else {
            text += next;
        }
    }
    return false;
}

// The locale the X library takes for the keyboard: the one the environment names for characters,
// when the whole environment names locales that exist (else the program's own, "C").
std::string environment_locale() {
    // The last one is kept: its data stays loaded for the X library's own setting of the locale.
    static locale_t kept = static_cast<locale_t>(nullptr);
    const locale_t whole = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    if (kept != static_cast<locale_t>(nullptr)) freelocale(kept);
    kept = whole;
    if (whole == static_cast<locale_t>(nullptr)) return "C";
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

bool user_has_own_table() {
    if (std::getenv("XCOMPOSEFILE") != nullptr) return true;
    const char* home = std::getenv("HOME");
    return home != nullptr && access((std::string(home) + "/.XCompose").c_str(), F_OK) == 0;
}

}  // namespace

std::string locale_compose_file(const std::string& locale_dirs, const std::string& locale) {
    const std::vector<std::string> dirs = dir_list(locale_dirs);
    std::string resolved;
    for (const std::string& dir : dirs) {
        resolved = mapped_name(dir + "/locale.alias", locale, false);
        if (resolved.empty() && plain_codeset(locale) != locale) {
            resolved = mapped_name(dir + "/locale.alias", plain_codeset(locale), false);
        }
        if (!resolved.empty()) break;
    }
    if (resolved.empty()) resolved = locale;
    // The table's results are written in the locale's codeset; only UTF-8 is read here.
    if (!utf8_codeset(resolved)) return "";
    for (const std::string& dir : dirs) {
        const std::string file = mapped_name(dir + "/compose.dir", resolved, true);
        if (file.empty()) continue;
        const std::string path = file[0] == '/' ? file : dir + "/" + file;
        if (access(path.c_str(), R_OK) == 0) return path;
    }
    return "";
}

std::optional<std::string> keyboard_compose_table(std::string_view table) {
    std::string kept, result;
    std::string_view line;
    while (next_line(table, line)) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos || line[start] == '#') continue;
        if (line.substr(start, 7) == "include") return std::nullopt;
        // A sequence: its keys (named in angle brackets, "<colon>" among them), a colon, then its
        // result, quoted, a keysym, or both.
        const size_t colon = line.find(':', start);
        const size_t quote = colon != std::string_view::npos ? line.find_first_not_of(" \t", colon + 1) : std::string_view::npos;
        const bool quoted = quote != std::string_view::npos && line[quote] == '"';
        if (quoted && quoted_text(line, quote + 1, result) && cp437_for_utf8(result.c_str()).empty()) continue;
        kept += line;
        kept += '\n';
    }
    return kept;
}

TrimmedCompose::TrimmedCompose() {
    if (user_has_own_table()) return;
    const char* dir_setting = getuid() == geteuid() && getgid() == getegid() ? std::getenv("XLOCALEDIR") : nullptr;
    const std::string dirs = (dir_setting != nullptr ? std::string(dir_setting) + ":" : std::string()) + "/usr/share/X11/locale";
    const std::string file = locale_compose_file(dirs, environment_locale());
    const std::string table = file.empty() ? std::string() : file_text(file);
    if (table.empty()) return;
    const std::optional<std::string> trimmed = keyboard_compose_table(table);
    if (!trimmed) return;
    table_fd = memfd_create("compose", MFD_CLOEXEC);
    if (table_fd < 0) return;
    if (write(table_fd, trimmed->data(), trimmed->size()) != static_cast<ssize_t>(trimmed->size())) {
        close(table_fd);
        table_fd = -1;
        return;
    }
    setenv("XCOMPOSEFILE", ("/proc/self/fd/" + std::to_string(table_fd)).c_str(), 1);
}

TrimmedCompose::~TrimmedCompose() {
    if (table_fd < 0) return;
    // The table has been read; a program started in place finds its own.
    unsetenv("XCOMPOSEFILE");
    close(table_fd);
}

}  // namespace platform
