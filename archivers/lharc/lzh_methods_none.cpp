// The self-extracting program decodes only -lh0- and -lh5-, the methods lharc writes.
#include "archivers/lharc/lzh_methods.h"

namespace archive {

bool other_method_known(const std::string&) { return false; }

Decoded decode_other_method(const std::string&, PackedInput&, uint64_t, DecodedData&) { return Decoded::damaged; }

}  // namespace archive
