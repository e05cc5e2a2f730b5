// The settings file Game.CFG on its own, for the start-up loader and for saving (tests reach it too).
#pragma once
#include <string>

#include "formats/screen_files.h"
#include "formats/title_file.h"
#include "runner/core/state.h"

namespace runner {

// Reads Game.CFG into the high-score table, sound_device and the star count (held at 20 at most).
void load_game_config();
// The text save_game_config writes: ten score/name records, the sound device, the star count.
std::string game_config_text();
// The title screen's texts and colours as the runner draws them, from zeb_t.dat's items.
TitleData title_data(const formats::TitleFile& file);
// The main menu's and the information screens' values as the runner uses them, from their files.
MenuData menu_data(const formats::MenuFile& file);
InfoData info_data(const formats::InfoFile& file);

}  // namespace runner
