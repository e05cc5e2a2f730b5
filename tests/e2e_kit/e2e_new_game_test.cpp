// zeb --new and a whole session by script: a new game directory in which the runner starts on its
// own, and the menu, the programs it starts and the menu again, each program starting the next.
#include <gtest/gtest.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::count_of;
using test_support::read_all;
using test_support::trace_events;

struct Command {
    int status = -1;
    std::string out, err;
};

// zeb run with arguments, outside the harness.
Command run_zeb_with(const fs::path& zeb, const std::vector<std::string>& arguments, const fs::path& where,
                     const std::string& variables = "") {
    const fs::path out = where / "out.txt", err = where / "err.txt";
    std::string line = variables + zeb.string();
    for (const auto& a : arguments) line += " '" + a + "'";
    line += " >'" + out.string() + "' 2>'" + err.string() + "'";
    Command c;
    const int status = std::system(line.c_str());
    c.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    c.out = read_all(out);
    c.err = read_all(err);
    return c;
}

// The kit as make install lays it out: the programs in bin/, the template in share/zeb/template.
fs::path installed_kit(const std::string& name) {
    const fs::path kit = test_support::fresh_dir(name);
    fs::create_directories(kit / "bin");
    fs::create_directories(kit / "share" / "zeb");
    fs::copy(e2e_kit::template_game, kit / "share" / "zeb" / "template");
    e2e_kit::copy_programs(kit / "bin");
    return kit;
}

TEST(KitNewGame, MakesADirectoryWhereTheRunnerStartsOnItsOwn) {
    const fs::path kit = installed_kit("kit_new_game");
    const fs::path game = kit / "games" / "mine";
    const Command made = run_zeb_with(kit / "bin" / "zeb", {"--new", game.string()}, kit);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find(game.string()), std::string::npos);
    for (const auto& entry : fs::directory_iterator(e2e_kit::template_game))
        EXPECT_EQ(read_all(game / entry.path().filename()), read_all(entry.path())) << entry.path().filename();
    EXPECT_TRUE(fs::exists(game / "zeb"));
    // The packer makes the game's own program from this copy of the runner.
    EXPECT_EQ(read_all(game / "the\xFFgame.dat"), read_all(game / "zebrun"));

    // The runner plays there: the title, the menu's quit, and the kit's menu it starts, which quits.
    const auto r = test_support::run_program(game / "zebrun", game,
                                             "at 500 snap title\nat 600 key x\n"
                                             "at 1000 key Down Down Down Down Enter\n"
                                             "at 2000 snap menu\nat 2100 key q\n");
    EXPECT_EQ(r.status, 0) << r.err;
    test_support::Picture title;
    ASSERT_TRUE(test_support::read_picture(r.snapshots / "title.png", title));
    EXPECT_NE(read_all(r.snapshots / "menu.txt").find("THE VESPER RUN"), std::string::npos);
    EXPECT_EQ(trace_events(r.trace), std::vector<std::string>{"start zeb.exe"});

    // A directory that holds something already is left alone.
    const Command again = run_zeb_with(kit / "bin" / "zeb", {"--new", game.string()}, kit);
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "zeb: " + game.string() + " already exists and is not an empty directory.\n");
    // A disk that fills on the way: said so, and nothing of the game is left.
    const Command full = run_zeb_with(kit / "bin" / "zeb", {"--new", (kit / "games" / "full").string()}, kit,
                                      "ZEB_SIMULATE=disk-full ");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err.rfind("zeb: " + (kit / "games" / "full").string() + "/", 0), 0u) << full.err;
    const std::string ending = ": cannot be written: disk full; nothing of the new game is left.\n";
    EXPECT_EQ(full.err.substr(full.err.size() - std::min(full.err.size(), ending.size())), ending) << full.err;
    EXPECT_FALSE(fs::exists(kit / "games" / "full"));
    EXPECT_TRUE(fs::exists(game / "zeb"));

    const Command wrong = run_zeb_with(kit / "bin" / "zeb", {"--old"}, kit);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("usage: zeb"), std::string::npos);
}

// A copy of the build's kit, and the game its G makes, each make the next game from the template
// they carry.
TEST(KitNewGame, ACopyOfTheKitAndEachGameItMakesMakeTheNext) {
    const fs::path copy = test_support::fresh_kit("kit_new_game_copy");
    ASSERT_TRUE(fs::exists(copy / "template" / "ship.lst")) << "build/kit-test carries no template";
    // G in the copy makes "first", G in "first" makes "second".
    fs::path from = copy;
    for (const std::string name : {"first", "second"}) {
        const auto r = test_support::run_program(from / "zeb", from,
                                                 "at 10 key g\nat 20 type " + name + "\nat 30 key Enter\n"
                                                 "at 40 snap done\nat 50 key q\n");
        ASSERT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_EQ(e2e_kit::message_of(read_all(r.snapshots / "done.txt")),
                  "A new game is laid out in " + name + ": start zeb there to make it yours.");
        EXPECT_EQ(read_all(from / name / "the\xFFgame.dat"), read_all(copy / "the\xFFgame.dat")) << name;
        for (const auto& entry : fs::directory_iterator(e2e_kit::template_game))
            EXPECT_EQ(read_all(from / name / entry.path().filename()), read_all(entry.path())) << entry.path().filename();
        from = from / name;
    }
}

// Menu, ship editor, menu, runner, menu, quit: one script across the programs, each starting the
// next in its place.
TEST(KitSession, TheMenuAndItsProgramsFollowOneScript) {
    const fs::path dir = e2e_kit::kit_dir("kit_session");
    ASSERT_TRUE(e2e_kit::program_built("zebhull"));
    const std::string script =
        "at 100 key b\n"                            // the menu: the ship editor
        "at 1000 snap editor\n"
        "at 1100 key q\n"                           // zebhull: quit ...
        "at 1200 key y\n"                           // ... yes
        "at 2000 snap back_from_editor\n"
        "at 2100 key a\n"                           // the menu: play
        "at 3000 key x\n"                           // zebrun: the title ends
        "at 4000 key Down Down Down Down Enter\n"   // its menu: leave
        "at 6000 snap back_from_runner\n"
        "at 6100 key q\n";                          // the menu: quit
    const auto r = e2e_kit::run_zeb(dir, script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(trace_events(r.trace),
              (std::vector<std::string>{"start zebhull", "start zeb.exe", "start zebrun", "start zeb.exe"}));
    test_support::Picture editor;
    EXPECT_TRUE(test_support::read_picture(r.snapshots / "editor.png", editor));
    EXPECT_NE(read_all(r.snapshots / "back_from_editor.txt").find("Main Menu"), std::string::npos);
    EXPECT_NE(read_all(r.snapshots / "back_from_runner.txt").find("Main Menu"), std::string::npos);
}

}  // namespace
