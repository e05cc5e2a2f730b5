// Standard error held aside while SDL looks for a window system: the libraries it tries on the way
// print complaints of their own there (Wayland's without XDG_RUNTIME_DIR), which would stand
// before the program's one-line report that it found none.
#include <unistd.h>

#include <cstdio>

#include "platform/sdl/sdl_state.h"

namespace platform {

HeldErrors hold_standard_error() {
    HeldErrors held;
    std::fflush(stderr);
    held.aside = std::tmpfile();
    if (held.aside == nullptr) return held;
    held.saved_fd = dup(STDERR_FILENO);
    if (held.saved_fd < 0 || dup2(fileno(held.aside), STDERR_FILENO) < 0) {
        if (held.saved_fd >= 0) close(held.saved_fd);
        std::fclose(held.aside);
        return HeldErrors{};
    }
    return held;
}

void release_standard_error(HeldErrors& held, bool pass_on) {
    if (held.aside == nullptr) return;
    std::fflush(stderr);
    dup2(held.saved_fd, STDERR_FILENO);
    close(held.saved_fd);
    if (pass_on) {
        // What was said on the way to a window is kept, as it would have been said.
        std::rewind(held.aside);
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, held.aside)) > 0;)
            std::fwrite(buffer, 1, got, stderr);
        std::fflush(stderr);
    }
    std::fclose(held.aside);
    held = HeldErrors{};
}

}  // namespace platform
