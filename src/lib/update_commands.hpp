#pragma once

#include "lib/app_state.hpp"
#include "platform/command.hpp"

// The bodies of the commands that check for updates and install them.
namespace pelmarsh_lib::commands {

[[nodiscard]] Result<void> require_main_window_for_updates(std::string_view window);

/// Event loop.
Result<Json> update_status(AppState& state, const Call& call);
/// Worker threads.
void update_check(AppState& state, const Call& call, const Reply& reply);
/// Worker threads. Replies `null` and restarts the program once the new executable is in place.
Result<Json> update_install(AppState& state, const Call& call);

}  // namespace pelmarsh_lib::commands
