// The editor's file dialog listing a directory of 300 sprite files and sorting them (the goal is
// under 10 ms), and the sort alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "editor/file_list.h"

namespace {

namespace fs = std::filesystem;

// A directory of 300 sprite files in an order the sort has work with, made once.
const fs::path& sprite_directory() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("zeb_bench_file_list_" + std::to_string(::getpid()));
        fs::create_directories(d);
        for (int n = 0; n < 300; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "S%03d.EBL", (n * 7919) % 1000);
            std::ofstream(d / name) << "x";
        }
        return d;
    }();
    return dir;
}

void BM_ListAndSort300SpriteFiles(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    fs::current_path(sprite_directory());
    for (auto _ : state) {
        editor::FileList list = editor::list_sprite_files();
        benchmark::DoNotOptimize(list);
    }
    fs::current_path(previous);
}
BENCHMARK(BM_ListAndSort300SpriteFiles)->Unit(benchmark::kMillisecond);

void BM_SortFullList(benchmark::State& state) {
    editor::FileList unsorted;
    for (size_t i = 1; i < editor::file_list_size; ++i) unsorted.entries[i] = "N" + std::to_string((i * 7919) % 1000) + ".EBL";
    for (auto _ : state) {
        editor::FileList list = unsorted;
        editor::sort_file_list(list);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_SortFullList)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    fs::remove_all(sprite_directory());
    return 0;
}
