// The title screen, the main menu and the release at exit, run on the headless machine: what the
// shown page holds afterwards, how long they took on the virtual clock, and what the devices saw.
#include <gtest/gtest.h>

#include <set>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "runner/core/routines.h"
#include "runner/core/startup.h"
#include "spine_fixture.h"

namespace {

using Events = std::vector<std::string>;

int pixel(int page, int x, int y) { return platform::page_pixels(int16_t(page))[y * 320 + x]; }

// The colours lit (not 0) in rows y1..y2, with the leftmost and rightmost lit column.
struct Band {
    std::set<int> colours;
    // The limits start crossed. A band with nothing lit keeps left at 320 and right at -1, and so
    // fails expect_centred instead of passing by accident.
    int left = 320;
    int right = -1;
};

Band band_of(int page, int y1, int y2) {
    Band band;
    for (int y = y1; y <= y2; ++y)
        for (int x = 0; x < 320; ++x) {
            int c = pixel(page, x, y);
            if (c == 0) continue;
            band.colours.insert(c);
            band.left = std::min(band.left, x);
            band.right = std::max(band.right, x);
        }
    return band;
}

// A line of n characters centred on x = 160: the edge pass starts at 160 - 4n, the face pass ends
// one pixel right of 159 + 4n. A glyph may leave its outer columns blank.
void expect_centred(const Band& band, size_t n) {
    // Characters are 8 pixels wide, the large title's too. For 9 characters the edge pass covers
    // 124 to 195 and the face pass 125 to 196, which gives left = 124 and right = 196.
    int left = 160 - 4 * int(n);
    int right = 160 + 4 * int(n);
    EXPECT_GE(band.left, left);
    EXPECT_LE(band.left, left + 3);
    EXPECT_LE(band.right, right);
    EXPECT_GE(band.right, right - 4);
}

class TitleScreen : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        ASSERT_EQ(platform::create_buffer(1, runner::state.status_image, 2, 320, 20), 0);
        platform::set_text_justify(2, 1);  // as the start-up leaves it
        runner::state.star_count = 20;
        // The stars are placed and counted for every test of this group, so a screen without stars
        // has to be the work of the title's flag.
        runner::place_stars();
    }
};

TEST_F(TitleScreen, EachLineIsDrawnAtItsHeightInItsOwnColours) {
    runner::TitleData& t = runner::state.title;
    t.title = {"THE TITLE", 14, 4};
    t.line_91 = {"the line read third", 11, 1};
    t.line_101 = {"second", 10, 2};
    // The two bottom lines give no colours of their own: they share bottom_face and bottom_edge,
    // set below.
    t.line_181 = {"bottom one"};
    t.line_191 = {"the longer bottom line two"};
    t.bottom_face = 13;
    t.bottom_edge = 5;
    t.star_flag = 0;
    // The key must be waiting before the call. Without one the title runs for all its frames,
    // about ten seconds on the virtual clock.
    platform::push_key("x");
    runner::title_screen();
    EXPECT_FALSE(platform::key_waiting()) << "the title's key is taken";
    EXPECT_LT(platform::get_time_ms(), 100u) << "a key ends the title before the frame's wait";

    const struct {
        int y1, y2;  // rows that hold the line and nothing else
        std::set<int> colours;
        size_t length;
    } lines[] = {
        {30, 52, {4, 14}, 9},    // large, centred on y = 41, the face one pixel lower
        {85, 95, {1, 11}, 19},   // item 12, centred on y = 91
        {96, 106, {2, 10}, 6},   // item 8, centred on y = 101
        {176, 185, {5, 13}, 10}, // item 16
        {186, 196, {5, 13}, 26}, // item 17
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.y1);
        Band band = band_of(0, line.y1, line.y2);
        // Equality, not inclusion: a stray pixel from a neighbouring line or from a star would add
        // a colour and fail.
        EXPECT_EQ(band.colours, line.colours);
        expect_centred(band, line.length);
    }
    // Nothing else: no stars without the title file's star flag.
    EXPECT_TRUE(band_of(0, 0, 29).colours.empty());
    EXPECT_TRUE(band_of(0, 53, 84).colours.empty());
    EXPECT_TRUE(band_of(0, 107, 175).colours.empty());
    EXPECT_TRUE(band_of(0, 197, 199).colours.empty());
}

TEST_F(TitleScreen, TheStarFieldShowsOnlyWhenItsFlagIsOne) {
    // Empty texts: whatever is lit is a star.
    for (int16_t flag : {int16_t(1), int16_t(0), int16_t(2)}) {
        SCOPED_TRACE(flag);
        runner::state.title = runner::TitleData{};
        runner::state.title.star_flag = flag;
        platform::push_key("x");
        runner::title_screen();
        Band all = band_of(0, 0, 199);
        if (flag == 1) {
            EXPECT_FALSE(all.colours.empty());
            // Stars are lit in the colours 13, 14 and 15.
            for (int c : all.colours) EXPECT_TRUE(c >= 13 && c <= 15) << c;
        } else {
            EXPECT_TRUE(all.colours.empty());
        }
    }
}

TEST_F(TitleScreen, WithoutAKeyItEndsAfterAHundredAndOneFramesTheLastUnpaced) {
    runner::title_screen();
    uint32_t spent = platform::get_time_ms();
    // A hundred paced frames of 100 ms, then the 101st, which stops before its wait.
    EXPECT_GE(spent, 10000u);
    // Ten milliseconds of slack for small steps of the clock. A wait after the last frame would
    // bring the total to 11000.
    EXPECT_LT(spent, 10010u);
}

TEST_F(TitleScreen, BuildsTheStatusBarPictureWithItsThreeLabels) {
    platform::push_key("x");
    runner::title_screen();
    int16_t w = 0, h = 0;
    std::vector<uint8_t> bar;
    ASSERT_TRUE(platform::buffer_pixels(runner::state.status_image, w, h, bar));
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 20);
    auto at = [&](int x, int y) { return int(bar[size_t(y * 320 + x)]); };
    // Three nested outlines, the outer one around a blue fill.
    const struct {
        // The last ring is the outermost line of the fill itself, which is how the fill is shown
        // to begin right inside the third outline.
        int inset, colour;
    } rings[] = {{0, 9}, {1, 11}, {2, 9}, {3, 1}};
    for (const auto& ring : rings) {
        SCOPED_TRACE(ring.inset);
        // The ring's opposite corners: inset 2 gives (2, 2) and (317, 17) in the picture of 320 by
        // 20.
        int x1 = ring.inset, y1 = ring.inset, x2 = 319 - ring.inset, y2 = 19 - ring.inset;
        EXPECT_EQ(at(x1, y1), ring.colour);
        EXPECT_EQ(at(x2, y2), ring.colour);
        // Row 10 also crosses the labels, but those take up columns 6 to 287, well inside the
        // rings on both sides.
        EXPECT_EQ(at(x1, 10), ring.colour);
        EXPECT_EQ(at(x2, 10), ring.colour);
        EXPECT_EQ(at(100, y1), ring.colour);
        EXPECT_EQ(at(100, y2), ring.colour);
    }
    // Each label centred on its x with its top at y = 7, black with a white copy one pixel right.
    const struct {
        int centre;
        int length;
    } labels[] = {{30, 6}, {160, 6}, {255, 8}};
    std::vector<bool> in_label(320, false);
    for (const auto& label : labels) {
        SCOPED_TRACE(label.centre);
        // Eight pixels a character around the centre: the first label, 6 characters on 30, covers
        // columns 6 to 54. The other two cover 136 to 184 and 223 to 287.
        int left = label.centre - 4 * label.length;
        int right = label.centre + 4 * label.length;  // the white copy's last column
        for (int x = left; x <= right; ++x) in_label[size_t(x)] = true;
        // Starting values beyond the bar's edges, so a label that is missing fails the limits
        // below.
        int black_left = 320, white_left = 320, top = 20, bottom = -1;
        for (int y = 3; y <= 16; ++y)
            for (int x = left; x <= right; ++x) {
                int c = at(x, y);
                // What is left after skipping the fill must be label, and the next line allows it
                // two colours, black and white.
                if (c == 1) continue;
                ASSERT_TRUE(c == 0 || c == 15) << x << "," << y << " colour " << c;
                if (c == 0) black_left = std::min(black_left, x);
                if (c == 15) white_left = std::min(white_left, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_GE(black_left, left);
        EXPECT_LE(black_left, left + 3);
        // The white copy repeats the black one's shape, so its first lit column lies exactly one
        // further right, whatever blank columns the first letter has.
        EXPECT_EQ(white_left, black_left + 1);
        EXPECT_GE(top, 7);
        // A glyph's top row may be blank, hence 7 or 8. Eight rows from y = 7 end at 14.
        EXPECT_LE(top, 8);
        EXPECT_LE(bottom, 14);
    }
    for (int y = 3; y <= 16; ++y)
        for (int x = 3; x <= 316; ++x)
            if (!in_label[size_t(x)]) {
                ASSERT_EQ(at(x, y), 1) << x << "," << y;
            }
}

class MainMenu : public SpineTest {
protected:
    void SetUp() override {
        SpineTest::SetUp();
        runner::state.title.title = {"MENU TITLE", 12, 4};
        runner::MenuData& m = runner::state.menu;
        m.frame_flag = 1;
        // The fill, the three outlines and the two text passes each get a colour of their own, so
        // one pixel is enough to tell which part was drawn there. The fill's 1 is also the colour
        // that the highlight skips.
        m.inner_fill = 1;
        m.inner_outline = 9;
        m.middle_outline = 11;
        m.outer_outline = 3;
        m.edge_flag = 1;
        m.text_face = 10;
        m.text_edge = 6;
        // The positions matter: Play is entry 3 and Quit is entry 4, and the key sequences in the
        // tests count on that.
        m.entries = {"Story", "Controls", "Options", "Play", "Quit the run", "Readme", "Scores"};
        m.star_flag = 0;
        runner::state.star_count = 20;
        runner::place_stars();
    }

    // This is 56, so the outer outline runs from x = 103 to x = 216. It must change along with the
    // longest entry above.
    static constexpr int half_width = 4 * 12 + 8;  // the longest entry has 12 characters
};

TEST_F(MainMenu, KeysMoveTheHighlightAroundAndEnterOnPlayOrQuitReturns) {
    namespace key = platform::key;
    const struct {
        const char* what;
        std::vector<std::string> keys;
        int16_t quit;
        int selection;  // highlighted on the last frame
        // Each key takes one frame, so the last frame's number is the count of keys. From the
        // second frame on, the colour equals the frame number: four keys end on 4, eleven on 11.
        int colour;     // the highlight's colour on that frame: 0, then 2, 3, ... (fill 1 skipped)
    } cases[] = {
        {"down to Play", {key::down, key::down, key::down, key::enter}, 0, 3, 4},
        {"down to Quit", {key::down, key::down, key::down, key::down, key::enter}, 1, 4, 5},
        {"up from the top wraps to the bottom", {key::up, key::up, key::up, key::enter}, 1, 4, 4},
        {"digit keys move like the cursor keys", {"2", "8", "2", "2", "2", key::enter}, 0, 3, 6},
        {"down from the bottom wraps to the top",
         {key::down, key::down, key::down, key::down, key::down, key::down, key::down, key::down, key::down,
          key::down, key::enter},
         0, 3, 11},
        {"other keys only end a frame", {"x", key::home, " ", key::down, key::down, key::end, key::down, key::down,
                                         key::up, key::enter},
         0, 3, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All keys are queued before the menu starts. It takes one a frame and returns at Enter,
        // the last, so the queue must be empty afterwards.
        for (const std::string& k : c.keys) platform::push_key(k);
        // The clock runs on from case to case, so each one measures its own span.
        uint32_t start = platform::get_time_ms();
        EXPECT_EQ(runner::main_menu(), c.quit);
        EXPECT_FALSE(platform::key_waiting());
        // One frame of 100 ms per key: the menu reads one key a frame, after the frame's wait.
        uint32_t spent = platform::get_time_ms() - start;
        EXPECT_GE(spent, 100u * c.keys.size());
        // Two milliseconds of slack a frame; one frame too many would add 100 and go over the
        // limit.
        EXPECT_LT(spent, 102u * c.keys.size());
        // Column 107. The outlines lie on 103 to 105 and the fill begins at 106, so the highlight
        // keeps one pixel of fill between itself and the frame. On the right it ends at 212, with
        // fill at 213.
        int x = 163 - half_width;
        for (int s = 0; s < 7; ++s) {
            if (s == c.selection) {
                for (int y = 112 + 10 * s; y <= 122 + 10 * s; ++y) EXPECT_EQ(pixel(0, x, y), c.colour) << y;
                EXPECT_EQ(pixel(0, 156 + half_width, 117 + 10 * s), c.colour);
                EXPECT_EQ(pixel(0, 160, 112 + 10 * s), c.colour);
            } else {
                // Tested at the middle row, because neighbouring entries share a row: entry 0 ends
                // at y = 122, where entry 1 begins. At that row an unselected entry could rightly
                // show the highlight's colour.
                EXPECT_EQ(pixel(0, x, 117 + 10 * s), 1) << "entry " << s << " is not highlighted";
            }
        }
    }
}

TEST_F(MainMenu, TheFrameEdgePassAndStarsFollowTheirFlags) {
    const struct {
        int16_t frame, edge, stars;
    } cases[] = {{1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {2, 2, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame) + "," + std::to_string(c.edge) + "," + std::to_string(c.stars));
        runner::MenuData& m = runner::state.menu;
        m.frame_flag = c.frame;
        m.edge_flag = c.edge;
        m.star_flag = c.stars;
        // Four steps down reach Quit, so the menu returns 1. The five frames also keep the
        // highlight's last colour at 5 or lower: with a sixth frame it could be 6, the text's edge
        // colour, and upset the count below.
        for (int i = 0; i < 4; ++i) platform::push_key(platform::key::down);
        platform::push_key(platform::key::enter);
        ASSERT_EQ(runner::main_menu(), 1);

        // From the outside in: outer, middle and inner outline, then the fill, on every side.
        const int colours[] = {3, 11, 9, 1};
        bool framed = c.frame == 1;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            int want = framed ? colours[i] : 0;
            // Here i counts inwards from the outer outline: columns 103, 104, 105 and 106 hold 3,
            // 11, 9 and 1. Row 150 crosses an entry, but the highlight doesn't start before column
            // 107.
            EXPECT_EQ(pixel(0, 159 - half_width + i, 150), want);
            EXPECT_EQ(pixel(0, 160 + half_width - i, 150), want);
            EXPECT_EQ(pixel(0, 160, 105 + i), want);
            EXPECT_EQ(pixel(0, 160, 190 - i), want);
        }
        // One pixel outside the outer outline on either side: the frame must not be wider than its
        // half width says.
        EXPECT_EQ(pixel(0, 158 - half_width, 150), 0);
        EXPECT_EQ(pixel(0, 161 + half_width, 150), 0);

        Band entries = band_of(0, 113, 182);
        EXPECT_EQ(entries.colours.count(10), 1u) << "the face pass is always drawn";
        EXPECT_EQ(entries.colours.count(6), c.edge == 1 ? 1u : 0u);
        // Only stars of speed 2 and 3 are lit in 13 and 14.
        Band all = band_of(0, 0, 199);
        // Colour 15 is left out although stars can have it, because the best score's line uses it
        // too.
        bool starry = all.colours.count(13) + all.colours.count(14) > 0;
        EXPECT_EQ(starry, c.stars == 1);
    }
}

TEST_F(MainMenu, TheTitleAndTheBestScoreHeadTheMenu) {
    runner::state.high_scores[0].score = 1500;
    // Three steps up from the top entry go through 6 and 5 to 4, which is Quit.
    platform::push_key(platform::key::up);
    platform::push_key(platform::key::up);
    platform::push_key(platform::key::up);
    platform::push_key(platform::key::enter);
    ASSERT_EQ(runner::main_menu(), 1);
    Band title = band_of(0, 30, 52);
    // The same rows as on the title screen, but in the colours set for this menu's title.
    EXPECT_EQ(title.colours, (std::set<int>{4, 12}));
    expect_centred(title, 10);
    Band best = band_of(0, 70, 80);
    EXPECT_EQ(best.colours, (std::set<int>{8, 15}));
    // The blank in the sign's column counts towards the length: 16 characters, so the line runs
    // from 96 to 224.
    expect_centred(best, std::string("High Score: 1500").size());
}

TEST_F(MainMenu, EnteringSilencesWhatWasSounding) {
    runner::state.sound_device = "PC Speaker";
    runner::speaker_tone(1400, 0);
    // Drops the tone's own "speaker_on", leaving just what the menu sends.
    take_trace();
    for (int i = 0; i < 4; ++i) platform::push_key(platform::key::down);
    platform::push_key(platform::key::enter);
    ASSERT_EQ(runner::main_menu(), 1);
    // One event for the whole visit: the tone is stopped once, and moving the highlight or
    // pressing Enter makes no sound.
    EXPECT_EQ(take_trace(), Events{"speaker_off"});
    EXPECT_EQ(runner::state.sound_on, 0);
    EXPECT_EQ(platform::port_in(0x61) & 3, 0);
}

class Release : public SpineTest {};

TEST_F(Release, SilencesClosesTheCardAndFreesAllFifteenBuffers) {
    const struct {
        const char* device;
        Events events;
    } cases[] = {
        {"SoundBlaster", {"fm_silence", "fm_close"}},
        {"PC Speaker", {"speaker_off"}},
        {"No Sound", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // A fresh state for each device, so that no buffer or flag of the case before can decide
        // the result.
        runner::state = runner::RunnerState{};
        runner::RunnerState& s = runner::state;
        s.sound_device = c.device;
        // Three single buffers and six each of enemy pictures and masks make the fifteen. The
        // pointers lead into the live state, so they show what the release did to it.
        std::vector<platform::ImageBuffer*> buffers{&s.status_image, &s.player_picture, &s.player_mask};
        for (auto& b : s.enemy_picture) buffers.push_back(&b);
        for (auto& b : s.enemy_mask) buffers.push_back(&b);
        // One size does for all of them, the status bar's too, since the test asks just whether a
        // buffer still exists.
        for (platform::ImageBuffer* b : buffers) ASSERT_EQ(platform::create_buffer(0, *b, 2, 26, 26), 0);
        setenv("BLASTER", "A220 I5 D1 T3", 1);
        // The card is detected in all three cases, yet "fm_close" is expected for one. The device
        // in use decides what is closed, not the card's presence.
        runner::detect_sound_blaster();
        unsetenv("BLASTER");
        // Something has to be sounding first; otherwise the release would have nothing to silence
        // and the trace wouldn't show it.
        if (s.sound_device == "SoundBlaster") runner::play_sound("LaserWeapon");
        if (s.sound_device == "PC Speaker") runner::play_sound("MissleAway");
        take_trace();
        runner::release_resources();
        EXPECT_EQ(take_trace(), c.events);
        EXPECT_EQ(s.sound_on, 0);
        for (platform::ImageBuffer* b : buffers) {
            int16_t w = 0, h = 0;
            std::vector<uint8_t> pixels;
            // Reading a buffer's pixels fails once it has been freed, which is how the test sees
            // that it is gone.
            EXPECT_FALSE(platform::buffer_pixels(*b, w, h, pixels)) << "a buffer is left";
        }
        platform::reset_graphics_state();
    }
}

}  // namespace
