// Handing decoded pieces on, every write checked.
#include "archivers/sfx/member_output.h"

#include <unistd.h>

#include <cerrno>

namespace archive {

// Hands each decoded piece to memory, a descriptor, both or neither and counts it; the first
// failed write stays in output.error, and later pieces are then refused.
bool put_piece(MemberOutput& output, const uint8_t* data, size_t size) {
    if (output.error != 0) return false;
    if (output.kept != nullptr) output.kept->insert(output.kept->end(), data, data + size);
    for (size_t done = 0; output.fd >= 0 && done < size;) {
        const ssize_t wrote = write(output.fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write of zero bytes sets no errno, so it is recorded as a full disk; a 0 here
            // would read as no error.
            output.error = wrote < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    output.written += size;
    return true;
}

}  // namespace archive
