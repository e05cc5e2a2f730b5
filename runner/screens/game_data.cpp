// The game's settings file Game.CFG and the three presentation files zeb_t.dat, zeb_m.dat and
// zeb_i.dat: read once at start-up, and Game.CFG written again when the settings change.
#include "runner/screens/game_data.h"

#include "formats/item_file.h"
#include "formats/title_file.h"
#include "platform/dos.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

namespace {

constexpr const char* config_name = "Game.CFG";
constexpr int16_t most_stars = 20;

// Items the kit's other tools write for themselves: read past in order, each as the kind it is,
// so that a number is split off at a blank just as the numbers that are kept.
void skip_text(formats::ItemFile& file) { (void)formats::read_text(file); }
void skip_integer(formats::ItemFile& file) { (void)formats::read_number_text(file); }

// A line and its colours as four items: the text, one number of the tools', the face, the edge.
EdgedLine read_edged_line(formats::ItemFile& file) {
    EdgedLine line;
    line.text = formats::read_text(file);
    skip_integer(file);
    line.face = formats::read_int16(file);
    line.edge = formats::read_int16(file);
    return line;
}

void load_title_data() {
    formats::ItemFile file;
    formats::open_item_file(file, "zeb_t.dat");
    state.title = title_data(formats::read_title_file(file));
    formats::close_item_file(file);
}

void load_menu_data() {
    formats::ItemFile file;
    formats::open_item_file(file, "zeb_m.dat");
    MenuData& m = state.menu;
    skip_text(file);
    skip_text(file);
    m.frame_flag = formats::read_int16(file);
    m.inner_fill = formats::read_int16(file);
    m.inner_outline = formats::read_int16(file);
    m.middle_outline = formats::read_int16(file);
    m.outer_outline = formats::read_int16(file);
    m.edge_flag = formats::read_int16(file);
    m.text_face = formats::read_int16(file);
    m.text_edge = formats::read_int16(file);
    for (std::string& entry : m.entries) entry = formats::read_text(file);
    m.star_flag = formats::read_int16(file);
    skip_integer(file);
    formats::close_item_file(file);
}

void load_info_data() {
    formats::ItemFile file;
    formats::open_item_file(file, "zeb_i.dat");
    InfoData& i = state.info;
    skip_text(file);
    skip_text(file);
    const EdgedLine heading = read_edged_line(file);
    i.heading = heading.text;
    i.heading_face = heading.face;
    i.heading_edge = heading.edge;
    skip_integer(file);
    i.text_face = formats::read_int16(file);
    i.text_edge = formats::read_int16(file);
    skip_text(file);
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
