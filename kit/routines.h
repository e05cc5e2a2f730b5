// The kit menu's routines that more than one file calls, by family. Each family's file defines them.
#pragma once
#include <string>

namespace kit {

// The menu: the whole run of zeb in a game directory, and the programs it starts in its place.
int zeb_main();
void main_menu();
// The game's title as zeb_t.dat names it, or "" when it cannot be read.
std::string game_title();

// The three editors of the menu; each returns to the menu when it is left.
void wave_editor();
void ship_list_editor();
void title_maker();

// New game: lays out directory from the template game with the kit's programs beside it. "" when
// done, else why not. program_dir is where the kit's programs are.
std::string new_game(const std::string& directory, const std::string& program_dir);
// The template game's directory for the kit's programs in program_dir (platform::program_directory
// for the running zeb), or "" when there is none.
std::string template_directory(const std::string& program_dir);

// The game as one web page: writes output (NAME.html here when empty) from the web runner found
// for program_dir; "" when written, else why not. web_page_name is "NAME.html" from dosname.dat
// ("" without one), web_runner_path the runner's page ("" when make web has not made it).
std::string export_web_page(const std::string& output, const std::string& program_dir);
std::string web_page_name();
std::string web_runner_path(const std::string& program_dir);

}  // namespace kit
