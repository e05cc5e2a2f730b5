// Fuzzes our -lh5- decoder: any bytes (the first three give the member's size, up to 1 MiB, the
// rest are the stream) end in a clean refusal or in exactly the member's size, never out of
// bounds; and a stream it accepts, liblhasa decodes to the same bytes.
#include <lhasa.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archivers/lharc/lh5_decoder.h"

namespace {

struct Stream {
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    size_t position = 0;
};

size_t read_stream(void* buffer, size_t size, void* handle) {
    Stream& stream = *static_cast<Stream*>(handle);
    const size_t n = std::min(size, stream.size - stream.position);
    std::memcpy(buffer, stream.bytes + stream.position, n);
    stream.position += n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const size_t original = (data[0] | size_t(data[1]) << 8 | size_t(data[2]) << 16) & 0xFFFFF;
    const uint8_t* stream = data + 3;
    const size_t stream_size = size - 3;
    std::vector<uint8_t> out;
    const bool ok = archive::lh5_decode(stream, stream_size, original, out);
    if (out.size() > original || (ok && out.size() != original)) std::abort();
    if (!ok || original == 0) return 0;
    Stream source{stream, stream_size, 0};
    LHADecoder* decoder = lha_decoder_new(lha_decoder_for_name(const_cast<char*>("-lh5-")), read_stream, &source, original);
    if (decoder == nullptr) std::abort();
    std::vector<uint8_t> theirs(original);
    size_t got = 0;
    while (got < original) {
        const size_t n = lha_decoder_read(decoder, theirs.data() + got, original - got);
        if (n == 0) break;
        got += n;
    }
    lha_decoder_free(decoder);
    if (got != original || theirs != out) std::abort();
    return 0;
}
