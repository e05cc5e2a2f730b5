// zeb: a stand-in for the kit's main menu program. The kit's programs end by starting it from the
// current directory; it says which of them are there and ends.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

int main() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error)) {
        names.push_back(lower(entry.path().filename().string()));
    }
    std::string found;
    for (const char* program : {"zebrun", "zebhull", "zebwrap"}) {
        const std::string plain = program, exe = plain + ".exe";
        if (std::find(names.begin(), names.end(), plain) != names.end() ||
            std::find(names.begin(), names.end(), exe) != names.end()) {
            found += " " + plain;
        }
    }
    std::cout << (found.empty() ? "zeb: no kit programs in this directory" : "zeb: kit programs here:" + found)
              << std::endl;
    return 0;
}
