#pragma once

#include "lib/app_state.hpp"
#include "platform/command.hpp"

// The bodies of the commands that say where the data is, and change that.
namespace pelmarsh_lib::commands {

Result<Json> data_folder(AppState& state, const Call& call);
Result<Json> use_default_data_folder(AppState& state, const Call& call);
/// Event loop only.
void choose_data_folder(AppState& state, const Call& call, const Reply& reply);
void apply_data_folder_choice(AppState& state, const Call& call, const Reply& reply);

}  // namespace pelmarsh_lib::commands
