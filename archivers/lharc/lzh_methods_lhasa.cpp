// The other methods through liblhasa's decoders, which read the packed data from our PackedInput
// and give the decoded data a piece at a time.
#include "archivers/lharc/lzh_methods.h"

#include <lhasa.h>

#include <vector>

namespace archive {

namespace {

// Decoding is pull-driven: decode_other_method looks up the decoder type, liblhasa calls
// read_for_decoder whenever it needs packed bytes, and each decoded piece goes on to put_decoded.
// The name is copied because the lookup takes a non-const pointer.
LHADecoderType* decoder_for(const std::string& method) {
    std::string name = method;
    return lha_decoder_for_name(name.data());
}

size_t read_for_decoder(void* buffer, size_t size, void* handle) {
    return read_packed(*static_cast<PackedInput*>(handle), static_cast<uint8_t*>(buffer), size);
}

}  // namespace

bool other_method_known(const std::string& method) { return decoder_for(method) != nullptr; }

Decoded decode_other_method(const std::string& method, PackedInput& input, uint64_t original_size, DecodedData& out) {
    LHADecoderType* type = decoder_for(method);
    if (type == nullptr) return Decoded::damaged;
    // The decoder holds a pointer to input, so input must outlive it; past this point every path
    // reaches lha_decoder_free.
    LHADecoder* decoder = lha_decoder_new(type, read_for_decoder, &input, size_t(original_size));
    if (decoder == nullptr) return Decoded::damaged;
    std::vector<uint8_t> piece(member_piece_size);
    Decoded result = Decoded::ok;
    uint64_t have = 0;
    while (have < original_size) {
        const size_t got = lha_decoder_read(decoder, piece.data(), piece.size());
        if (got == 0) break;
        have += got;
        if (!put_decoded(out, piece.data(), got)) {
            result = Decoded::output_failed;
            break;
        }
    }
    lha_decoder_free(decoder);
    // A failed write keeps its own result. Otherwise a decoder that stops early, say at 60 of 100
    // bytes, or an input error counts as damage.
    if (result == Decoded::ok && (have != original_size || input.error != 0)) result = Decoded::damaged;
    return result;
}

}  // namespace archive
