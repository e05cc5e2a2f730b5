// zeb: the kit's main menu in the current directory, "zeb --new DIR" to lay out a new game, or
// "zeb --web [FILE]" to write the game as a web page.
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
    if ((argc == 2 || argc == 3) && first == "--web") {
        const std::string output = argc == 3 ? argv[2] : kit::web_page_name();
        const std::string why = kit::export_web_page(output, platform::program_directory());
        if (!why.empty()) {
            std::cerr << "zeb: " << why << "\n";
            return 1;
        }
        std::cout << "zeb: the game's web page is " << output << ": open it in a browser, or put it on a web site.\n";
        return 0;
    }
    if (argc > 1) {
        std::cerr << "usage: zeb              the kit's menu for the game in the current directory\n"
                     "       zeb --new DIR    a new game in DIR, laid out from the template game\n"
                     "       zeb --web [FILE] the game as one web page, FILE or NAME.html (from dosname.dat)\n";
        return 2;
    }
    return kit::zeb_main();
}
