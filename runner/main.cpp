// zebrun: the game runner's entry.
#include "platform/program.h"

int main() {
    platform::start_platform("zebrun");
    return 0;
}
