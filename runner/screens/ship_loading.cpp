// The seven ships of ship.lst: their play values into the ship type table, and each sprite into a
// picture and a mask image, so that play can draw them with colour 0 transparent.
#include "formats/image_file.h"
#include "formats/item_file.h"
#include "formats/ship_definition.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

void read_ship_list() {
    formats::ItemFile file;
    formats::open_item_file(file, "ship.lst");
    for (std::string& item : state.ship_list) item = formats::read_text(file);
    formats::close_item_file(file);
    // A bad item is reported as the item it is, not as the file name it would give.
    for (size_t i = 0; i < state.ship_list.size(); ++i) {
        const std::string fault = formats::ship_list_item_fault(state.ship_list[i]);
        if (!fault.empty()) {
            throw formats::FileError("ship.lst: item " + std::to_string(i + 1) + " \"" +
                                     platform::report_text(state.ship_list[i]) + "\" " + fault);
        }
    }
}

namespace {

// Entry 0 is the player's ship: its definition is read (and must be whole) but its values are
// dropped, the player's speed being fixed.
void read_play_values() {
    for (int i = 0; i < ship_total; ++i) {
        formats::ShipDefinition definition;
        formats::FileStatus status =
            formats::read_ship_definition(formats::ship_definition_name(state.ship_list[size_t(i)]), definition);
        if (!status.ok()) platform::fail(status.reason);
        if (i == 0) continue;
        size_t t = size_t(i - 1);
        state.type_speed[t] = definition.speed;
        state.type_fire_rate[t] = definition.shoot_rate;
        state.type_value[t] = definition.value;
        state.type_hits[t] = definition.hits_minus_one;
    }
}

// The sprite drawn at (0, 0) of page 1 becomes the picture; the same square turned into the
// mask (colour 0 where the ship is, the mask colour where it is not) becomes the mask.
void load_ship_images(formats::BlockBuffer& load_buffer, int i, platform::ImageBuffer& picture,
                      platform::ImageBuffer& mask) {
    const std::string& sprite_name = state.ship_list[size_t(i)];
    formats::FileStatus status = formats::read_sprite_file(sprite_name, load_buffer);
    if (!status.ok()) platform::fail(status.reason);
    formats::draw_block(0, 0, load_buffer);
    platform::get_image(picture, 0, 0, formats::sprite_size - 1, formats::sprite_size - 1, 1);
    for (int16_t x = 0; x < formats::sprite_size; ++x) {
        for (int16_t y = 0; y < formats::sprite_size; ++y) {
            if (platform::get_pixel(x, y) != 0) {
                platform::put_pixel(x, y, 0);
            } else {
                platform::put_pixel(x, y, state.mask_colour);
            }
        }
    }
    platform::get_image(mask, 0, 0, formats::sprite_size - 1, formats::sprite_size - 1, 1);
}

}  // namespace

void load_ships() {
    formats::BlockBuffer load_buffer = formats::make_sprite_buffer();
    read_ship_list();
    read_play_values();
    platform::set_draw_page(1);
    load_ship_images(load_buffer, 0, state.player_picture, state.player_mask);
    for (int t = 0; t < type_count; ++t)
        load_ship_images(load_buffer, t + 1, state.enemy_picture[size_t(t)], state.enemy_mask[size_t(t)]);
}

}  // namespace runner
