// Snapshots in the page: the picture goes to the page, which keeps it as a data URL under its name
// (a PNG of the 320 x 200 page in the EGA palette, or the 25 lines of the text screen).
#include <string>
#include <vector>

#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/screen_picture.h"
#include "platform/web/web_page.h"

namespace platform {

void write_snapshot(const std::string& name, int page) {
    if (machine.graphics_mode) {
        const auto& pixels = machine.pages[size_t(page >= 0 && page < 8 ? page : machine.shown_page)];
        // The canvas's bytes: red, green, blue, opaque.
        std::vector<uint32_t> rgba(pixels.size());
        for (size_t i = 0; i < pixels.size(); ++i) {
            const uint32_t colour = ega_palette_rgb[pixels[i] & 0x0F];
            rgba[i] = 0xFF000000u | (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
        }
        zeb_web_snapshot_page(name.c_str(), rgba.data());
        return;
    }
    std::string text;
    for (int row = 0; row < text_rows; ++row) {
        text += utf8_of_cp437(machine.text_chars.data() + row * text_columns, text_columns);
        text += '\n';
    }
    zeb_web_snapshot_text(name.c_str(), text.c_str());
}

}  // namespace platform
