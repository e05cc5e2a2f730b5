// The game as one web page: the runner for the browser (zebrun.html, which make web builds) with
// the game's files, its title and its name put in, written as NAME.html. The page plays opened from
// the disk or from any web server, with no network at all.
#include <algorithm>
#include <filesystem>
#include <vector>

#include "formats/game_config.h"
#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "formats/wave_file.h"
#include "kit/routines.h"
#include "kit/state.h"
#include "platform/dos.h"

namespace kit {

namespace fs = std::filesystem;

namespace {

const char* const web_runner_name = "zebrun.html";
const std::string title_marker = "<title>ZEB web runner</title>";
const std::string game_marker = "<script type=\"application/json\" id=\"zeb-game\"></script>";

// What the runner reads besides the ships of ship.lst.
const std::vector<std::string> game_files = {formats::wave_file_name, "Game.CFG", "zeb_t.dat", "zeb_m.dat",
                                             "zeb_i.dat", "story.txt", "victory.txt", "readme.txt",
                                             "ship.lst", "dosname.dat"};

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const uint32_t n = uint32_t(bytes[i]) << 16 | (i + 1 < bytes.size() ? uint32_t(bytes[i + 1]) << 8 : 0) |
                           (i + 2 < bytes.size() ? uint32_t(bytes[i + 2]) : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// A JSON string of UTF-8 text; "<" escaped too, so nothing in it can end the page's script element.
std::string json_text(const std::string& utf8) {
    std::string out = "\"";
    static const char hex[] = "0123456789abcdef";
    for (char c : utf8) {
        const auto byte = uint8_t(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || c == '<') {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string html_text(const std::string& utf8) {
    std::string out;
    for (char c : utf8) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::string first_item(const std::string& file_name) {
    try {
        return formats::read_first_text(file_name);
    } catch (const formats::FileError&) {
        return "";
    }
}

// The game's files by the names they have here: the fixed ones, then each ship's sprite and
// definition. "" when all are there, else what is missing.
std::string collect_files(std::vector<std::string>& names) {
    for (const std::string& name : game_files) {
        const std::string found = platform::find_file(name);
        if (found.empty()) return platform::report_text(name) + " is missing";
        names.push_back(found);
    }
    try {
        formats::ItemFile list;
        formats::open_item_file(list, "ship.lst");
        for (int i = 0; i < ship_list_count; ++i) {
            const std::string item = formats::read_text(list);
            const std::string fault = formats::ship_list_item_fault(item);
            if (!fault.empty()) return "ship.lst item " + std::to_string(i + 1) + " " + fault;
            for (const std::string& name : {item, formats::ship_definition_name(item)}) {
                const std::string found = platform::find_file(name);
                if (found.empty()) return platform::report_text(name) + " (in ship.lst) is missing";
                if (std::find(names.begin(), names.end(), found) == names.end()) names.push_back(found);
            }
        }
        formats::close_item_file(list);
    } catch (const formats::FileError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

std::string web_runner_path(const std::string& program_dir) {
    // Beside the kit's programs (the kit directory, a game made by zeb --new), in share/zeb beside
    // bin/, or where make install put the kit.
    std::error_code error;
    for (const fs::path& candidate : {fs::path(program_dir) / web_runner_name,
                                      fs::path(program_dir) / ".." / "share" / "zeb" / web_runner_name,
                                      fs::path(ZEB_TEMPLATE_DIR).parent_path() / web_runner_name}) {
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    return "";
}

std::string web_page_name() {
    std::string name = first_item("dosname.dat");
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    if (name.size() > 8) name.resize(8);
    if (name.empty() || !std::all_of(name.begin(), name.end(), platform::dos_name_character)) return "";
    return name + ".html";
}

std::string export_web_page(const std::string& output, const std::string& program_dir) {
    const std::string runner = web_runner_path(program_dir);
    if (runner.empty()) return "The web runner is not built: run \"make web\" in the kit's source, then try again.";
    const std::string name = web_page_name();
    if (name.empty()) return "The game has no file name yet (dosname.dat): give it one in the Title Maker.";
    std::string page;
    if (platform::read_path(runner, page) != platform::ReadResult::ok ||
        page.find(title_marker) == std::string::npos || page.find(game_marker) == std::string::npos)
        return runner + " is not the kit's web runner.";

    std::vector<std::string> names;
    const std::string missing = collect_files(names);
    if (!missing.empty()) return "The game is not complete: " + missing + ".";
    const std::string title = platform::utf8_of_dos_text(game_title());
    std::string game = "{\"name\":" + json_text(name.substr(0, name.size() - 5)) + ",\"title\":" + json_text(title) +
                       ",\"files\":{";
    const std::string config = platform::find_file("Game.CFG");
    for (size_t i = 0; i < names.size(); ++i) {
        std::vector<uint8_t> bytes;
        if (names[i] == config) {
            // As a packed game does, the page starts with empty high scores: the author's stay here.
            const std::string fresh = formats::default_game_config();
            bytes.assign(fresh.begin(), fresh.end());
        } else if (!platform::read_file(names[i], bytes)) {
            return platform::report_text(names[i]) + " cannot be read.";
        }
        game += (i > 0 ? "," : "") + json_text(platform::name_as_text(names[i])) + ":\"" + base64(bytes) + "\"";
    }
    game += "}}";
    page.replace(page.find(game_marker), game_marker.size(),
                 "<script type=\"application/json\" id=\"zeb-game\">" + game + "</script>");
    page.replace(page.find(title_marker), title_marker.size(),
                 "<title>" + html_text(title.empty() ? name : title) + "</title>");

    const std::string target = output.empty() ? name : output;
    std::string reason;
    const std::vector<uint8_t> bytes(page.begin(), page.end());
    const bool written = output.empty() ? platform::replace_file(target, bytes, reason)
                                        : platform::replace_path(target, bytes, reason);
    if (!written) return target + " could not be written: " + reason + ".";
    return "";
}

}  // namespace kit
