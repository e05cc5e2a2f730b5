// The text-page viewer of story.txt, readme.txt and victory.txt: 18 centred lines a page under the
// page heading, a line "*" ending its page early, a key turning each page.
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

void show_text_file(const std::string& name) {
    platform::show_page(0);
    platform::set_draw_page(1);
    platform::clear_page(0, 0);
    platform::clear_page(0, 1);
    // Only the horizontal placing changes; the vertical one stays centred as the title screen set it.
    platform::set_text_justify(2, 2);

    formats::ItemFile file;
    formats::open_item_file(file, name);
    draw_heading(name);
    int16_t line_count = 0;
    int16_t y = first_line_y;
    bool page_pending = false;  // lines drawn that have not been shown yet
    while (!file_ended(file)) {
        std::string line = formats::read_line(file);
        if (line == "*") {
            // The page ends here, the "*" shown as an empty line.
            line.clear();
            line_count = page_lines;
        }
        draw_edged_text(y, state.info.text_edge, state.info.text_face, line, 0);
        page_pending = true;
        if (file_ended(file)) break;
        ++line_count;
        if (line_count < page_lines) {
            y = int16_t(y + line_step);
            continue;
        }
        show_frame();
        wait_for_key();
        page_pending = false;
        line_count = 0;
        y = first_line_y;
        platform::clear_page(0, 1);
        draw_heading(name);
    }
    formats::close_item_file(file);
    if (page_pending) {
        show_frame();
        platform::clear_page(0, 1);
        wait_for_key();
    }
}

}  // namespace runner
