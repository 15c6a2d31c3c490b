#pragma once

#include "lib/app_state.hpp"
#include "platform/command.hpp"

// The bodies of the commands that work on single files. Event loop only.
namespace pelmarsh_lib::commands {

[[nodiscard]] Result<void> require_main_window(std::string_view window);

// These four take their place in the file queue at once, in the order of the calls, and answer from a worker.
void write_data_text(AppState& state, Call call, const Reply& reply);
void append_data_text(AppState& state, Call call, const Reply& reply);
void write_data_bytes(AppState& state, Call call, const Reply& reply);
void remove_data_path(AppState& state, Call call, const Reply& reply);

Result<Json> read_app_local_file(const Call& call);
Result<Json> write_app_local_file(const Call& call);

Result<Json> open_in_data_folder(AppState& state, const Call& call);
void reveal_in_data_folder(AppState& state, const Call& call, const Reply& reply);

}  // namespace pelmarsh_lib::commands
