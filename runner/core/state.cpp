// The runner's one state record.
#include "runner/core/state.h"

namespace runner {

RunnerState state;

}  // namespace runner
