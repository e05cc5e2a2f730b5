// The input script: what each kind of line becomes, the times of "at" and "after", the order of
// events, and the malformed lines that must stop a run at start.
#include <gtest/gtest.h>

#include "machine_fixture.h"
#include "platform/console.h"

using namespace platform;

namespace {

struct GoodLine {
    std::string line;
    ScriptEventKind kind;
    std::vector<std::string> keys;
    int x, y, buttons;
    std::string name;
    int page;
};

TEST(Script, EachKindOfLine) {
    const std::vector<GoodLine> cases = {
        {"at 5 key a", ScriptEventKind::key, {"a"}, 0, 0, 0, "", -1},
        {"at 5 key A , * 5", ScriptEventKind::key, {"A", ",", "*", "5"}, 0, 0, 0, "", -1},
        {"at 5 key Enter ESC space BackSpace tab", ScriptEventKind::key, {"\r", "\x1b", " ", "\b", "\t"}, 0, 0, 0, "", -1},
        {"at 5 key up Down LEFT right", ScriptEventKind::key, {key::up, key::down, key::left, key::right}, 0, 0, 0, "", -1},
        {"at 5 key Home End PgUp PgDn Ins Del KP5", ScriptEventKind::key,
         {key::home, key::end, key::page_up, key::page_down, key::insert, key::del, key::keypad_5}, 0, 0, 0, "", -1},
        {"at 5 key F1 f10", ScriptEventKind::key, {std::string("\0\x3b", 2), std::string("\0\x44", 2)}, 0, 0, 0, "", -1},
        {"at 5 key é", ScriptEventKind::key, {"\x82"}, 0, 0, 0, "", -1},
        {"at 5 type Hi, you ", ScriptEventKind::key, {"H", "i", ",", " ", "y", "o", "u", " "}, 0, 0, 0, "", -1},
        {"at 5 type  two", ScriptEventKind::key, {" ", "t", "w", "o"}, 0, 0, 0, "", -1},
        {"at 5 type a\tb", ScriptEventKind::key, {"a", "\t", "b"}, 0, 0, 0, "", -1},
        {"at 5 mouse 319 199", ScriptEventKind::mouse, {}, 319, 199, 0, "", -1},
        {"at 5 mouse 0 0 right left", ScriptEventKind::mouse, {}, 0, 0, 3, "", -1},
        {"at 5 mouse 10 20 middle", ScriptEventKind::mouse, {}, 10, 20, 4, "", -1},
        {"at 5 joy 511 0 b0 b3", ScriptEventKind::joy, {}, 511, 0, 9, "", -1},
        {"at 5 joy 256 256", ScriptEventKind::joy, {}, 256, 256, 0, "", -1},
        {"at 5 snap menu", ScriptEventKind::snap, {}, 0, 0, 0, "menu", -1},
        {"at 5 snap second page 7", ScriptEventKind::snap, {}, 0, 0, 0, "second", 7},
        {"at 5 close", ScriptEventKind::close, {}, 0, 0, 0, "", -1},
        {"  at   5   key   b  \r", ScriptEventKind::key, {"b"}, 0, 0, 0, "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Script script = parse_script(c.line + "\n");
        ASSERT_TRUE(script.ok) << script.reason;
        ASSERT_EQ(script.events.size(), 1u);
        const ScriptEvent& e = script.events[0];
        EXPECT_EQ(e.time_ms, 5u);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.keys, c.keys);
        if (c.kind == ScriptEventKind::mouse || c.kind == ScriptEventKind::joy) {
            EXPECT_EQ(e.x, c.x);
            EXPECT_EQ(e.y, c.y);
            EXPECT_EQ(e.buttons, c.buttons);
        }
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.page, c.page);
    }
}

TEST(Script, MalformedLinesNameTheirNumber) {
    const std::vector<std::string> bad = {
        "key a",                  // no time
        "at key a",               // no number
        "at -5 key a",            // negative time
        "at 5",                   // no event
        "at 5 press a",           // unknown event
        "at 5 key",               // no keys
        "at 5 key Return",        // unknown key name
        "at 5 key F11",           // no such function key
        "at 5 key F0",
        "at 5 type",              // nothing to type
        "at 5 type ☃",            // not on the keyboard
        "at 5 mouse 320 10",      // off the screen
        "at 5 mouse 10",
        "at 5 mouse 1 2 left left",
        "at 5 mouse 1 2 up",
        "at 5 joy 512 0",
        "at 5 joy 1 2 b4",
        "at 5 snap",
        "at 5 snap a/b",
        "at 5 snap x page 8",
        "at 5 snap x page",
        "at 5 snap x y",
        "at 5 close now",
        "after 4294967295 key a",  // past the clock's range from the line before
        "at 4294967296 key a",
        "At 5 key a",
    };
    for (const auto& line : bad) {
        SCOPED_TRACE(line);
        Script script = parse_script("# first a comment\n\nat 1 key x\nat 2 key y\n" + line + "\nat 9 key z\n");
        EXPECT_FALSE(script.ok);
        EXPECT_EQ(script.bad_line, 5);
        EXPECT_EQ(script.bad_text, line);
        EXPECT_FALSE(script.reason.empty());
        EXPECT_TRUE(script.events.empty());
    }
}

TEST(Script, TimesAndOrder) {
    Script script = parse_script(
        "at 100 key a\n"
        "after 50 key b\n"   // 150
        "  # a comment\n"
        "at 20 key c\n"      // earlier than the line before
        "after 0 key d\n"    // 20, after c
        "after 130 key e\n"  // 150, after b
        "\n"
        "at 150 key f\n");
    ASSERT_TRUE(script.ok) << script.reason;
    std::string order;
    std::vector<uint32_t> times;
    for (const auto& e : script.events) {
        order += e.keys[0];
        times.push_back(e.time_ms);
    }
    EXPECT_EQ(order, "cdabef");
    EXPECT_EQ(times, (std::vector<uint32_t>{20, 20, 100, 150, 150, 150}));
    EXPECT_EQ(script.events[0].line, 4);
}

// A program started in place goes on where the one before it stopped: the events it took are
// dropped and the rest come that much earlier on the new program's clock, none before 0.
TEST(Script, ContinuedByAProgramStartedInPlace) {
    Script script = parse_script("at 100 key a\nat 200 key b\nat 250 key c\nat 400 key d\n");
    ASSERT_TRUE(script.ok) << script.reason;
    continue_script(script, 1, 230);
    std::string order;
    std::vector<uint32_t> times;
    for (const auto& e : script.events) {
        order += e.keys[0];
        times.push_back(e.time_ms);
    }
    EXPECT_EQ(order, "bcd");
    EXPECT_EQ(times, (std::vector<uint32_t>{0, 20, 170}));
    continue_script(script, 9, 0);  // more taken than there are: none left
    EXPECT_TRUE(script.events.empty());
}

using ScriptApplied = zeb_test::MachineTest;

TEST_F(ScriptApplied, EventsTakeEffectWhenTheClockReachesThem) {
    zeb_test::feed("at 3 key a b\nat 3 mouse 7 8 left\nat 5 joy 100 200 b1\nat 6 close\n");
    sync_point(2);
    EXPECT_TRUE(machine.keys.empty());
    EXPECT_FALSE(machine.stick_connected);
    sync_point(1);  // 3
    EXPECT_EQ(machine.keys, (std::deque<std::string>{"a", "b"}));
    EXPECT_EQ(machine.mouse_x, 7);
    EXPECT_EQ(machine.mouse_y, 8);
    EXPECT_EQ(machine.mouse_button_bits, 1);
    sync_point(2);  // 5
    EXPECT_TRUE(machine.stick_connected);
    EXPECT_EQ(machine.stick_axis[0], 100);
    EXPECT_EQ(machine.stick_axis[1], 200);
    EXPECT_EQ(machine.stick_button, (std::array<bool, 4>{false, true, false, false}));
    // The window closes at 6: that sync point reports it, once.
    EXPECT_THROW(sync_point(1), CloseRequested);
    EXPECT_TRUE(machine.close_requested);
    EXPECT_NO_THROW(sync_point(1));
}

TEST_F(ScriptApplied, ScriptedKeysAreNeverLostToTheBufferLimit) {
    // A whole line typed at once (a 40-character description, a 25-character name) arrives whole,
    // behind keys already waiting; keys from the window beyond 16 are still dropped.
    for (int i = 0; i < 16; ++i) push_key("-");
    zeb_test::feed("at 1 type abcdefghijklmnopqrstuvwxyz\nat 1 key Enter F1\n");
    sync_point(1);
    push_key("!");
    std::string arrived;
    for (std::string k = read_key(); !k.empty(); k = read_key()) arrived += k;
    EXPECT_EQ(arrived, std::string(16, '-') + "abcdefghijklmnopqrstuvwxyz" + key::enter + key::function(1));
}

}  // namespace
