// The settings file a game handed out starts with (packed, or as a web page): the author's own
// high scores and options stay behind.
#pragma once
#include <string>

namespace formats {

// Game.CFG with ten empty high-score entries, "SoundBlaster" and 20 stars, in the item file's records.
std::string default_game_config();

}  // namespace formats
