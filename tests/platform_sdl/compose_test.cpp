// The compose table the window's keyboard reads: the locale's, found as the X library finds it,
// trimmed to what a code page 437 keyboard can type; and a dead key typed into a window on an X
// server of its own still composing with it.
#include <gtest/gtest.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_compose.h"
#include "platform/sdl/sdl_state.h"
#include "support/private_x_server.h"

#undef None
#undef Bool
#undef Status

namespace platform {
namespace {

TEST(ComposeTable, KeepsTheSequencesWhoseResultTheKeyboardCanTake) {
    const std::string table(
        "# UTF-8 (Unicode) compose sequences\n"
        "\n"
        "<dead_acute> <e>\t\t\t: \"\xc3\xa9\"\teacute # LATIN SMALL LETTER E WITH ACUTE\n"
        "<Multi_key> <minus> <greater>\t: \"\xe2\x86\x92\"\tU2192 # RIGHTWARDS ARROW\n"
        "<Multi_key> <colon> <minus>\t: \"\xc3\xb7\"\tdivision # DIVISION SIGN\n"
        "<Multi_key> <quotedbl> <quotedbl>\t: \"\\\"\"\tquotedbl # an escaped quote\n"
        "<Multi_key> <e> <e>\t: \"\\303\\251\" # the same letter, as octal bytes\n"
        "<Multi_key> <x> <x>\t: \"\xc3\x97\"\tmultiply # MULTIPLICATION SIGN, not in the code page\n"
        "<dead_grave> <space>\t: grave # a keysym alone\n"
        "  <Multi_key> <greater> <colon> : \">\" # a bracket in the result\n"
        "<Multi_key> <f> <f>\t: \"\xef\xac\x80\"\tU FB00 # LATIN SMALL LIGATURE FF\n");
    const std::optional<std::string> trimmed = keyboard_compose_table(table);
    ASSERT_TRUE(trimmed.has_value());
    EXPECT_EQ(*trimmed,
              "<dead_acute> <e>\t\t\t: \"\xc3\xa9\"\teacute # LATIN SMALL LETTER E WITH ACUTE\n"
              "<Multi_key> <colon> <minus>\t: \"\xc3\xb7\"\tdivision # DIVISION SIGN\n"
              "<Multi_key> <quotedbl> <quotedbl>\t: \"\\\"\"\tquotedbl # an escaped quote\n"
              "<Multi_key> <e> <e>\t: \"\\303\\251\" # the same letter, as octal bytes\n"
              "<dead_grave> <space>\t: grave # a keysym alone\n"
              "  <Multi_key> <greater> <colon> : \">\" # a bracket in the result\n");

    // A table that includes another is left whole.
    const std::string including("include \"%L\"\n<Multi_key> <f> <f> : \"\xef\xac\x80\"\n");
    EXPECT_FALSE(keyboard_compose_table(including).has_value());
}

TEST(ComposeTable, IsFoundThroughTheLocaleAliasesAndTheComposeDirectory) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zeb-compose-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "en_US.UTF-8");
    std::filesystem::create_directories(dir / "xx_XX.UTF-8");
    std::filesystem::create_directories(dir / "iso8859-1");
    std::ofstream(dir / "locale.alias") << "# aliases\nC.UTF-8\t\ten_US.UTF-8\nxx_XX.utf8:\t\txx_XX.UTF-8\nC.UTF-8:\tzz_ZZ.UTF-8\n";
    std::ofstream(dir / "compose.dir") << "# tables\niso8859-1/Compose:\tC\nen_US.UTF-8/Compose:\ten_US.UTF-8\n"
                                          "xx_XX.UTF-8/Compose\txx_XX.UTF-8\nyy_YY.UTF-8/Compose\tyy_YY.UTF-8\n";
    for (const char* table : {"en_US.UTF-8/Compose", "xx_XX.UTF-8/Compose", "iso8859-1/Compose"}) {
        std::ofstream(dir / table) << "<dead_acute> <e> : \"\xc3\xa9\"\n";
    }
    const std::string here = dir.string();
    const struct {
        std::string dirs;
        std::string locale;
        std::string table;  // "" for none
    } cases[] = {
        {here, "C.UTF-8", here + "/en_US.UTF-8/Compose"},      // an alias: its first line counts
        {here, "en_US.UTF-8", here + "/en_US.UTF-8/Compose"},  // no alias: the name itself
        {here, "xx_XX.UTF-8", here + "/xx_XX.UTF-8/Compose"},  // the alias of the plain codeset
        {here, "C", ""},                                       // a Latin-1 table is not read
        {here, "yy_YY.UTF-8", ""},                             // named, but not there
        {here, "qq_QQ.UTF-8", ""},                             // not named
        {here + "/nowhere:" + here, "C.UTF-8", here + "/en_US.UTF-8/Compose"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(locale_compose_file(c.dirs, c.locale), c.table) << c.dirs << " " << c.locale;
    }
    std::filesystem::remove_all(dir);
}

// An X server of its own, with a dead key on a keycode of its own: typed through the server, a dead
// acute and an e come into the keyboard buffer as the one letter (130 in code page 437).
TEST(ComposeOnAnXServer, ADeadKeyStillComposesWithTheTrimmedTable) {
    void* xtest = dlopen("libXtst.so.6", RTLD_NOW);
    if (xtest == nullptr) GTEST_SKIP() << "no X test extension library to type with";
    const test_support::PrivateXServer server(900);
    if (server.display().empty()) GTEST_SKIP() << "no Xvfb to try it on";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("XCOMPOSEFILE");
    machine = Machine{};
    machine.settings.video = Backend::sdl;
    machine.settings.clock = ClockKind::virtual_clock;
    sdl_start();
    EXPECT_EQ(std::getenv("XCOMPOSEFILE"), nullptr) << "the table's name is not handed on to other programs";

    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(sdl.window, &info), SDL_TRUE);
    Display* display = info.info.x11.display;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(x11, nullptr);
    using ChangeMapping = int (*)(Display*, int, int, KeySym*, int);
    using SetFocus = int (*)(Display*, Window, int, Time);
    using Sync = int (*)(Display*, int);
    using FakeKey = int (*)(Display*, unsigned, int, unsigned long);
    const auto change_mapping = reinterpret_cast<ChangeMapping>(dlsym(x11, "XChangeKeyboardMapping"));
    const auto set_focus = reinterpret_cast<SetFocus>(dlsym(x11, "XSetInputFocus"));
    const auto sync = reinterpret_cast<Sync>(dlsym(x11, "XSync"));
    const auto fake_key = reinterpret_cast<FakeKey>(dlsym(xtest, "XTestFakeKeyEvent"));
    ASSERT_TRUE(change_mapping && set_focus && sync && fake_key);
    constexpr int dead_key = 200, e_key = 201;
    KeySym keysyms[] = {0xfe51 /* dead_acute */, 0x65 /* e */};
    change_mapping(display, dead_key, 1, keysyms, 2);
    sync(display, 0);
    // The window takes in the new keyboard map, then the focus.
    for (int i = 0; i < 5; ++i) sdl_sleep(20, false);
    set_focus(display, info.info.x11.window, 1 /* RevertToPointerRoot */, 0 /* CurrentTime */);
    sync(display, 0);
    for (int i = 0; i < 5; ++i) sdl_sleep(20, false);
    machine.keys.clear();
    for (int key : {dead_key, e_key}) {
        fake_key(display, unsigned(key), 1, 0);
        fake_key(display, unsigned(key), 0, 0);
    }
    sync(display, 0);
    for (int i = 0; i < 20 && machine.keys.empty(); ++i) sdl_sleep(20, false);
    EXPECT_EQ(machine.keys, std::deque<std::string>{"\x82"});

    // A table of the user's own is theirs to keep.
    sdl_stop();
    setenv("XCOMPOSEFILE", "/nonexistent/Compose", 1);
    sdl_start();
    EXPECT_STREQ(std::getenv("XCOMPOSEFILE"), "/nonexistent/Compose");
    sdl_stop();
    for (const char* name : {"XCOMPOSEFILE", "SDL_VIDEODRIVER", "LANG"}) unsetenv(name);
}

}  // namespace
}  // namespace platform
