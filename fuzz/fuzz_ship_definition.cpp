// Fuzzes the ship definition reader. Whatever it accepts must write out and read back to the
// same definition; a refusal names the file and carries a code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "formats/ship_definition.h"

namespace {

bool same(const formats::ShipDefinition& a, const formats::ShipDefinition& b) {
    return a.name == b.name && a.ship_class == b.ship_class && a.description == b.description &&
           a.speed == b.speed && a.reserved_1 == b.reserved_1 && a.reserved_2 == b.reserved_2 &&
           a.shoot_rate == b.shoot_rate && a.value == b.value && a.hits_minus_one == b.hits_minus_one;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    formats::ShipDefinition read;
    const formats::FileStatus status = formats::read_ship_definition_text("fuzz.def", text, read);
    if (!status.ok()) {
        if (status.reason.find("fuzz.def") == std::string::npos) std::abort();
        return 0;
    }
    formats::ShipDefinition again;
    formats::reset_ship_definition(again);
    again.name = "different";
    if (!formats::read_ship_definition_text("fuzz.def", formats::ship_definition_text(read), again).ok()) std::abort();
    if (!same(read, again)) std::abort();
    return 0;
}
