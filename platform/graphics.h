// The graphics kit: a software EGA of 8 pages of 320 x 200 colour indexes, with the drawing state,
// text in the three fonts and off-screen image buffers. Called by the runner and the editor.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Status codes of the kit: 0 is success, failures are negative.
constexpr int16_t gx_success = 0;
constexpr int16_t gx_bad_argument = -2;     // a value outside its allowed range
constexpr int16_t gx_bad_display = -6;      // select_display refused
constexpr int16_t gx_bad_mode = -7;         // set_display_mode with a value other than 0 or 1
constexpr int16_t gx_bad_page = -8;         // page outside 0..7
constexpr int16_t gx_no_memory = -11;       // create_buffer could not get the memory
constexpr int16_t gx_bad_buffer = -12;      // a descriptor that does not hold a buffer
constexpr int16_t gx_no_ems = -21;          // no expanded memory
constexpr int16_t gx_off_screen = -27;      // a rectangle corner outside the screen

constexpr int screen_width = 320;
constexpr int screen_height = 200;
constexpr int page_count = 8;

// The image buffer descriptor the caller reserves for each buffer; its fields are the kit's own.
struct ImageBuffer {
    int32_t handle = 0;  // 0: never filled
};

int16_t select_display(int16_t display_type);  // 2 accepted, else -6
int16_t set_display_mode(int16_t mode);         // 1 graphics, 0 80 x 25 text, else -7
int16_t clear_page(int16_t colour, int16_t page);
int16_t set_draw_page(int16_t page);
int16_t show_page(int16_t page);
int16_t copy_page_rect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t source_page,
                       int16_t dest_x, int16_t dest_y, int16_t dest_page);
int16_t set_color(int16_t colour);
int16_t set_back_color(int16_t colour);
// 0 replace, 1 AND, 2 OR, 3 XOR on the colour index. Every figure drawn with the drawing state goes
// through it: pixels, lines, outlines, fills (both pattern colours) and text (ink and opaque
// background), each pixel exactly once. Page clears and copies always replace; put_image has its own.
int16_t set_draw_op(int16_t op);
int16_t set_fill_style(int16_t pattern, int16_t fill_colour, int16_t transparent);
// With clipping on (1; any other value is off), pixels, lines, boxes, ellipses and text are cut at
// the clip window; page and image operations never are. Everything is cut at the page's edges.
int16_t set_clipping(int16_t on);
int16_t set_clip_window(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
int16_t move_to(int16_t x, int16_t y);
int16_t put_pixel(int16_t x, int16_t y, int16_t colour);
int16_t get_pixel(int16_t x, int16_t y);  // the colour on the draw page (0 off the screen)
int16_t draw_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
int16_t draw_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t style);  // 1 outline, 2 fill, 3 both
int16_t draw_circle(int16_t x, int16_t y, int16_t radius, int16_t style);
int16_t draw_ellipse(int16_t x, int16_t y, int16_t x_radius, int16_t y_radius, int16_t style);
int16_t select_font(int16_t font, int16_t transparent);  // 2 = 8 x 14, 3 = 8 x 8, 6 = 8 x 16
// 1 left/top, 2 centre, 4 right/bottom. The text box is 8 pixels a character wide and one glyph high:
// centred its left edge is x - width / 2 and its top y - height / 2 (never a half: widths are multiples
// of 8, heights even); right or bottom puts its last column or row on the position.
int16_t set_text_justify(int16_t horizontal, int16_t vertical);
// The text's bytes are code page 437 characters; at most 127 are drawn. The current x moves to the
// text box's left edge + 8 * the characters drawn.
int16_t draw_text(const std::string& text);
int16_t ems_present();  // 0 present, -21 not

int32_t buffer_size(int16_t display_type, int16_t width, int16_t height);
int16_t create_buffer(int16_t memory_kind, ImageBuffer& buffer, int16_t display_type, int16_t width,
                      int16_t height);
int16_t destroy_buffer(ImageBuffer& buffer);
// The rectangle (on the screen, no larger than the buffer) goes to the buffer's top-left corner.
int16_t get_image(ImageBuffer& buffer, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t page);
int16_t put_image(const ImageBuffer& buffer, int16_t op, int16_t x, int16_t y, int16_t page);

// Not operations of the DOS kit but conveniences for our own code and tests: the current page and
// the page memory itself (320 x 200 bytes, row after row).
int16_t current_draw_page();
int16_t current_show_page();
bool graphics_mode();
const uint8_t* page_pixels(int16_t page);
// The pixels of a buffer (width x height bytes) and its size, for the image file writer.
bool buffer_pixels(const ImageBuffer& buffer, int16_t& width, int16_t& height, std::vector<uint8_t>& pixels);
bool set_buffer_pixels(ImageBuffer& buffer, const std::vector<uint8_t>& pixels);
// Replaces a width x height block of page with pixels (row after row) whatever the raster op and
// clipping; cut at the right and bottom edges like the image operations. For the image-file blocks.
int16_t put_pixel_block(int16_t x, int16_t y, int16_t width, int16_t height, const std::vector<uint8_t>& pixels,
                        int16_t page);
// Puts the drawing state back to its start values and forgets every buffer (for tests; pages stay).
void reset_graphics_state();

}  // namespace platform
