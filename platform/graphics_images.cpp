// The graphics kit's off-screen image buffers: sizes, creation in conventional or expanded memory,
// get_image and put_image with the raster ops, and the pixel access the image file code uses.
#include <algorithm>
#include <cstring>
#include <cstdlib>

#include "platform/graphics_internal.h"

namespace platform {
namespace {

constexpr int16_t display_ega_320 = 2;

// A descriptor holds the slot index + 1 in its low 16 bits and the slot's generation above, so a
// descriptor kept after its buffer was destroyed never reaches a later buffer in the same slot.
BufferSlot* find_buffer(const ImageBuffer& buffer) {
    int32_t index = (buffer.handle & 0xffff) - 1;
    if (buffer.handle <= 0 || index < 0 || size_t(index) >= kit.buffers.size()) return nullptr;
    BufferSlot& slot = kit.buffers[size_t(index)];
    if (!slot.used || slot.generation != uint16_t(buffer.handle >> 16)) return nullptr;
    return &slot;
}

}  // namespace

// Four bit planes, each row padded to whole bytes.
int32_t buffer_size(int16_t display_type, int16_t width, int16_t height) {
    if (display_type != display_ega_320) return gx_bad_display;
    if (width < 1 || height < 1) return gx_bad_argument;
    return 4 * ((int32_t(width) + 7) / 8) * int32_t(height);
}

int16_t create_buffer(int16_t memory_kind, ImageBuffer& buffer, int16_t display_type, int16_t width,
                      int16_t height) {
    if (memory_kind != 0 && memory_kind != 1) return gx_bad_argument;
    if (display_type != display_ega_320) return gx_bad_display;
    if (width < 1 || width > screen_width || height < 1 || height > screen_height) return gx_bad_argument;
    // A descriptor that already holds a buffer is refused rather than losing that buffer.
    if (find_buffer(buffer)) return gx_bad_buffer;
    if (memory_kind == 1 && machine.settings.no_ems) return gx_no_ems;
    if (machine.settings.buffer_limit >= 0 && kit.created_buffers >= machine.settings.buffer_limit)
        return gx_no_memory;
    int32_t bytes = buffer_size(display_type, width, height);
    int32_t& used = memory_kind == 0 ? kit.conventional_used : kit.expanded_used;
    int32_t available = memory_kind == 0 ? conventional_buffer_memory : expanded_buffer_memory;
    if (used + bytes > available) return gx_no_memory;

    auto free_slot = std::find_if(kit.buffers.begin(), kit.buffers.end(), [](const BufferSlot& s) { return !s.used; });
    if (free_slot == kit.buffers.end()) free_slot = kit.buffers.insert(kit.buffers.end(), BufferSlot{});
    BufferSlot& slot = *free_slot;
    slot.used = true;
    slot.generation = uint16_t(slot.generation + 1) & 0x7fff;
    if (slot.generation == 0) slot.generation = 1;
    slot.memory_kind = memory_kind;
    slot.width = width;
    slot.height = height;
    slot.bytes = bytes;
    slot.pixels.assign(size_t(width) * size_t(height), 0);
    used += bytes;
    ++kit.created_buffers;
    buffer.handle = int32_t(slot.generation) << 16 | int32_t(free_slot - kit.buffers.begin() + 1);
    return gx_success;
}

int16_t destroy_buffer(ImageBuffer& buffer) {
    BufferSlot* slot = find_buffer(buffer);
    if (!slot) return gx_bad_buffer;
    (slot->memory_kind == 0 ? kit.conventional_used : kit.expanded_used) -= slot->bytes;
    slot->used = false;
    slot->pixels.clear();
    slot->pixels.shrink_to_fit();
    buffer.handle = 0;
    return gx_success;
}

// The rectangle goes to the buffer's top-left corner; a rectangle larger than the buffer is refused.
int16_t get_image(ImageBuffer& buffer, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t page) {
    BufferSlot* slot = find_buffer(buffer);
    if (!slot) return gx_bad_buffer;
    if (!valid_page(page)) return gx_bad_page;
    if (!on_screen(x1, y1) || !on_screen(x2, y2)) return gx_off_screen;
    int left = std::min(x1, x2), top = std::min(y1, y2);
    int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
    if (width > slot->width || height > slot->height) return gx_bad_argument;
    const uint8_t* from = machine.pages[size_t(page)].data();
    for (int row = 0; row < height; ++row)
        std::copy_n(from + (top + row) * screen_width + left, width, slot->pixels.data() + row * slot->width);
    return gx_success;
}

// The buffer's rows onto the page with the raster op, eight pixels at a time where the op is
// bitwise (ships are put twice each frame of play, and the status bar once).
template <typename Op>
void combine_rows(uint8_t* page, const BufferSlot& slot, int x, int y, int width, int height, Op op) {
    for (int row = 0; row < height; ++row) {
        const uint8_t* source = slot.pixels.data() + row * slot.width;
        uint8_t* target = page + (y + row) * screen_width + x;
        int i = 0;
        for (; i + 8 <= width; i += 8) {
            uint64_t t, s;
            std::memcpy(&t, target + i, 8);
            std::memcpy(&s, source + i, 8);
            t = op(t, s);
            std::memcpy(target + i, &t, 8);
        }
        for (; i < width; ++i) target[i] = uint8_t(op(target[i], source[i]));
    }
}

int16_t put_image(const ImageBuffer& buffer, int16_t op, int16_t x, int16_t y, int16_t page) {
    const BufferSlot* slot = find_buffer(buffer);
    if (!slot) return gx_bad_buffer;
    if (!valid_page(page)) return gx_bad_page;
    if (op < 0 || op > 3 || x < 0 || y < 0) return gx_bad_argument;
    int width = std::min<int>(slot->width, screen_width - x);
    int height = std::min<int>(slot->height, screen_height - y);
    if (width <= 0 || height <= 0) return gx_success;  // wholly past the right or bottom edge
    uint8_t* to = machine.pages[size_t(page)].data();
    switch (op) {
    case 0:
        for (int row = 0; row < height; ++row)
            std::memcpy(to + (y + row) * screen_width + x, slot->pixels.data() + row * slot->width, size_t(width));
        break;
    case 1: combine_rows(to, *slot, x, y, width, height, [](uint64_t t, uint64_t s) { return t & s; }); break;
    case 2: combine_rows(to, *slot, x, y, width, height, [](uint64_t t, uint64_t s) { return t | s; }); break;
    default: combine_rows(to, *slot, x, y, width, height, [](uint64_t t, uint64_t s) { return t ^ s; }); break;
    }
    touch_page(page);
    return gx_success;
}

bool buffer_pixels(const ImageBuffer& buffer, int16_t& width, int16_t& height, std::vector<uint8_t>& pixels) {
    const BufferSlot* slot = find_buffer(buffer);
    if (!slot) return false;
    width = slot->width;
    height = slot->height;
    pixels = slot->pixels;
    return true;
}

bool set_buffer_pixels(ImageBuffer& buffer, const std::vector<uint8_t>& pixels) {
    BufferSlot* slot = find_buffer(buffer);
    if (!slot || pixels.size() != slot->pixels.size()) return false;
    std::transform(pixels.begin(), pixels.end(), slot->pixels.begin(), [](uint8_t p) { return uint8_t(p & 0x0f); });
    return true;
}

int16_t put_pixel_block(int16_t x, int16_t y, int16_t width, int16_t height, const std::vector<uint8_t>& pixels,
                        int16_t page) {
    if (!valid_page(page)) return gx_bad_page;
    if (x < 0 || y < 0 || width < 0 || height < 0 || pixels.size() != size_t(width) * size_t(height))
        return gx_bad_argument;
    const int cut_width = std::min<int>(width, screen_width - x);
    const int cut_height = std::min<int>(height, screen_height - y);
    if (cut_width <= 0 || cut_height <= 0) return gx_success;
    uint8_t* to = machine.pages[size_t(page)].data();
    for (int row = 0; row < cut_height; ++row) {
        const uint8_t* source = pixels.data() + size_t(row) * width;
        uint8_t* target = to + (y + row) * screen_width + x;
        for (int i = 0; i < cut_width; ++i) target[i] = uint8_t(source[i] & 0x0f);
    }
    touch_page(page);
    return gx_success;
}

}  // namespace platform
