// The wave picture (F5 in the wave editor) and its flight (F6): the current wave loaded into the
// runner's own slots and flown by the runner's own frame routines, without the player. The picture
// draws what a flight records: each ship where it first shows whole, the path of its centre with a
// dot every second, the fall of its bonus item and the zone the player's ship moves in.
#include <array>
#include <vector>

#include "formats/item_file.h"
#include "formats/wave_file.h"
#include "kit/comforts.h"
#include "kit/screen.h"
#include "kit/state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"
#include "runner/core/startup.h"
#include "runner/core/state.h"

namespace kit {

namespace {

constexpr int most_frames = 1800;  // three minutes of play: a wave still flying then is drawn so far
constexpr int16_t ship_span = 26;
constexpr int16_t caption_bottom = 19;  // the caption covers the rows the status bar covers in play
constexpr int16_t frames_a_second = 10;

enum Colour : int16_t { blue = 1, dark_grey = 8, light_green = 10, light_cyan = 11, light_red = 12, yellow = 14, white = 15 };

struct Point {
    int16_t x = 0;
    int16_t y = 0;
};

// What a flight of one slot leaves: the ship's places frame by frame while it is in play (the
// place read from the wave first), and its bonus item's.
struct SlotFlight {
    std::vector<Point> ship;
    std::vector<Point> bonus;
    int16_t bonus_kind = 0;
    int16_t type = 0;
};

struct Flight {
    std::array<SlotFlight, formats::wave_slot_count> slots{};
    int frames = 0;
};

// The seven ships into the runner's image buffers and type table, as the runner loads them.
std::string load_ships() {
    runner::state = runner::RunnerState{};
    platform::FailureTrap trap;
    try {
        runner::create_image_buffers();
        runner::load_ships();
    } catch (const platform::Failed& failed) {
        return failed.message;
    } catch (const formats::FileError& error) {
        return error.what();
    }
    return "";
}

// The wave read into the slots by the runner's own wave reader, the player's ship at its start
// place but out of reach of every shot and item: patterns 30 and 31 steer by its column still.
void place_wave() {
    runner::fresh_ship();
    runner::state.player_y = 1000;
    const std::string text = formats::wave_file_text({state.waves[size_t(state.wave_index)]});
    formats::open_item_text(runner::state.wave_file, formats::wave_report_name, text);
    runner::read_wave();
    formats::close_item_file(runner::state.wave_file);
    runner::state.last_slot = 5;
}

bool wave_flying() { return runner::any_ship_active() || runner::wave_items_in_flight(); }

// One frame of play without the player: the field drawn from scratch on page 1, the stars, the
// enemies moved, drawn and firing, the bonus items falling.
void wave_frame() {
    platform::clear_page(0, 1);
    runner::draw_stars();
    runner::move_enemies();
    runner::update_bonuses();
}

void record(Flight& flight) {
    for (size_t i = 0; i < flight.slots.size(); ++i) {
        const runner::EnemySlot& slot = runner::state.slots[i];
        SlotFlight& out = flight.slots[i];
        if (slot.active) out.ship.push_back({slot.x, slot.y});
        if (slot.bonus_kind != 0) out.bonus.push_back({slot.bonus_x, slot.bonus_y});
    }
}

Flight fly_unseen() {
    place_wave();
    Flight flight;
    for (size_t i = 0; i < flight.slots.size(); ++i) {
        flight.slots[i].bonus_kind = runner::state.slots[i].bonus_kind;
        flight.slots[i].type = runner::state.slots[i].type;
    }
    record(flight);
    while (wave_flying() && flight.frames < most_frames) {
        wave_frame();
        record(flight);
        ++flight.frames;
    }
    return flight;
}

void caption(const std::string& text) {
    platform::set_fill_style(0, blue, 0);
    platform::set_color(light_cyan);
    platform::draw_box(0, 0, 319, caption_bottom, 3);
    platform::set_text_justify(1, 1);
    platform::set_color(white);
    platform::move_to(4, 6);
    platform::draw_text(text);
    platform::set_text_justify(2, 2);
}

std::string wave_name() {
    return "WAVE " + std::to_string(state.wave_index + 1) + "/" + std::to_string(state.waves.size());
}

// The zone the player's ship can reach, as move_player holds it: its corners found by steering
// the ship far past them.
std::array<Point, 2> player_zone() {
    const runner::RunnerState saved = runner::state;
    std::array<Point, 2> corners{};
    const struct {
        int16_t from;
        int16_t direction;
    } pushes[2] = {{-30000, 7}, {30000, 3}};
    for (size_t i = 0; i < 2; ++i) {
        runner::state.player_x = pushes[i].from;
        runner::state.player_y = pushes[i].from;
        runner::state.direction = pushes[i].direction;
        runner::move_player();
        corners[i] = {runner::state.player_x, runner::state.player_y};
    }
    runner::state = saved;
    return corners;
}

void dotted_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
    for (int16_t x = x1; x <= x2; x = int16_t(x + 4)) {
        platform::put_pixel(x, y1, colour);
        platform::put_pixel(x, y2, colour);
    }
    for (int16_t y = y1; y <= y2; y = int16_t(y + 4)) {
        platform::put_pixel(x1, y, colour);
        platform::put_pixel(x2, y, colour);
    }
}

// Where the picture shows the ship: the first place of its flight at which it lies whole on the
// screen below the status bar; false when it never does.
bool shown_place(const SlotFlight& slot, Point& place) {
    for (const Point& p : slot.ship)
        if (p.x >= 0 && p.x <= 319 - (ship_span - 1) && p.y > caption_bottom && p.y <= 199 - (ship_span - 1)) {
            place = p;
            return true;
        }
    return false;
}

void draw_path(const SlotFlight& slot) {
    const int16_t centre = ship_span / 2;
    platform::set_color(yellow);
    for (size_t f = 1; f < slot.ship.size(); ++f)
        platform::draw_line(int16_t(slot.ship[f - 1].x + centre), int16_t(slot.ship[f - 1].y + centre),
                            int16_t(slot.ship[f].x + centre), int16_t(slot.ship[f].y + centre));
    for (size_t f = frames_a_second; f < slot.ship.size(); f += frames_a_second) {
        platform::set_fill_style(0, light_red, 0);
        platform::set_color(light_red);
        const int16_t x = int16_t(slot.ship[f].x + centre), y = int16_t(slot.ship[f].y + centre);
        platform::draw_box(int16_t(x - 1), int16_t(y - 1), int16_t(x + 1), int16_t(y + 1), 3);
    }
}

void draw_bonus_fall(const SlotFlight& slot) {
    if (slot.bonus.empty()) return;
    for (size_t f = 0; f < slot.bonus.size(); f += 2) platform::put_pixel(slot.bonus[f].x, slot.bonus[f].y, light_green);
    // The letter where the item first shows in play, below the status bar.
    for (const Point& p : slot.bonus)
        if (p.y > 24) {
            platform::set_color(light_green);
            platform::move_to(p.x, p.y);
            platform::draw_text(runner::bonus_letter(slot.bonus_kind));
            break;
        }
}

std::string draw_picture(const Flight& flight) {
    platform::clear_page(0, 1);
    platform::set_clipping(1);
    const std::array<Point, 2> zone = player_zone();
    dotted_box(zone[0].x, zone[0].y, int16_t(zone[1].x + ship_span - 1), int16_t(zone[1].y + ship_span - 1), dark_grey);
    runner::fresh_ship();  // the player's ship where each of its ships starts
    runner::draw_ship(runner::state.player_mask, runner::state.player_picture, runner::state.player_x,
                      runner::state.player_y);
    for (const SlotFlight& slot : flight.slots) {
        draw_path(slot);
        draw_bonus_fall(slot);
    }
    std::string unseen;
    for (size_t i = 0; i < flight.slots.size(); ++i) {
        const SlotFlight& slot = flight.slots[i];
        if (slot.ship.empty()) continue;
        Point place;
        if (!shown_place(slot, place)) {
            unseen += " " + std::to_string(i);
            continue;
        }
        const size_t t = size_t(slot.type);
        runner::draw_ship(runner::state.enemy_mask[t], runner::state.enemy_picture[t], place.x, place.y);
        platform::set_color(white);
        platform::move_to(int16_t(place.x + ship_span + 4), int16_t(place.y + 4));
        platform::draw_text(std::to_string(i));
    }
    platform::set_clipping(0);
    return unseen;
}

// Waits for a key in the picture. F1 shows the help and gives "": the graphics mode, entered anew,
// has lost the picture, which the caller draws again.
std::string picture_key(const std::string& text) {
    caption(text);
    runner::show_frame();
    const std::string key = platform::wait_key();
    if (key != platform::key::function(1)) return key;
    platform::set_display_mode(0);
    show_help(HelpTopic::wave_picture);
    return enter_picture_mode() ? "" : platform::key::escape;
}

std::string show_still() {
    const Flight flight = fly_unseen();
    for (;;) {
        const std::string unseen = draw_picture(flight);
        std::string text = wave_name() + ": F6 flies it";
        if (!unseen.empty()) text += "  not seen:" + unseen;
        const std::string key = picture_key(text);
        if (!key.empty()) return key;
    }
}

// The wave flown frame by frame on the runner's clock until it has gone or a key comes.
std::string show_flight() {
    place_wave();
    runner::place_stars();
    int frames = 0;
    while (wave_flying()) {
        runner::state.frame_start = platform::get_time_ms();
        wave_frame();
        ++frames;
        caption(wave_name() + " flying: " + std::to_string(frames / frames_a_second) + "." +
                std::to_string(frames % frames_a_second) + " s");
        runner::pace_frame();
        runner::show_frame();
        const std::string key = platform::read_key();
        if (key == platform::key::function(1)) {
            // The help, then the flight goes on: every frame is drawn from scratch.
            platform::set_display_mode(0);
            show_help(HelpTopic::wave_picture);
            if (!enter_picture_mode()) return platform::key::escape;
        } else if (!key.empty()) {
            return key;
        }
    }
    for (;;) {
        const std::string key = picture_key(wave_name() + " has flown: F6 again, F5 picture");
        if (!key.empty()) return key;
        platform::clear_page(0, 1);
    }
}

}  // namespace

void wave_picture(bool fly) {
    if (!enter_picture_mode()) {
        state.message = "The wave picture needs the EGA graphics mode, which this display refuses.";
        return;
    }
    const std::string why = load_ships();
    if (!why.empty()) {
        runner::release_resources();
        runner::state = runner::RunnerState{};
        platform::set_display_mode(0);
        state.message = "The wave picture needs the seven ships: " + why;
        return;
    }
    try {
        for (;;) {
            const std::string key = fly ? show_flight() : show_still();
            if (key == platform::key::function(5)) fly = false;
            else if (key == platform::key::function(6)) fly = true;
            else break;
        }
    } catch (const platform::CloseRequested&) {
        runner::release_resources();
        runner::state = runner::RunnerState{};
        platform::set_display_mode(0);
        throw;
    }
    runner::release_resources();
    runner::state = runner::RunnerState{};
    platform::set_display_mode(0);
    state.message.clear();
}

}  // namespace kit
