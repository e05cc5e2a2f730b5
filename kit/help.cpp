// The help screens (F1): what each key of the screen shown does and what its current field means;
// for the wave editor's fields the pattern's name with a small picture of its path, the bonus
// kinds and the enemy type's ship name.
#include <array>
#include <vector>

#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "formats/wave_file.h"
#include "kit/comforts.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "platform/console.h"
#include "runner/core/play.h"

namespace kit {

namespace {

// The field text starts at this row, under the header that draw_header puts up, and the rest of
// the screen follows downwards from it.
constexpr int16_t first_row = 3;
constexpr int16_t picture_column = 41;  // the path picture: 40 columns, 13 rows of two pixels each
// The same row as first_row, so the picture stands beside the field text.
constexpr int16_t picture_row = 3;
// 40 by 8 gives the full 320 across; 24 by 9 gives 216, so the last row covers y 207 to 215, just
// below the 200 lines of the screen. An even height is needed because two rows share a text cell.
constexpr int picture_width = 40, picture_height = 24;  // the screen at an eighth of its width, a ninth of its height

// Indexed by the pattern number itself. Index 0 is empty because pattern_name turns 0 into 1
// before it looks here.
const char* const pattern_names[32] = {
    "",
    "straight down",
    "straight to the left",
    "straight to the right",
    "down and to the left at 45 degrees",
    "down and to the right at 45 degrees",
    "to the left, sinking at half speed",
    "to the right, sinking at half speed",
    "up and to the left at 45 degrees",
    "up and to the right at 45 degrees",
    "to the left, rising at half speed",
    "to the right, rising at half speed",
    "down; below y 60 also to the left",
    "down; below y 60 also to the right",
    "down; below y 100 also to the left",
    "down; below y 100 also to the right",
    "down; below y 140 also to the left",
    "down; below y 140 also to the right",
    "up; while below y 60 also to the left",
    "up; while below y 60 also to the right",
    "up; while below y 100 also to the left",
    "up; while below y 100 also to the right",
    "up; while below y 140 also to the left",
    "up; while below y 140 also to the right",
    "down to the line y 60, then along it to the left",
    "down to the line y 60, then along it to the right",
    "down to the line y 100, then along it to the left",
    "down to the line y 100, then along it to the right",
    "down to the line y 140, then along it to the left",
    "down to the line y 140, then along it to the right",
    "down, steering towards the player's column: a hunter",
    "down, drifting away from the player's column: it dodges",
};

// In the order of the kinds' numbers, 0 to 5; waves_help lists them one to a row.
const char* const bonus_kinds[6] = {"0 none", "1 R rapid fire", "2 S 50 shield points", "3 D double score",
                                    "4 E an extra ship", "5 M 25 to 1000 mystery points"};

// One screen of help, built by help_for and laid out by show_help: the field lines one under the
// other, the keys below them in two columns.
struct Help {
    std::string title;
    // A text in the left column has 39 cells, 3 to 41, before the right column begins.
    std::vector<std::string> keys;   // "KEY  what it does"
    std::vector<std::string> field;  // what the current field means
};

// Names what a pattern number does, including the numbers without a path of their own: 5 gives
// "Pattern 5: down and to the right at 45 degrees.", and 40 gives "Pattern 40: flies as pattern 1,
// straight down."
std::string pattern_name(int16_t pattern) {
    const int16_t flown = pattern >= 1 && pattern <= 31 ? pattern : 1;
    std::string name = "Pattern " + std::to_string(pattern) + ": ";
    if (flown != pattern) name += "flies as pattern 1, ";
    return name + pattern_names[flown] + ".";
}

// Finds an enemy type's speed by way of the game's files: the entry in ship.lst, then the
// definition that entry names. It gives 0 for a type outside 0 to 5, a list that is missing or too
// short and a definition that is refused, so a caller cannot tell these from a definition whose
// speed is 0.
int16_t type_speed(int16_t type) {
    if (type < 0 || type > 5) return 0;
    try {
        formats::ItemFile file;
        formats::open_item_file(file, "ship.lst");
        std::string item;
        // The list has no index, so it is read from the top and the last text read is kept. The
        // first entry is the player's ship, which is why type 0 takes two reads and type 5 takes
        // seven.
        for (int i = 0; i <= type + 1; ++i) item = formats::read_text(file);
        formats::ShipDefinition definition;
        if (formats::read_ship_definition(formats::ship_definition_name(item), definition).ok()) return definition.speed;
    } catch (const formats::FileError&) {
        // No ship list: the picture flies at a middling speed.
    }
    return 0;
}

// The screen at an eighth of its width and a ninth of its height, the status bar blue.
struct SmallScreen {
    std::array<std::array<uint8_t, picture_width>, picture_height> pixels{};
    SmallScreen() {
        for (int y = 0; y < picture_height; ++y)
            for (int x = 0; x < picture_width; ++x) pixels[size_t(y)][size_t(x)] = y * 9 < 20 ? 1 : 0;
    }
    // Takes a point of the full screen and colours the small pixel it falls in: (100, 50) lands in
    // column 12, row 5. A point off the screen is dropped, so callers need not clip the path.
    void put(int screen_x, int screen_y, uint8_t colour) {
        const int x = screen_x / 8, y = screen_y / 9;
        // The signs are tested before scaling because division rounds towards zero: a screen_x of
        // -5 would give column 0 and leave a false mark on the left edge.
        if (screen_x >= 0 && screen_y >= 0 && x < picture_width && y < picture_height) pixels[size_t(y)][size_t(x)] = colour;
    }
};

// The path of the current slot's ship by the runner's pattern step, at an eighth of the screen's
// size, in half-block characters: the screen black, the status bar blue, the path yellow, the
// start white.
void draw_path_picture(const formats::WaveSlot& slot) {
    SmallScreen picture;
    auto& pixels = picture.pixels;
    int16_t speed = type_speed(slot.type);
    // Covers both a speed that could not be read and a definition that says 0; the caption below
    // then shows 3 as well.
    if (speed == 0) speed = 3;
    int x = slot.x, y = slot.y;
    // The bound ends the loop even for a path that never leaves the wide area tested below. At the
    // runner's 10 frames a second, 600 frames are a minute of play.
    for (int frame = 0; frame < 600; ++frame) {
        const runner::PatternStep step = runner::pattern_step(slot.pattern, speed, x, y, 147);
        x = step.x;
        y = step.y;
        // The slot's position is the ship's top left corner; adding 13 each way moves the mark to
        // the ship's centre.
        picture.put(x + 13, y + 13, 14);
        // The limits lie well outside the screen, so a ship that starts above or beside it is
        // still followed until it comes into view.
        if (x < -200 || x > 520 || y < -200 || y > 220) break;
    }
    // Drawn after the path so that the white start is not covered by yellow. A slot with x 999 has
    // its start off the screen, and put drops it.
    picture.put(slot.x + 13, slot.y + 13, 15);
    // Each text row shows two pixel rows, so the 24 rows take 12 lines of text.
    for (int row = 0; row < picture_height / 2; ++row) {
        for (int column = 0; column < picture_width; ++column) {
            const uint8_t top = pixels[size_t(2 * row)][size_t(column)], bottom = pixels[size_t(2 * row + 1)][size_t(column)];
            // The background of a text cell has only the colours 0 to 7: the bright colour is the ink.
            std::string cell(1, char(0xDF));
            // The starting choice is the upper half block, ink above and paper below, which serves
            // as long as the lower pixel is dark: yellow 14 over black 0 is ink 14 on paper 0.
            int16_t ink = top, paper = bottom;
            // Two equal dark pixels need no ink and become a space on their own colour. Two equal
            // bright ones become a full block, and a bright pixel below becomes the ink of a lower
            // half block, so black 0 over yellow 14 is again ink 14 on paper 0.
            if (top == bottom && top < 8) cell = " ", paper = top;
            else if (top == bottom) cell = std::string(1, char(0xDB)), paper = 0;
            else if (bottom >= 8) cell = std::string(1, char(0xDC)), ink = bottom, paper = top;
            // The mask keeps the paper within 0 to 7. It changes the colour only where two
            // different bright pixels share a cell: white 15 over yellow 14 has yellow as ink and
            // 15 & 7 = 7 as paper.
            put_text(int16_t(picture_row + row), int16_t(picture_column + column), cell, ink, int16_t(paper & 7));
        }
    }
    put_text(int16_t(picture_row + picture_height / 2), picture_column,
             "its path at speed " + std::to_string(speed) + " on the screen, small", 8, 0);
}

// Builds the help for the cell the wave editor stands on, from the kit's shared state. The wave
// index and the slot row are used as they are, so both must point at an existing wave and slot
// when F1 is handled.
Help waves_help() {
    Help help{"Help - Waves", {}, {}};
    help.keys = {"Cursor keys   move between the cells", "0-9 -  type; Enter takes, Esc drops",
                 "PgUp PgDn     the wave before, after", "Ins Del       add a wave after, remove",
                 "Ctrl+D        copy the wave after it", "< >           the wave earlier, later",
                 "Ctrl+C Ctrl+V copy, paste the slot",  "Ctrl+Z Ctrl+Y undo, redo",
                 "F5 F6         picture, flight of it",  "F9            play from this wave",
                 "F2 Ctrl+S     save the wave file",     "Esc           back to the main menu"};
    const formats::WaveSlot& slot = state.waves[size_t(state.wave_index)].slots[size_t(state.slot_row)];
    const int16_t value = formats::wave_item(slot, state.item_column);
    // The columns are numbered as a slot's values are ordered: x, y, pattern, type, bonus kind,
    // bonus x, bonus y.
    switch (state.item_column) {
    case 0:
        help.field = {"X: where the ship's left edge starts, 0..294 on the screen;",
                      "999 leaves the slot without a ship (its bonus item still falls).",
                      "Beyond -180 or 499 the ship is dropped in its first frame."};
        break;
    case 1:
        help.field = {"Y: where the ship's top edge starts; below 0 it starts above",
                      "the screen and arrives later. The status bar covers rows 0-19."};
        break;
    case 2:
        help.field = {pattern_name(value), "Patterns 0 and 32..255 fly as 1."};
        break;
    case 3: {
        // The range test guards the lookup in enemy_names. A type outside 0 to 5, or one whose
        // name is empty, gets the sentence without a name. The entry shown is the type plus 2,
        // counting from 1 with the player's ship first: type 0 is entry 2.
        const std::string name = value >= 0 && value <= 5 ? state.enemy_names[size_t(value)] : "";
        help.field = {"Type " + std::to_string(value) + ": the enemy of ship list entry " + std::to_string(value + 2) +
                          (name.empty() ? "." : ", the " + name + "."),
                      "Its speed, shooting rate, value and hits come from its .DEF."};
        break;
    }
    case 4:
        help.field = {"Bonus: the item the slot drops, falling 4 pixels a frame:"};
        for (const char* kind : bonus_kinds) help.field.push_back(std::string("  ") + kind);
        break;
    default:
        help.field = {std::string(state.item_column == 5 ? "Bonus X" : "Bonus Y") + ": where the bonus letter's centre starts;",
                      "it shows between y 25 and 195 and can be taken there."};
        break;
    }
    return help;
}

// Gives the whole text for a topic. Only the wave editor's and the ship list's help depend on
// where the user stands; the others are fixed.
Help help_for(HelpTopic topic) {
    switch (topic) {
    case HelpTopic::menu:
        return {"Help - Main Menu",
                {"A  play the game (zebrun)", "B  draw the ships (zebhull)", "C  the waves", "D  the ship list",
                 "E  the Title Maker", "T  the texts and labels", "F  pack the game (zebwrap)",
                 "G  a new game from the template", "W  the game as a web page", "Q  quit"},
                {"A game is the files of this directory. The waves say which ships come where",
                 "and how they fly; the ship list which pictures are the player's and the six",
                 "enemies'; the Title Maker and the texts what the player reads. Every editor",
                 "saves with F2, asks before Esc drops changes and has its own help on F1."}};
    case HelpTopic::waves: return waves_help();
    case HelpTopic::wave_picture:
        return {"Help - Wave picture",
                {"F5   the picture of the wave", "F6   fly the wave", "any other key  back to the editor"},
                {"The picture: each ship where it first shows whole, numbered by its slot, the",
                 "path of its centre (yellow) with a red dot every second of play, the bonus",
                 "items' fall (green), the zone the player's ship moves in (dotted) and the",
                 "player's ship where it starts. A slot whose ship never shows whole is named",
                 "on the top line.",
                 "The flight: the runner's own frames, 10 a second, without the player; the",
                 "ships fire as they would. Ships under the top bar are hidden as under the",
                 "status bar."}};
    case HelpTopic::ship_list:
        // Row 0 of the list is the player's ship, so row r is enemy type r - 1: on row 3 the text
        // speaks of type 2.
        return {"Help - Ship list",
                {"Up Down       choose an entry", "Left Right    the sprite before, after",
                 "Space         the sprite after",
                 "F5            the ships' pictures", "F3            import a PNG or text art",
                 "Ctrl+Z Ctrl+Y undo, redo", "F2 Ctrl+S     save ship.lst", "Esc           back to the main menu"},
                {state.ship_row == 0 ? "The player's ship: its picture only; its play values are fixed."
                                     : "Enemy type " + std::to_string(state.ship_row - 1) +
                                           ": the waves' type " + std::to_string(state.ship_row - 1) +
                                           " fly this ship with its .DEF's values.",
                 "Each entry names a sprite file NAME.EBL; NAME.DEF beside it holds",
                 "the name, class, description and play values."}};
    case HelpTopic::ship_pictures:
        return {"Help - Ship pictures",
                {"Up Down       choose an entry", "F3            import a PNG or text art",
                 "any other key back to the list"},
                {"Each ship as the runner loads it, colour 0 left black."}};
    case HelpTopic::title_maker:
        return {"Help - Title Maker",
                {"Cursor keys   move between the fields", "typing        replaces a field",
                 "Enter         change a field, take it", "Space         stars on, off (its row)",
                 "Ctrl+Z Ctrl+Y undo, redo", "F5            preview the title screen", "F2 Ctrl+S     save",
                 "Esc           back to the main menu"},
                {"The file name: up to 8 characters, the packed files' name.",
                 "The title is drawn large; the four lines small, 40 characters;",
                 "colours 0..15, the face drawn over the edge one pixel right."}};
    case HelpTopic::texts_choice:
        return {"Help - Texts",
                {"1 2 3  story, victory, readme .txt", "4      the menu's labels (zeb_m.dat)",
                 "5      the story heading (zeb_i.dat)", "Esc    back to the main menu"},
                {"The texts are code page 437 lines, 40 characters across the",
                 "screen, 18 lines a page; a line holding only * ends a page."}};
    case HelpTopic::text_lines:
        return {"Help - Text lines",
                {"Cursor keys Home End PgUp PgDn  move", "typing        inserts, 40 a line",
                 "Enter         splits the line", "Backspace Del joins lines",
                 "Ctrl+K        removes the line", "Ctrl+Z Ctrl+Y undo, redo",
                 "F4            a character by number", "F5            the page as in the game",
                 "F2 Ctrl+S     save", "Esc           back to the texts"},
                {"Page breaks are marked as the runner makes them: 18 lines, or",
                 "a line holding only * (shown empty) ends its page early."}};
    case HelpTopic::labels:
        return {"Help - Menu and information labels",
                {"Up Down       choose a field", "typing        replaces it",
                 "Enter Esc     take it, drop it", "Space         a Yes/No field on or off",
                 "Ctrl+Z Ctrl+Y undo, redo", "F5            preview as in the game",
                 "F2 Ctrl+S     save", "Esc           back to the texts"},
                {"The menu entries only label the choices: what each place does",
                 "is fixed. Entry 6 also heads the high score table."}};
    }
    // Each topic returns above, so only a value that is not one of the enumerators gets here, and
    // it yields an empty help.
    return {};
}

}  // namespace

// Draws over the text screen and waits for one key. Nothing is put back afterwards, so the caller
// has to draw its own screen again, as the labels editor does after F1.
void show_help(HelpTopic topic) {
    const Help help = help_for(topic);
    draw_header(help.title);
    // Only the pattern column of the wave editor has a path to show.
    const bool picture = topic == HelpTopic::waves && state.item_column == 2;
    int16_t row = first_row;
    put_text(row++, 2, topic == HelpTopic::waves ? "This field" : "About", 14, 0);
    // Beside the picture the text is padded to columns 3 to 39, short of the picture's column 41.
    // The picture is drawn after the text.
    for (const std::string& line : help.field) put_text(row++, 3, picture ? padded(line, 37) : line);
    if (picture) {
        draw_path_picture(state.waves[size_t(state.wave_index)].slots[size_t(state.slot_row)]);
        // Continues below the picture and its caption: 3 + 12 + 1 = row 16, whatever the number of
        // field lines.
        row = int16_t(picture_row + picture_height / 2 + 1);
    }
    row = int16_t(row + 1);
    // The wave help with the picture fills the screen exactly: this heading falls on row 17, and
    // the 12 keys in two columns take rows 18 to 23, above the closing line on row 24. A
    // thirteenth key would need row 24 too.
    put_text(row++, 2, "Keys", 14, 0);
    // Rounded up, so the left column takes the odd key: 7 keys make 4 on the left and 3 on the
    // right. The remainder below starts the right column at the top row again.
    const size_t half = (help.keys.size() + 1) / 2;
    for (size_t i = 0; i < help.keys.size(); ++i)
        put_text(int16_t(row + int16_t(i % half)), i < half ? 3 : 42, help.keys[i]);
    put_text(24, 2, " Any key returns ", 15, 1);
    // Keys already waiting, such as repeats of a held F1, would otherwise close the help before it
    // could be read.
    platform::flush_keyboard();
    (void)platform::wait_key();
}

}  // namespace kit
