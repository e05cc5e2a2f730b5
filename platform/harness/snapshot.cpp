// Snapshots of the screen: a graphics page as a 320 x 200 PNG in the EGA palette, or the text
// screen as UTF-8 text and its attributes as hex. The mouse cursor is never part of them.
#include <png.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/harness/harness.h"
#include "platform/machine.h"
#include "platform/screen_picture.h"

namespace platform {

namespace {


[[noreturn]] void report_failure(const std::filesystem::path& path) {
    harness_failure(path.string() + ": cannot write the snapshot");
}

void write_png(const std::filesystem::path& path, int page) {
    const auto& pixels = machine.pages[size_t(page)];
    std::vector<uint8_t> rgb(pixels.size() * 3);
    for (size_t i = 0; i < pixels.size(); ++i) {
        uint32_t colour = ega_palette_rgb[pixels[i] & 0x0f];
        rgb[3 * i] = uint8_t(colour >> 16);
        rgb[3 * i + 1] = uint8_t(colour >> 8);
        rgb[3 * i + 2] = uint8_t(colour);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 320;
    image.height = 200;
    image.format = PNG_FORMAT_RGB;
    // Sixteen flat colours compress well anyway: a quick compression keeps a scripted run fast.
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr)) report_failure(path);
}

void write_text(const std::filesystem::path& base) {
    std::filesystem::path txt = base, attr = base;
    txt += ".txt";
    attr += ".attr";
    std::string text, attrs;
    static const char hex[] = "0123456789ABCDEF";
    for (int row = 0; row < text_rows; ++row) {
        text += utf8_of_cp437(machine.text_chars.data() + row * text_columns, text_columns);
        text += '\n';
        for (int column = 0; column < text_columns; ++column) {
            uint8_t a = machine.text_attrs[size_t(row * text_columns + column)];
            attrs += hex[a >> 4];
            attrs += hex[a & 0x0f];
        }
        attrs += '\n';
    }
    std::ofstream out_text(txt, std::ios::binary), out_attr(attr, std::ios::binary);
    out_text << text;
    out_attr << attrs;
    out_text.close();
    out_attr.close();
    if (!out_text) report_failure(txt);
    if (!out_attr) report_failure(attr);
}

}  // namespace

void write_snapshot(const std::string& name, int page) {
    if (machine.settings.snapshots.empty()) return;
    std::filesystem::path dir = machine.settings.snapshots;
    // A failure here shows as the write that follows failing.
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (machine.graphics_mode) {
        write_png(dir / (name + ".png"), page >= 0 && page < 8 ? page : machine.shown_page);
    } else {
        write_text(dir / name);
    }
}

}  // namespace platform
