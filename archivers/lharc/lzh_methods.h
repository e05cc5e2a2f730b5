// Members packed by the methods other than -lh0- and -lh5- (-lh1- to -lh7-, -lzs-, -lz5-, -pm1-,
// -pm2-, ...): lharc decodes them through liblhasa's decoders (lzh_methods_lhasa.cpp); the
// self-extracting program, which carries no archive library, knows none of them
// (lzh_methods_none.cpp). Which one a program has is chosen when it is linked.
#pragma once
#include <cstdint>
#include <string>

#include "archivers/lharc/lzh_data.h"

namespace archive {

// Whether method can be decoded here.
bool other_method_known(const std::string& method);
// Decodes input, packed by method, into out: a member of original_size bytes.
Decoded decode_other_method(const std::string& method, PackedInput& input, uint64_t original_size, DecodedData& out);

}  // namespace archive
