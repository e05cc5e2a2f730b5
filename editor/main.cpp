// zebhull: the ship editor's entry.
#include "platform/program.h"

int main() {
    platform::start_platform("zebhull");
    return 0;
}
