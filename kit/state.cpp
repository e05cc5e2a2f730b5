// The one instance of the kit menu's state.
#include "kit/state.h"

namespace kit {

KitState state;

}  // namespace kit
