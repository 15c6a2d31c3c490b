#pragma once

#include "lib/app_state.hpp"
#include "platform/command.hpp"

namespace pelmarsh_lib {

/// The program's own commands. They need no capability: any window may call one that has no guard.
[[nodiscard]] CommandTable own_commands(AppState& state);

}  // namespace pelmarsh_lib
