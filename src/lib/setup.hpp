#pragma once

#include "lib/app_state.hpp"
#include "platform/result.hpp"

namespace pelmarsh_lib {

/// The start-up work that needs the running application. A failure ends the program.
[[nodiscard]] Result<void> setup(AppState& state);

}  // namespace pelmarsh_lib
