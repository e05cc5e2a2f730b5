// The BLASTER setting: which settings find the card and which do not.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/fm.h"
#include "platform/machine.h"
#include "platform/sound/blaster.h"

using platform::sound::BlasterSettings;
using platform::sound::parse_blaster;

namespace {

TEST(Blaster, ValidSettings) {
    struct Case { const char* text; uint16_t port; int irq, dma, type; };
    const Case cases[] = {
        {"A220 I5 D1 T3", 0x220, 5, 1, 3},
        {"A220", 0x220, -1, -1, -1},                 // the port is all the FM chip needs
        {"T3 D1 I5 A240", 0x240, 5, 1, 3},           // any order
        {"  a260\ti7  d3 t6 ", 0x260, 7, 3, 6},      // either case, blanks and tabs between
        {"A210 I10", 0x210, 10, -1, -1},
        {"A280 D0 T1", 0x280, -1, 0, 1},
        {"A220 I5 D1 H5 P330 T6", 0x220, 5, 1, 6},
        {"A220 E620 M220 I5", 0x220, 5, -1, -1},     // letters for parts we do not emulate
        {"A0220 I05", 0x220, 5, -1, -1},             // leading zeros
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BlasterSettings s;
        ASSERT_TRUE(parse_blaster(c.text, s));
        EXPECT_EQ(s.port, c.port);
        EXPECT_EQ(s.irq, c.irq);
        EXPECT_EQ(s.dma, c.dma);
        EXPECT_EQ(s.type, c.type);
    }
}

TEST(Blaster, InvalidSettings) {
    const char* const cases[] = {
        "",               "   ",          "I5 D1 T3",      // no port
        "A200",           "A290",         "A225",          "A300",   "A2200",  // no card's port
        "A",              "A22G",         "A 220",         "A-220",  // malformed port
        "A220 I4",        "A220 I",       "A220 I5x",      "A220 I16",
        "A220 D2",        "A220 D",       "A220 H4",       "A220 P1",
        "A220 T0",        "A220 T7",      "A220 Tx",
        "A220 #5",        "A220,I5",      "A220 I99999999",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        BlasterSettings s;
        EXPECT_FALSE(parse_blaster(text, s));
    }
}

TEST(Blaster, TheCardIsFoundOnlyWithAValidSetting) {
    // The window's machine comes with the card set up, as a DOS machine with one did; headless
    // runs find it only when told, and an empty setting means no card anywhere.
    using platform::Backend;
    struct Case { const char* value; Backend video; int16_t read; int16_t detect; };
    const Case cases[] = {
        {nullptr, Backend::headless, -1, 0}, {nullptr, Backend::sdl, 0, 2},
        {"", Backend::headless, -2, 0},      {"", Backend::sdl, -2, 0},
        {"A220 I5 D1 T3", Backend::headless, 0, 2},
        {"A300 I5", Backend::sdl, -2, 0},    {"A240", Backend::headless, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value ? c.value : "(unset)") + (c.video == Backend::sdl ? ", window" : ", headless"));
        if (c.value) setenv("BLASTER", c.value, 1); else unsetenv("BLASTER");
        platform::machine.settings.video = c.video;
        EXPECT_EQ(platform::sb_read_settings(), c.read);
        EXPECT_EQ(platform::sb_detect(), c.detect);
    }
    unsetenv("BLASTER");
    platform::machine = platform::Machine{};
}

}  // namespace
