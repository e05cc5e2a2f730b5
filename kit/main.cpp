// zeb: the kit's main menu in the current directory, or "zeb --new DIR" to lay out a new game.
#include <iostream>
#include <string>

#include "kit/routines.h"
#include "platform/dos.h"
#include "platform/program.h"

int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 3 && first == "--new") {
        platform::start_tool("zeb");
        const std::string why = kit::new_game(argv[2], platform::program_directory());
        if (!why.empty()) {
            std::cerr << "zeb: " << why << "\n";
            return 1;
        }
        std::cout << "zeb: a new game in " << argv[2] << ": cd there and run ./zeb to make it your own.\n";
        return 0;
    }
    if (argc > 1) {
        std::cerr << "usage: zeb            the kit's menu for the game in the current directory\n"
                     "       zeb --new DIR  a new game in DIR, laid out from the template game\n";
        return 2;
    }
    return kit::zeb_main();
}
