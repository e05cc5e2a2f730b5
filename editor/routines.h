// The editor's routines that more than one file calls, by family. Each family's file defines them.
#pragma once
#include <cstdint>
#include <string>

namespace editor {

// How long a polling pass that found nothing sleeps at most; any input wakes it at once.
constexpr uint32_t idle_wait_ms = 100;

// Start and end.
int zebhull_main();  // the whole run; ends by starting zeb.exe

// The editor screen, the message line and the two waits.
void screen_setup();
void draw_menu_items();                 // the 11 items in colour 15 and their hot letters in 14
void draw_file_name(int16_t colour);    // sprite_file_name at (270, 145)
void draw_centred(int16_t x, int16_t y, const std::string& text, int16_t colour);
void show_message(const std::string& text, int16_t colour);  // centred at (110, 146)
void erase_message(const std::string& text);                 // the same text in colour 0
std::string upper_case_key(std::string key_text);
void wait_key();       // empty key, wait for a key without echo, store it in upper case
void wait_release();   // poll the buttons until none is pressed

// The command loop and the commands it runs itself.
void command_loop();
void ask_save_current();
void view_data();
void define_ship();

// The canvas: views, palette, readout, Grid, Border and Color Swap.
bool in_enlarged_view(int16_t x, int16_t y);
void update_readout(int16_t x, int16_t y);
void paint_cell();
void choose_colour(int16_t x, int16_t y);
void draw_palette();
void redraw_enlarged_view();
void toggle_grid();
void toggle_border();
void colour_swap();

// Files: Save, Save as, the typed name, the file dialog and the error display.
void save_ship();
void save_as();
void type_file_name();
void load_dialog();
void show_file_error(int16_t code);

}  // namespace editor
