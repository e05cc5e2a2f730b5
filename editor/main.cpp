// zebhull: the ship editor's entry.
#include "editor/routines.h"
#include "platform/program.h"

int main() {
    platform::start_platform("zebhull");
    return editor::zebhull_main();
}
