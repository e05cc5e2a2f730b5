// Test support for the packer: a game directory with stand-in archivers of our own that record
// how they were run and make the files the real ones would, so the wizard can be driven headless
// and every command line, screen and file left behind looked at.
#pragma once
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace packer_test {

namespace fs = std::filesystem;
using test_support::read_all;
using test_support::RunResult;
using test_support::write_all;

inline const std::string runner_file = "the\xFFgame.dat";
inline const std::string wave_file = "wave.\xFF\xFF\xFF";

// Each stand-in appends one line for the member it adds to the archive: the name as given and
// whether the file was there as a program ("x"), a plain file ("f") or not at all ("-"). The
// self-extracting step writes BASE.EXE from the archive, as the real ones do.
inline const std::string stand_in_lharc =
    "#!/bin/sh\n"
    "case \"$1\" in\n"
    "a) if [ -x \"$3\" ]; then k=x; elif [ -f \"$3\" ]; then k=f; else k=-; fi\n"
    "   echo \"$3 $k\" >> \"$2\"; echo \"lharc: $3 added\";;\n"
    "s) cp \"$3\" \"${3%.*}.EXE\"; echo \"lharc: ${3%.*}.EXE made\";;\n"
    "esac\n";
inline const std::string stand_in_pkzip =
    "#!/bin/sh\n"
    "if [ -x \"$3\" ]; then k=x; elif [ -f \"$3\" ]; then k=f; else k=-; fi\n"
    "echo \"$3 $k\" >> \"$2\"\n";
inline const std::string stand_in_zip2exe = "#!/bin/sh\ncp \"$2\" \"${2%.*}.EXE\"\n";

// The 24 files of a packed game in their order, for the stand-in ship list below.
inline std::vector<std::string> packed_files(const std::string& game_program) {
    return {game_program, wave_file,    "game.cfg",     "zeb_t.dat",    "zeb_i.dat",   "zeb_m.dat",
            "story.txt",  "victory.txt", "readme.txt",  "ship.lst",     "HERO.EBL",    "GNAT.EBL",
            "wasp.ebl",   "Moth.EBL",    "LONGNAMES.EBL", "B.EBL",        "C2.EBL",      "HERO.def",
            "GNAT.def",   "wasp.def",    "Moth.def",     "LONGNAME.def", "B.def",        "C2.def"};
}

struct PackerDir {
    // Every file by its name; tests change or erase entries before writing.
    std::map<std::string, std::string> files;
    std::vector<std::string> programs{"lharc", "pkzip", "zip2exe", runner_file};

    explicit PackerDir(const std::string& game_name = "spacewar2") {
        files["dosname.dat"] = "\"" + game_name + "\"\r\n";
        files["ship.lst"] = "HERO.EBL\r\nGNAT.EBL,wasp.ebl\r\n\"Moth.EBL\"\r\nLONGNAMES.EBL\r\nB.EBL\r\nC2.EBL\r\n";
        files["Game.CFG"] = "1500,\"ANN\"\r\n900,\"BO, THE SECOND\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n"
                            "0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n0,\"\"\r\n\"No Sound\"\r\n-1\r\n";
        for (const char* name : {"zeb_t.dat", "zeb_i.dat", "zeb_m.dat", "story.txt", "victory.txt", "readme.txt"})
            files[name] = std::string(name) + " of the game\r\n";
        files[wave_file] = "999,0,1,0,0,0,0\r\n";
        for (const char* ship : {"HERO", "GNAT", "wasp", "Moth", "LONGNAMES", "B", "C2"}) {
            files[std::string(ship) + ".EBL"] = "sprite";
            files[std::string(ship) + ".DEF"] = "definition";
        }
        files["lharc"] = stand_in_lharc;
        files["pkzip"] = stand_in_pkzip;
        files["zip2exe"] = stand_in_zip2exe;
        files[runner_file] = "#!/bin/sh\necho the runner\n";
        files["zeb.exe"] = "#!/bin/sh\nexit 0\n";
        programs.push_back("zeb.exe");
    }

    fs::path write(const std::string& test_name) const {
        fs::path dir = test_support::fresh_dir(test_name);
        for (const auto& [name, bytes] : files) write_all(dir / name, bytes);
        for (const std::string& program : programs)
            if (files.count(program)) fs::permissions(dir / program, fs::perms::owner_all | fs::perms::group_read);
        return dir;
    }
};

inline RunResult run_zebwrap(const fs::path& dir, const std::string& script) {
    return test_support::run_program(test_support::program_path("zebwrap"), dir, script);
}

// The text screen of a snapshot as 25 rows, trailing blanks dropped.
inline std::vector<std::string> screen(const RunResult& r, const std::string& name) {
    std::vector<std::string> rows = test_support::lines_of(read_all(r.snapshots / (name + ".txt")));
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}

// The rows of a screen from the top up to its last non-empty row above the notice on row 25.
inline std::vector<std::string> screen_text(const RunResult& r, const std::string& name) {
    std::vector<std::string> rows = screen(r, name);
    if (!rows.empty()) rows.pop_back();
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// The command lines handed to the command interpreter, in order.
inline std::vector<std::string> commands(const RunResult& r) {
    std::vector<std::string> lines;
    for (const std::string& event : test_support::trace_events(r.trace))
        if (event.rfind("command ", 0) == 0) lines.push_back(event.substr(8));
    return lines;
}

inline int bells(const RunResult& r) {
    auto events = test_support::trace_events(r.trace);
    return int(std::count(events.begin(), events.end(), "bell"));
}

// The entries of a directory, sorted, leaving out the files the fixture and the harness put there.
inline std::vector<std::string> listing(const fs::path& dir, const PackerDir& game) {
    std::vector<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (game.files.count(name) || name == "snaps" || name == "trace.txt" || name == "script.txt" ||
            name == "stdout.txt" || name == "stderr.txt")
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace packer_test
