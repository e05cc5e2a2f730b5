// The kit's Web page: zeb --web and the menu's W write the game as one page from the runner's page
// beside the programs, holding every file the runner reads under its own name (Game.CFG fresh, as
// a packed game has it); without the runner's page, or with a file missing, they say so and write
// nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

#include "kit_dir.h"

namespace {

namespace fs = std::filesystem;
using e2e_kit::text_line;
using test_support::read_all;
using test_support::write_all;

// The markers the export fills, in a page of our own standing in for what make web builds.
const std::string stand_in_runner =
    "<html><head><title>ZEB web runner</title></head><body>"
    "<script type=\"application/json\" id=\"zeb-game\"></script></body></html>";

struct Command {
    int status = -1;
    std::string out, err;
};

Command run_in(const fs::path& dir, const std::string& arguments) {
    const std::string line = "cd '" + dir.string() + "' && ./zeb " + arguments + " >out.txt 2>err.txt";
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_all(dir / "out.txt"), read_all(dir / "err.txt")};
}

std::string base64(const std::string& bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) n |= uint32_t(uint8_t(bytes[i + 2]));
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

TEST(KitWebPage, WritesTheGameAsOnePage) {
    const fs::path dir = e2e_kit::kit_dir("kit_web_page");
    write_all(dir / "zebrun.html", stand_in_runner);
    const Command c = run_in(dir, "--web");
    ASSERT_EQ(c.status, 0) << c.err;
    EXPECT_NE(c.out.find("VESPER.html"), std::string::npos);
    const std::string page = read_all(dir / "VESPER.html");
    EXPECT_NE(page.find("<title>THE VESPER RUN</title>"), std::string::npos);
    EXPECT_NE(page.find("\"name\":\"VESPER\",\"title\":\"THE VESPER RUN\""), std::string::npos);
    // Each file the runner reads, by its name here (the wave file's bytes 0xFF as U+00FF) and its bytes.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"wave.\xC3\xBF\xC3\xBF\xC3\xBF", e2e_kit::wave_file_name},
        {"zeb_t.dat", "zeb_t.dat"}, {"story.txt", "story.txt"}, {"ship.lst", "ship.lst"},
        {"dosname.dat", "dosname.dat"}, {"KESTREL.EBL", "KESTREL.EBL"}, {"LANTERN.DEF", "LANTERN.DEF"}};
    for (const auto& [json_name, file] : files) {
        const std::string entry = "\"" + json_name + "\":\"" + base64(read_all(dir / file)) + "\"";
        EXPECT_NE(page.find(entry), std::string::npos) << file;
    }
    // Game.CFG as a packed game has it: the author's high scores stay here.
    write_all(dir / "Game.CFG", "12345,\"ME\"\r\n");
    ASSERT_EQ(run_in(dir, "--web").status, 0);
    std::string fresh;
    for (int i = 0; i < 10; ++i) fresh += "0,\"\"\r\n";
    fresh += "\"SoundBlaster\"\r\n20\r\n";
    EXPECT_NE(read_all(dir / "VESPER.html").find("\"Game.CFG\":\"" + base64(fresh) + "\""), std::string::npos);
    // The programs stay out of it.
    EXPECT_EQ(page.find("\"zebrun\""), std::string::npos);
    EXPECT_EQ(page.find("ZEB web runner"), std::string::npos);

    // A file named explicitly is written there instead.
    const Command named = run_in(dir, "--web shared.html");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(read_all(dir / "shared.html"), read_all(dir / "VESPER.html"));
}

TEST(KitWebPage, RefusesWithoutTheRunnerOrWithAFileMissing) {
    const fs::path dir = e2e_kit::kit_dir("kit_web_page_refused");
    fs::remove(dir / "zebrun.html");
    const Command none = run_in(dir, "--web");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.err, "zeb: The web runner is not built: run \"make web\" in the kit's source, then try again.\n");
    EXPECT_FALSE(fs::exists(dir / "VESPER.html"));
    // The menu's W says the same on its message line.
    const auto r = e2e_kit::run_zeb(dir, "at 10 key w\nat 20 snap menu\nat 30 key q\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(read_all(r.snapshots / "menu.txt").find("The web runner is not built"), std::string::npos);

    write_all(dir / "zebrun.html", stand_in_runner);
    fs::remove(dir / "story.txt");
    const Command missing = run_in(dir, "--web");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "zeb: The game is not complete: story.txt is missing.\n");
    EXPECT_FALSE(fs::exists(dir / "VESPER.html"));
}

}  // namespace

// A game laid out by an installed kit's zeb --new gets the runner's page from share/zeb beside the
// programs, and makes its web page on its own.
TEST(KitWebPage, ANewGameOfAnInstalledKitMakesItsPage) {
    const fs::path kit = test_support::fresh_dir("kit_web_page_installed");
    fs::create_directories(kit / "bin");
    fs::create_directories(kit / "share" / "zeb");
    fs::copy(e2e_kit::template_game, kit / "share" / "zeb" / "template");
    e2e_kit::copy_programs(kit / "bin");
    write_all(kit / "share" / "zeb" / "zebrun.html", stand_in_runner);
    const std::string line = "'" + (kit / "bin" / "zeb").string() + "' --new '" + (kit / "mine").string() + "' >/dev/null";
    ASSERT_EQ(std::system(line.c_str()), 0);
    EXPECT_EQ(read_all(kit / "mine" / "zebrun.html"), stand_in_runner);
    const Command c = run_in(kit / "mine", "--web");
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_TRUE(fs::exists(kit / "mine" / "VESPER.html"));
}
