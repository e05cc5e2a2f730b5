// The text-page viewer of story.txt, readme.txt and victory.txt: 18 centred lines a page under the
// page heading, a line "*" ending its page early, a key turning each page.
#include <vector>

#include "formats/item_file.h"
#include "platform/graphics.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

namespace {

constexpr int16_t page_lines = 18;
constexpr int16_t first_line_y = 30;
constexpr int16_t line_step = 9;

void draw_heading(const std::string& name) {
    const InfoData& info = state.info;
    if (name == "story.txt") {
        draw_edged_text(8, info.heading_edge, info.heading_face, info.heading, 1);
    } else if (name == "victory.txt") {
        draw_edged_text(8, info.heading_edge, info.heading_face, "VICTORY", 1);
    }
}

// Lines are read up to the last byte of the file: a trailing empty line is a line too.
bool file_ended(const formats::ItemFile& file) { return file.position >= file.text.size(); }

}  // namespace

std::vector<std::vector<std::string>> text_file_pages(formats::ItemFile& file) {
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> page;
    while (!file_ended(file)) {
        std::string line = formats::read_line(file);
        bool page_ends = false;
        if (line == "*") {
            // The page ends here, the "*" shown as an empty line.
            line.clear();
            page_ends = true;
        }
        page.push_back(line);
        if (file_ended(file)) break;
        if (page_ends || page.size() >= size_t(page_lines)) {
            pages.push_back(page);
            page.clear();
        }
    }
    if (!page.empty()) pages.push_back(page);
    return pages;
}

void draw_text_page(const std::string& name, const std::vector<std::string>& lines) {
    draw_heading(name);
    int16_t y = first_line_y;
    for (const std::string& line : lines) {
        draw_edged_text(y, state.info.text_edge, state.info.text_face, line, 0);
        y = int16_t(y + line_step);
    }
}

void show_text_file(const std::string& name) {
    platform::show_page(0);
    platform::set_draw_page(1);
    platform::clear_page(0, 0);
    platform::clear_page(0, 1);
    // Only the horizontal placing changes; the vertical one stays centred as the title screen set it.
    platform::set_text_justify(2, 2);

    formats::ItemFile file;
    formats::open_item_file(file, name);
    const std::vector<std::vector<std::string>> pages = text_file_pages(file);
    formats::close_item_file(file);
    if (pages.empty()) draw_heading(name);  // an empty file shows nothing and waits for nothing
    for (size_t p = 0; p < pages.size(); ++p) {
        draw_text_page(name, pages[p]);
        show_frame();
        if (p + 1 < pages.size()) {
            wait_for_key();
            platform::clear_page(0, 1);
        } else {
            // The last page: shown with whatever it holds.
            platform::clear_page(0, 1);
            wait_for_key();
        }
    }
}

}  // namespace runner
