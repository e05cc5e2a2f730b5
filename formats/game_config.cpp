// The fresh Game.CFG of a game handed out.
#include "formats/game_config.h"

#include "formats/item_file.h"

namespace formats {

std::string default_game_config() {
    std::string text;
    for (int i = 0; i < 10; ++i) text += record({"0", quoted("")});
    text += record({quoted("SoundBlaster")});
    text += record({"20"});
    return text;
}

}  // namespace formats
