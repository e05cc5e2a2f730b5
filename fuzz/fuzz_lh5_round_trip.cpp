// Fuzzes the -lh5- writer: any bytes, compressed by our encoder and decoded by liblhasa and by our
// own decoder, come back as they went in. A first byte of 1 modulo 8 also tries the input repeated to more bytes than a
// block holds symbols, each copy changed in one byte, so multi-block streams and long matches are covered.
#include <lhasa.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archivers/lharc/lh5_decoder.h"
#include "archivers/lharc/lh5_encoder.h"

namespace {

struct Stream {
    const std::vector<uint8_t>* bytes = nullptr;
    size_t position = 0;
};

size_t read_stream(void* buffer, size_t size, void* handle) {
    Stream& stream = *static_cast<Stream*>(handle);
    const size_t n = std::min(size, stream.bytes->size() - stream.position);
    std::memcpy(buffer, stream.bytes->data() + stream.position, n);
    stream.position += n;
    return n;
}

void round_trip(const std::vector<uint8_t>& input) {
    const std::vector<uint8_t> packed = archive::lh5_encode(input.data(), input.size());
    if (input.empty()) {
        if (!packed.empty()) std::abort();
        return;
    }
    Stream stream{&packed, 0};
    LHADecoder* decoder = lha_decoder_new(lha_decoder_for_name(const_cast<char*>("-lh5-")), read_stream, &stream, input.size());
    if (decoder == nullptr) std::abort();
    std::vector<uint8_t> output(input.size() + 1);
    size_t got = 0;
    while (got < output.size()) {
        const size_t n = lha_decoder_read(decoder, output.data() + got, output.size() - got);
        if (n == 0) break;
        got += n;
    }
    lha_decoder_free(decoder);
    if (got != input.size() || std::memcmp(output.data(), input.data(), got) != 0) std::abort();
    // The stream ends in its last block: nothing left unread beyond the padding byte.
    if (packed.size() - stream.position > 1) std::abort();
    std::vector<uint8_t> ours;
    if (!archive::lh5_decode(packed.data(), packed.size(), input.size(), ours) || ours != input) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> input(data, data + size);
    round_trip(input);
    if (size > 0 && data[0] % 8 == 1) {
        std::vector<uint8_t> repeated;
        for (size_t copy = 0; repeated.size() < archive::lh5_block_symbols + archive::lh5_block_symbols / 2; ++copy) {
            repeated.insert(repeated.end(), data, data + size);
            repeated[repeated.size() - 1 - copy % size] ^= static_cast<uint8_t>(copy);
        }
        round_trip(repeated);
    }
    return 0;
}
