/*
 * Lets the page read the update state, look for an update and install one. The three commands work
 * on the same `state.updates`, and the first two reply with the same JSON form of it.
 */
#include "lib/update_commands.hpp"

#include "platform/app.hpp"
#include "platform/windows.hpp"
#include "update/check.hpp"
#include "update/install.hpp"

namespace pelmarsh_lib::commands {

Result<void> require_main_window_for_updates(std::string_view window) {
  if (window != main_window_label) return failure("only the main window manages updates");
  return {};
}

Result<Json> update_status(AppState& state, const Call&) {
  return update::state_json(state.updates.state());
}

void update_check(AppState& state, const Call&, const Reply& reply) {
  // The reply is copied into the callback, which sends the state in which the check ended.
  update::check_for_update(state.updates,
                           [reply](const update::UpdateState& ended) { reply(update::state_json(ended)); });
}

Result<Json> update_install(AppState& state, const Call&) {
  auto installed = update::install_update(state.updates);
  // Only a successful install restarts the program; a failed one leaves it running and its error
  // becomes the reply.
  if (installed) restart_app();
  return as_reply(std::move(installed));
}

}  // namespace pelmarsh_lib::commands
