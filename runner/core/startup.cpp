// The runner's entry: the hardware checks, the display and clock, loading, the fifteen image
// buffers, the title screen, the cycle of menu and games, and the way back to the kit's menu.
#include "runner/core/startup.h"

#include <array>

#include "formats/item_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/fm.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "runner/core/play.h"
#include "runner/core/routines.h"
#include "runner/core/state.h"

namespace runner {

namespace {

constexpr int16_t ega_display = 2;
constexpr uint32_t frame_ms = 100;
constexpr int16_t title_frames = 100;
constexpr int buffer_count = 15;

// The fifteen image buffers in creation order, which is also the number an out-of-memory report
// gives, and the order they are destroyed in.
struct BufferPlace {
    platform::ImageBuffer* buffer = nullptr;
    int16_t memory_kind = 0;  // 0 conventional, 1 expanded memory
    int16_t width = 0;
    int16_t height = 0;
};

std::array<BufferPlace, buffer_count> buffer_places() {
    std::array<BufferPlace, buffer_count> places{};
    size_t n = 0;
    places[n++] = {&state.status_image, 1, 320, 20};
    places[n++] = {&state.player_picture, 0, 26, 26};
    for (auto& picture : state.enemy_picture) places[n++] = {&picture, 0, 26, 26};
    places[n++] = {&state.player_mask, 0, 26, 26};
    for (auto& mask : state.enemy_mask) places[n++] = {&mask, 0, 26, 26};
    return places;
}

void destroy_buffers() {
    // A descriptor that was never filled is refused by the kit without harm.
    for (const BufferPlace& place : buffer_places()) platform::destroy_buffer(*place.buffer);
}

// A hardware refusal: the message on the text screen, and the same line on standard error with a
// failure status for scripts.
[[noreturn]] void refuse(const std::string& message) {
    platform::text_clear();
    platform::text_print_line(message);
    platform::fail(message);
}

[[noreturn]] void out_of_memory(int number) {
    destroy_buffers();
    platform::set_display_mode(0);
    platform::text_color(7, 0);
    platform::text_clear();
    platform::text_print_line("Not enough memory..." + platform::console_number(number));
    platform::text_print_line("Program terminated...");
    platform::text_print_line();
    platform::fail("Not enough memory..." + platform::console_number(number) + "(image buffer " +
                   std::to_string(number) + ")");
}

void show_loading() {
    platform::set_display_mode(1);
    platform::show_page(0);
    platform::set_draw_page(0);
    platform::clear_page(0, 0);
    platform::console_page(0);
    platform::text_color(15, 0);
    platform::text_locate(12, 16);
    platform::text_print("LOADING...");
    platform::set_draw_page(1);
    platform::delay_ms(0);  // the screen shows the text while the files load
}

void set_up_graphics() {
    platform::set_display_mode(1);
    platform::set_draw_op(0);
    platform::set_clip_window(0, 0, 319, 199);
    platform::set_clipping(0);
    platform::clear_page(0, 1);
    platform::set_text_justify(2, 1);
    platform::init_timer(0);
}

// A uniform fraction in [0, 1) in steps of 1/32768.
double uniform_fraction() { return platform::random_below(32767) / 32768.0; }

// The labels stand with their tops at y 7, as the start-up's justification (centred, top) puts them,
// whichever justification a screen has set since.
void draw_status_bar_picture() {
    platform::set_text_justify(2, 1);
    platform::set_fill_style(0, 1, 0);
    platform::set_color(9);
    platform::draw_box(0, 0, 319, 19, 3);
    platform::set_color(11);
    platform::draw_box(1, 1, 318, 18, 1);
    platform::set_color(9);
    platform::draw_box(2, 2, 317, 17, 1);
    struct Label {
        int16_t x;
        const char* text;
    };
    const Label labels[] = {{30, "SCORE:"}, {160, "SHIPS:"}, {255, "SHIELDS:"}};
    platform::set_color(0);
    for (const Label& label : labels) {
        platform::move_to(label.x, 7);
        platform::draw_text(label.text);
    }
    platform::set_color(15);
    for (const Label& label : labels) {
        platform::move_to(int16_t(label.x + 1), 7);
        platform::draw_text(label.text);
    }
    platform::get_image(state.status_image, 0, 0, 319, 19, 1);
}

// Back to the kit's menu program, after the menu's Quit or a closed window.
[[noreturn]] void quit_to_kit() {
    release_resources();
    platform::set_display_mode(0);
    platform::text_color(7, 0);
    platform::text_clear();
    platform::text_print_line("One moment please...");
    platform::start_in_place("zeb.exe");  // release_resources has closed the wave file
}

}  // namespace

bool any_ship_active() {
    for (int i = 0; i <= state.last_slot && i < slot_count; ++i)
        if (state.slots[size_t(i)].active != 0) return true;
    return false;
}

std::string window_title_of_game() {
    // dosname.dat, written by the kit's Title Maker, names the game; a game without one (or with an
    // unreadable one) keeps the window named after its directory.
    try {
        return formats::read_first_text("dosname.dat");
    } catch (const formats::FileError&) {
        return "";
    }
}

std::string resolved_sound_device(int16_t fm_found, const std::string& saved) {
    if (fm_found == 1) return "SoundBlaster";
    if (saved == "SoundBlaster") return "PC Speaker";
    return saved;
}

void place_stars() {
    for (int i = 0; i < star_total; ++i) {
        state.star_speed[size_t(i)] = int16_t(nearest_even(2 + 3 * uniform_fraction()));
        state.star_x[size_t(i)] = int16_t(nearest_even(1 + 319 * uniform_fraction()));
        state.star_y[size_t(i)] = int16_t(nearest_even(1 + 199 * uniform_fraction()));
    }
}

void start_new_game() {
    state.score = 0;
    state.ships = 3;
    state.player_speed = 5;
    state.ship_lost = 0;
    state.game_won = 0;
    state.shot_colour = 1;
    state.ring_width = 7;
    state.ring_height = 7;
    state.ring_growing = true;
    state.explosion_sound = 0;
    state.laser_sound = 0;
    state.missile_sound = 0;
    fresh_ship();
    platform::set_draw_page(1);
    platform::clear_page(0, 1);
}

void show_frame() { platform::copy_page_rect(0, 0, 319, 199, 1, 0, 0, 0); }

void pace_frame() {
    uint32_t spent = platform::elapsed_ms(state.frame_start);
    if (spent < frame_ms) platform::delay_ms(frame_ms - spent);
}

void wait_for_key() {
    state.last_key.clear();
    (void)platform::wait_key();
}

void draw_title_frame() {
    const TitleData& t = state.title;
    platform::clear_page(0, 1);
    if (t.star_flag == 1) draw_stars();
    draw_edged_text(41, t.title.edge, t.title.face, t.title.text, 1);
    // The line read third is drawn above the line read second.
    draw_edged_text(91, t.line_91.edge, t.line_91.face, t.line_91.text, 0);
    draw_edged_text(101, t.line_101.edge, t.line_101.face, t.line_101.text, 0);
    draw_edged_text(181, t.bottom_edge, t.bottom_face, t.line_181, 0);
    draw_edged_text(191, t.bottom_edge, t.bottom_face, t.line_191, 0);
}

void title_screen() {
    platform::show_page(0);
    platform::set_draw_page(1);
    platform::clear_page(0, 1);
    draw_status_bar_picture();
    platform::set_text_justify(2, 2);

    state.last_key.clear();
    int16_t frames = 0;
    for (;;) {
        state.frame_start = platform::get_time_ms();
        draw_title_frame();
        show_frame();
        if (!platform::read_key().empty()) break;  // the key does not reach the menu
        if (++frames > title_frames) break;
        pace_frame();
    }
}

void game_cycle() {
    while (main_menu() == 0) play_game();
}

// One game: waves until the ships run out, the player quits or the wave file ends.
void play_game() {
    start_new_game();
    formats::close_item_file(state.wave_file);
    open_wave_file();
    for (;;) {
        play_sound("OFF");
        // A ship lost in the last frame, or while the wave drained, may have been the last one.
        if (state.ships >= 0) next_wave();
        if (state.ships < 0) {
            formats::close_item_file(state.wave_file);
            game_over();
            return;
        }
        if (state.game_won == 1) {
            victory_sequence();
            return;
        }
        for (;;) {
            play_frame();
            if (state.ship_lost == 1) {
                // The rest of the wave is dropped: the next wave comes.
                state.ship_lost = 0;
                break;
            }
            if (!any_ship_active()) break;
            if (state.last_key == "Q" || state.last_key == "q") {
                // The wave file stays open until the next game closes it.
                game_over();
                return;
            }
        }
    }
}

void create_image_buffers() {
    int number = 0;
    for (const BufferPlace& place : buffer_places()) {
        ++number;
        if (platform::create_buffer(place.memory_kind, *place.buffer, ega_display, place.width, place.height) != 0)
            out_of_memory(number);
    }
}

void prepare_game() {
    set_up_graphics();
    state.sound_device = "No Sound";
    load_game_data();
    detect_devices();
    state.sound_device = resolved_sound_device(state.fm_found, state.sound_device);
    place_stars();
    create_image_buffers();
    state.mask_colour = 15;
    load_ships();
    // The status bar's picture, which every frame of play puts back (the title screen draws it again
    // for a game started from the menu).
    platform::show_page(0);
    platform::set_draw_page(1);
    platform::clear_page(0, 1);
    draw_status_bar_picture();
    platform::set_text_justify(2, 2);
}

void release_resources() {
    play_sound("OFF");
    // A window closed while loading comes here before the device is resolved: only the FM
    // functions that were started are closed.
    if (state.sound_device == "SoundBlaster" && state.fm_found == 1) platform::fm_close();
    formats::close_item_file(state.wave_file);
    destroy_buffers();
}

int zebrun_main() {
    // The tables live in the state record. The kit takes its image buffers from memory of its
    // own, so no heap needs handing back before they are created.
    platform::set_window_title(window_title_of_game());
    platform::seed_random(platform::time_of_day_seed());
    if (platform::select_display(ega_display) != 0) refuse("EGA or better required.");
    if (platform::ems_present() != 0) refuse("Expanded memory required.");
    try {
        show_loading();
        prepare_game();
        title_screen();
        game_cycle();
    } catch (const platform::CloseRequested&) {
        // A closed window leaves the way the menu's Quit does.
    }
    quit_to_kit();
}

}  // namespace runner
