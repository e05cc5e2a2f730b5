// Reading the packed bytes and handing the decoded ones on, with the CRC and the MacBinary
// unwrapping of a Macintosh member.
#include "archivers/lharc/lzh_data.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "archivers/lharc/crc16.h"

namespace archive {

namespace {

uint32_t big32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// A MacBinary header worth unwrapping: a zero byte, a name of 1 to 63 characters, the two zero
// bytes the format keeps, a data fork that fills the member (to the padding of its last 128 bytes)
// and no resource fork. A file with a resource fork is kept whole, so that none of it is lost.
bool is_mac_binary(const std::array<uint8_t, 128>& head, uint64_t member_size, uint64_t& data_fork) {
    if (head[0] != 0 || head[1] < 1 || head[1] > 63 || head[74] != 0 || head[82] != 0) return false;
    data_fork = big32(&head[83]);
    const uint64_t resource_fork = big32(&head[87]);
    return resource_fork == 0 && member_size >= 128 + data_fork && member_size - 128 - data_fork < 128;
}

bool hand_on(DecodedData& data, const uint8_t* bytes, size_t size) {
    if (data.unwrapping) {
        size = size_t(std::min<uint64_t>(size, data.data_fork_left));
        data.data_fork_left -= size;
    }
    return size == 0 || put_piece(*data.output, bytes, size);
}

}  // namespace

size_t read_packed(PackedInput& input, uint8_t* to, size_t size) {
    size = size_t(std::min<uint64_t>(size, input.left));
    size_t done = 0;
    if (input.fd < 0) {
        if (size > 0) std::memcpy(to, input.memory + input.offset, size);
        done = size;
    }
    while (done < size) {
        const ssize_t got = pread(input.fd, to + done, size - done, static_cast<off_t>(input.offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            input.error = got < 0 ? errno : EIO;
            input.left = 0;
            break;
        }
        done += size_t(got);
    }
    input.offset += done;
    input.left -= std::min<uint64_t>(input.left, done);
    return done;
}

bool put_decoded(DecodedData& data, const uint8_t* bytes, size_t size) {
    data.crc = crc16(bytes, size, data.crc);
    data.decoded += size;
    if (!data.may_be_mac_binary || data.head_done) return hand_on(data, bytes, size);
    const size_t taken = std::min(size, data.head.size() - data.head_have);
    std::memcpy(data.head.data() + data.head_have, bytes, taken);
    data.head_have += taken;
    if (data.head_have < data.head.size()) return true;
    data.head_done = true;
    data.unwrapping = is_mac_binary(data.head, data.member_size, data.data_fork_left);
    if (!data.unwrapping && !hand_on(data, data.head.data(), data.head.size())) return false;
    return hand_on(data, bytes + taken, size - taken);
}

bool finish_decoded(DecodedData& data) {
    if (!data.may_be_mac_binary || data.head_done) return true;
    data.head_done = true;
    return hand_on(data, data.head.data(), data.head_have);
}

}  // namespace archive
