#pragma once

#include "lib/app_state.hpp"
#include "platform/command.hpp"

// The bodies of the commands for AI applications. Event loop only.
namespace pelmarsh_lib::commands {

Result<Json> agent_listen(AppState& state, const Call& call);
Result<Json> agent_reply(AppState& state, const Call& call);
Result<Json> agent_executable(const Call& call);
Result<Json> agent_clients(const Call& call);
Result<Json> agent_client_connect(const Call& call);
Result<Json> agent_client_disconnect(const Call& call);

}  // namespace pelmarsh_lib::commands
