// zebwrap's entry: the wizard's screens in their order, the packing runs, and the way back to the
// kit's main menu.
#pragma once

namespace packer {

[[noreturn]] void zebwrap_main();

}  // namespace packer
