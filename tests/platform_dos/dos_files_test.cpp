// Files of the current directory: names without regard to case, plain names, replacement by
// rename with its failures, deletion and the directory search by DOS pattern.
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>

#include "dos_fixture.h"
#include "platform/dos.h"

namespace dos_test {
namespace {

using platform::find_file;

TEST_F(DosTest, NamesMatchWithoutRegardToCase) {
    write("game.cfg", "cfg");
    write("HAWK.EBL", "hawk");
    write("wave.\xff\xff\xff", "waves");
    write("Mixed", "upper-first");
    write("MIXED", "all-upper");
    fs::create_directory(dir_ / "Sub");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Game.CFG", "game.cfg"},
        {"GAME.CFG", "game.cfg"},
        {"game.cfg", "game.cfg"},
        {"hawk.ebl", "HAWK.EBL"},
        {"WAVE.\xff\xff\xff", "wave.\xff\xff\xff"},  // bytes above ASCII are compared as they are
        {"hawk.eb", ""},
        {"hawk.ebl ", ""},
        {"sub", ""},          // a directory is not a file
        {"MIXED", "MIXED"},   // an exact match wins
        {"Mixed", "Mixed"},
        {"mixed", "MIXED"},   // otherwise the first in byte order, whatever the directory order
    };
    for (const auto& [given, found] : cases) {
        SCOPED_TRACE(given);
        EXPECT_EQ(find_file(given), found);
        EXPECT_EQ(platform::file_exists(given), !found.empty());
    }

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::read_file("Hawk.Ebl", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hawk");
    std::string text;
    ASSERT_TRUE(platform::read_text_file("GAME.cfg", text));
    EXPECT_EQ(text, "cfg");
    EXPECT_FALSE(platform::read_text_file("zeb_t.dat", text));
    EXPECT_EQ(text, "");
}

TEST_F(DosTest, OnlyPlainNamesReachTheDisk) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"game.cfg", true}, {"wave.\xff\xff\xff", true}, {"A:", true}, {"the\xffgame.dat", true},
        {"", false},        {".", false},               {"..", false},  {"../game.cfg", false},
        {"..x", false},     {"a/b", false},             {"/etc/passwd", false}, {"a\\b", false},
        {"..\\x", false},   {std::string("a\0b", 3), false},
    };
    for (const auto& [name, plain] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::plain_name(name), plain);
    }

    // A file beside the current directory stays out of reach of every operation.
    std::ofstream(root_ / "outside.txt") << "keep";
    std::string reason;
    std::vector<uint8_t> bytes;
    EXPECT_EQ(find_file("../outside.txt"), "");
    EXPECT_FALSE(platform::read_file("../outside.txt", bytes));
    EXPECT_FALSE(platform::replace_file("../outside.txt", std::string("lost"), reason));
    EXPECT_EQ(reason, "not a plain file name");
    EXPECT_FALSE(platform::delete_file("../outside.txt"));
    std::ifstream in(root_ / "outside.txt");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
}

TEST_F(DosTest, ReplaceFileKeepsTheExistingNameAndMode) {
    std::string reason;
    ASSERT_TRUE(platform::replace_file("New.DAT", std::string("first"), reason)) << reason;
    EXPECT_EQ(read("New.DAT"), "first");

    write("game.cfg", "old contents, longer than the new", 0640);
    ASSERT_TRUE(platform::replace_file("Game.CFG", std::vector<uint8_t>{'n', 'e', 'w'}, reason)) << reason;
    EXPECT_EQ(read("game.cfg"), "new");
    struct stat info {};
    ASSERT_EQ(stat((dir_ / "game.cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // No second file in another case, and no temporary file left behind.
    EXPECT_EQ(listing(), (std::vector<std::string>{"New.DAT", "game.cfg"}));

    ASSERT_TRUE(platform::replace_file("game.cfg", std::string(), reason)) << reason;
    EXPECT_EQ(read("game.cfg"), "");
}

TEST_F(DosTest, FailedReplacementLeavesTheOldFile) {
    write("game.cfg", "scores");
    fs::create_directory(dir_ / "zeb_t.dat");
    std::string reason;

    platform::machine.settings.disk_full = true;
    EXPECT_FALSE(platform::replace_file("GAME.CFG", std::string("lost"), reason));
    EXPECT_EQ(reason, "disk full");
    reason.clear();
    EXPECT_FALSE(platform::replace_file("fresh.def", std::vector<uint8_t>(10, 1), reason));
    EXPECT_EQ(reason, "disk full");
    platform::machine.settings.disk_full = false;

    reason.clear();
    EXPECT_FALSE(platform::replace_file("ZEB_T.DAT", std::string("x"), reason));
    EXPECT_EQ(reason, "is a directory");

    // A read-only file (DOS's attribute: no write permission, which binds root too) is refused,
    // found in any case, and kept with its mode; one that may be written is not read-only.
    write("ship.def", "old definition", 0444);
    reason.clear();
    EXPECT_TRUE(platform::file_read_only("SHIP.DEF"));
    EXPECT_FALSE(platform::file_read_only("game.cfg"));
    EXPECT_FALSE(platform::file_read_only("none.def"));
    EXPECT_FALSE(platform::replace_file("SHIP.DEF", std::string("new"), reason));
    EXPECT_EQ(reason, "access denied");
    EXPECT_EQ(read("ship.def"), "old definition");
    struct stat info {};
    ASSERT_EQ(stat((dir_ / "ship.def").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);

    EXPECT_EQ(read("game.cfg"), "scores");
    EXPECT_EQ(listing(), (std::vector<std::string>{"game.cfg", "ship.def", "zeb_t.dat"}));
}

// Files that belong together are replaced as one: all of them, or none when one cannot be written.
TEST_F(DosTest, ReplaceFilesWritesAllOrNone) {
    write("ZEB_T.DAT", "old title");
    write("dosname.dat", "OLD\r\n", 0640);
    std::string reason;
    ASSERT_TRUE(platform::replace_files({{"zeb_t.dat", "new title"}, {"DOSNAME.DAT", "NEW\r\n"}, {"fresh.txt", "x"}},
                                        reason))
        << reason;
    EXPECT_EQ(read("ZEB_T.DAT"), "new title");
    EXPECT_EQ(read("dosname.dat"), "NEW\r\n");
    EXPECT_EQ(read("fresh.txt"), "x");
    EXPECT_EQ(fs::status(dir_ / "dosname.dat").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(listing(), (std::vector<std::string>{"ZEB_T.DAT", "dosname.dat", "fresh.txt"}));

    const struct {
        const char* what;
        bool disk_full;
        std::string reason;
    } cases[] = {
        {"the second is a directory", false, "dosname.dat: is a directory"},
        {"the disk is full", true, "zeb_t.dat: disk full"},
    };
    fs::remove(dir_ / "dosname.dat");
    fs::create_directory(dir_ / "dosname.dat");
    for (const auto& c : cases) {
        platform::machine.settings.disk_full = c.disk_full;
        reason.clear();
        EXPECT_FALSE(platform::replace_files({{"zeb_t.dat", "lost"}, {"dosname.dat", "LOST\r\n"}, {"other.txt", "y"}},
                                             reason))
            << c.what;
        platform::machine.settings.disk_full = false;
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_EQ(read("ZEB_T.DAT"), "new title") << c.what;
        EXPECT_EQ(listing(), (std::vector<std::string>{"ZEB_T.DAT", "dosname.dat", "fresh.txt"})) << c.what;
    }
}

// A path typed at the kit's menu: a leading ~ as a shell expands it, everything else as typed.
TEST_F(DosTest, ExpandHomeTakesALeadingTildeAsAShellDoes) {
    const char* old_home = std::getenv("HOME");
    const std::string kept_home = old_home ? old_home : "";
    const passwd* root = getpwnam("root");
    const struct {
        const char* home;  // nullptr: HOME unset
        std::string typed, expanded;
    } cases[] = {
        {"/home/ann", "~", "/home/ann"},
        {"/home/ann", "~/games/next", "/home/ann/games/next"},
        {"/home/ann/", "~/next", "/home/ann/next"},
        {"/", "~/next", "/next"},
        {"/home/ann", "games/~/next", "games/~/next"},
        {"/home/ann", "~no_such_user_of_zeb/next", "~no_such_user_of_zeb/next"},
        {"/home/ann", "~root/next", root ? std::string(root->pw_dir) + "/next" : "~root/next"},
        {nullptr, "~/next", std::string(getpwuid(getuid())->pw_dir) + "/next"},
    };
    for (const auto& c : cases) {
        if (c.home) setenv("HOME", c.home, 1);
        else unsetenv("HOME");
        EXPECT_EQ(platform::expand_home(c.typed), c.expanded) << c.typed << " with HOME " << (c.home ? c.home : "unset");
    }
    if (old_home) setenv("HOME", kept_home.c_str(), 1);
    else unsetenv("HOME");
}

// The id of a process that has ended and been reaped.
pid_t gone_process() {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(DosTest, TemporariesLeftByAGoneProgramAreClearedAndNeverBlockASave) {
    const std::string mine = ".zeb" + std::to_string(getpid()) + "_";
    const std::string gone = ".zeb" + std::to_string(gone_process()) + "_7.tmp";
    // A program of our own id that crashed mid-save left its temporaries: the counter of this one
    // starts afresh and meets them.
    for (int n = 1; n <= 40; ++n) write(mine + std::to_string(n) + ".tmp", "half a save");
    write(gone, "half a save");
    // Names taken that are not stale files of ours are passed over and left alone.
    for (int n = 41; n <= 400; ++n) fs::create_directory(dir_ / (mine + std::to_string(n) + ".tmp"));
    const std::vector<std::string> kept = {".zeb1_3.tmp", ".zeb12x_1.tmp", ".zeb99.tmp", "zeb5_1.tmp", "other.tmp"};
    for (const std::string& name : kept) write(name, "not ours");
    fs::create_symlink("other.tmp", dir_ / (mine + "401.tmp"));

    std::string reason;
    ASSERT_TRUE(platform::replace_file("Game.CFG", std::string("scores"), reason)) << reason;
    EXPECT_EQ(read("Game.CFG"), "scores");
    std::vector<std::string> left = listing();
    for (int n = 1; n <= 40; ++n) EXPECT_EQ(std::count(left.begin(), left.end(), mine + std::to_string(n) + ".tmp"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), gone), 0);
    for (const std::string& name : kept) EXPECT_EQ(std::count(left.begin(), left.end(), name), 1) << name;
    EXPECT_TRUE(fs::is_symlink(dir_ / (mine + "401.tmp")));
    EXPECT_EQ(left.size(), 1 + kept.size() + 360 + 1);
}

TEST_F(DosTest, ReplacePathWritesExactlyTheNameGiven) {
    std::string reason;
    write("ship.ebl", "old");
    ASSERT_TRUE(platform::replace_path("SHIP.EBL", {'n', 'e', 'w'}, reason)) << reason;
    EXPECT_EQ(read("ship.ebl"), "old");
    EXPECT_EQ(read("SHIP.EBL"), "new");
    fs::create_directory(dir_ / "out");
    ASSERT_TRUE(platform::replace_path((dir_ / "out" / "a.png").string(), {'1'}, reason)) << reason;
    EXPECT_EQ(read("out/a.png"), "1");
    // A link stays a link and its file takes the new contents.
    fs::create_symlink("ship.ebl", dir_ / "link.ebl");
    ASSERT_TRUE(platform::replace_path("link.ebl", {'2'}, reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.ebl"));
    EXPECT_EQ(read("ship.ebl"), "2");

    ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0644), 0);
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"out", "is a directory"},          {"out/", "is a directory"},
        {"/dev/full", "disk full"},         {"missing/a.png", std::strerror(ENOENT)},
    };
    for (const auto& [path, why] : refused) {
        SCOPED_TRACE(path);
        reason.clear();
        EXPECT_FALSE(platform::replace_path(path, {'x'}, reason));
        EXPECT_EQ(reason, why);
    }
    // A device named on purpose is written into, not replaced.
    EXPECT_TRUE(platform::replace_path("/dev/null", {'x'}, reason)) << reason;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // The DOS names refuse a pipe in the file's place, instead of renaming over it.
    EXPECT_FALSE(platform::replace_file("PIPE", std::string("x"), reason));
    EXPECT_EQ(reason, "is not a file");
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
    EXPECT_EQ(listing(), (std::vector<std::string>{"SHIP.EBL", "link.ebl", "out", "pipe", "ship.ebl"}));
}

TEST_F(DosTest, DeleteFileFindsTheNameWithoutRegardToCase) {
    write("temp.ebl", "x");
    fs::create_directory(dir_ / "keep");
    EXPECT_TRUE(platform::delete_file("TEMP.EBL"));
    EXPECT_FALSE(platform::delete_file("TEMP.EBL"));
    EXPECT_FALSE(platform::delete_file("keep"));
    EXPECT_EQ(listing(), std::vector<std::string>{"keep"});
}

TEST_F(DosTest, FindFilesByDosPattern) {
    for (const char* name : {"HAWK.EBL", "x.ebl", "a.b.ebl", "temp.EBL.bak", "README", "ebl", "Zeta.EBL"})
        write(name, "");
    fs::create_directory(dir_ / "sub.ebl");
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"*.ebl", {"a.b.ebl", "HAWK.EBL", "x.ebl", "Zeta.EBL"}},
        {"*.EBL", {"a.b.ebl", "HAWK.EBL", "x.ebl", "Zeta.EBL"}},
        {"?.ebl", {"x.ebl"}},
        {"h*", {"HAWK.EBL"}},
        {"*.eb?", {"a.b.ebl", "HAWK.EBL", "x.ebl", "Zeta.EBL"}},
        {"*", {"a.b.ebl", "ebl", "HAWK.EBL", "README", "temp.EBL.bak", "x.ebl", "Zeta.EBL"}},
        {"*.*", {"a.b.ebl", "ebl", "HAWK.EBL", "README", "temp.EBL.bak", "x.ebl", "Zeta.EBL"}},
        {"*.", {"ebl", "README"}},
        {"readme", {"README"}},
        {"*ebl*", {"a.b.ebl", "ebl", "HAWK.EBL", "temp.EBL.bak", "x.ebl", "Zeta.EBL"}},
        {"*.def", {}},
        {"../*", {}},
    };
    for (const auto& [pattern, names] : cases) {
        SCOPED_TRACE(pattern);
        EXPECT_EQ(platform::find_files(pattern), names);
    }
}

TEST_F(DosTest, ReadDriveFileReadsFromTheDrivesFolder) {
    fs::create_directory(dir_ / "a:");
    write("a:/Game.Lzh", "packed");
    write("GAME.LZH", "here");
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(platform::read_drive_file("A:", "game.lzh", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "packed");
    // No drive B:, nothing of that name on A:, a name that is no drive or leaves the folder.
    EXPECT_FALSE(platform::read_drive_file("B:", "game.lzh", bytes));
    EXPECT_FALSE(platform::read_drive_file("A:", "other.lzh", bytes));
    EXPECT_FALSE(platform::read_drive_file("a:/", "game.lzh", bytes));
    EXPECT_FALSE(platform::read_drive_file("..", "game.lzh", bytes));
    EXPECT_FALSE(platform::read_drive_file("A:", "../GAME.LZH", bytes));
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace dos_test
