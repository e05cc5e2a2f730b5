// The game's settings file Game.CFG and the three presentation files zeb_t.dat, zeb_m.dat and
// zeb_i.dat: read once at start-up, and Game.CFG written again when the settings change.
#include "runner/screens/game_data.h"

#include "formats/item_file.h"
#include "formats/screen_files.h"
#include "formats/title_file.h"
#include "platform/dos.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

namespace {

constexpr const char* config_name = "Game.CFG";
constexpr int16_t most_stars = 20;

void load_title_data() {
    formats::ItemFile file;
    formats::open_item_file(file, "zeb_t.dat");
    state.title = title_data(formats::read_title_file(file));
    formats::close_item_file(file);
}

void load_menu_data() {
    formats::ItemFile file;
    formats::open_item_file(file, "zeb_m.dat");
    state.menu = menu_data(formats::read_menu_file(file));
    formats::close_item_file(file);
}

void load_info_data() {
    formats::ItemFile file;
    formats::open_item_file(file, "zeb_i.dat");
    state.info = info_data(formats::read_info_file(file));
    formats::close_item_file(file);
}

}  // namespace

TitleData title_data(const formats::TitleFile& file) {
    TitleData t;
    t.title = {file.title.text, file.title.face, file.title.edge};
    t.line_101 = {file.line_101.text, file.line_101.face, file.line_101.edge};
    t.line_91 = {file.line_91.text, file.line_91.face, file.line_91.edge};
    t.line_181 = file.line_181;
    t.line_191 = file.line_191;
    t.bottom_face = file.bottom_face;
    t.bottom_edge = file.bottom_edge;
    t.star_flag = file.star_flag;
    return t;
}

MenuData menu_data(const formats::MenuFile& file) {
    MenuData m;
    m.frame_flag = file.frame_flag;
    m.inner_fill = file.inner_fill;
    m.inner_outline = file.inner_outline;
    m.middle_outline = file.middle_outline;
    m.outer_outline = file.outer_outline;
    m.edge_flag = file.edge_flag;
    m.text_face = file.text_face;
    m.text_edge = file.text_edge;
    m.entries = file.entries;
    m.star_flag = file.star_flag;
    return m;
}

InfoData info_data(const formats::InfoFile& file) {
    InfoData i;
    i.heading = file.heading;
    i.heading_face = file.heading_face;
    i.heading_edge = file.heading_edge;
    i.text_face = file.text_face;
    i.text_edge = file.text_edge;
    return i;
}

void load_game_config() {
    formats::ItemFile file;
    formats::open_item_file(file, config_name);
    for (HighScore& entry : state.high_scores) {
        entry.score = formats::read_int32(file);
        entry.name = formats::read_text(file);
    }
    state.sound_device = formats::read_text(file);
    state.star_count = formats::read_int16(file);
    formats::close_item_file(file);
    // The only value bounded on reading: the star field has 21 stars, so 20 is the last index.
    if (state.star_count > most_stars) state.star_count = most_stars;
}

std::string game_config_text() {
    std::string text;
    for (const HighScore& entry : state.high_scores)
        text += formats::record({std::to_string(entry.score), formats::quoted(entry.name)});
    text += formats::record({formats::quoted(state.sound_device)});
    text += formats::record({std::to_string(state.star_count)});
    return text;
}

void load_game_data() {
    // The direction keys (cursor keys, Home, PgUp, End, PgDn, keypad 5) are fixed key texts that
    // read_controls turns into keypad digits, so nothing needs defining before the files.
    formats::close_item_file(state.wave_file);
    load_game_config();
    load_title_data();
    load_menu_data();
    load_info_data();
}

void save_game_config() {
    std::string reason;
    // Written through a temporary file and a rename: a full disk leaves the old settings whole.
    if (!platform::replace_file(config_name, game_config_text(), reason))
        platform::fail(std::string(config_name) + ": cannot be written: " + reason);
}

}  // namespace runner
