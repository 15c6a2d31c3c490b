/*
 * Maps the name a page calls to the function that answers it. Each row of the table holds the
 * command's name, its thread, its arguments, a guard on the calling window and the body. Bodies
 * that need the shared AppState go through `with`, which binds it; the others are entered as they
 * are. `run` builds the table once and its invoke handler looks calls up there through `dispatch`.
 */
#include "lib/commands.hpp"

#include "lib/agent_commands.hpp"
#include "lib/capture.hpp"
#include "lib/file_commands.hpp"
#include "lib/folder_commands.hpp"
#include "lib/update_commands.hpp"
#include "platform/app.hpp"

namespace pelmarsh_lib {
namespace {

// Answers first, so that the reply is on its way before the program begins to end.
void quit(const Call&, const Reply& reply) {
  reply(Json(nullptr));
  quit_app();
}

void restart(const Call&, const Reply&) {
  restart_app();
}

/// Binds a body's first parameter.
template <typename Answer, typename... Rest>
std::function<Answer(Rest...)> with(AppState& state, Answer (*body)(AppState&, Rest...)) {
  // The state is held by reference and must outlive the table. A body that takes its Call by
  // value, as write_data_text does, gets it moved in by the forward, not copied.
  return [&state, body](Rest... rest) { return body(state, std::forward<Rest>(rest)...); };
}

}  // namespace

CommandTable own_commands(AppState& state) {
  using namespace commands;
  const Argument connection{"connection", Type::unsigned_integer};
  // A new command that writes to the data folder needs its guard named in its row, since the file
  // bodies do not look at the window themselves. `data_folder` is qualified because
  // pelmarsh_lib::data_folder is also a namespace, and the bare name would be ambiguous.
  return {
      {"quit", Thread::loop, {}, nullptr, quit},
      {"restart", Thread::loop, {}, nullptr, restart},

      {"data_folder", Thread::loop, {}, nullptr, with(state, commands::data_folder)},
      {"use_default_data_folder", Thread::loop, {}, nullptr, with(state, use_default_data_folder)},
      {"choose_data_folder", Thread::loop, {}, nullptr, with(state, choose_data_folder)},
      {"apply_data_folder_choice", Thread::loop, {}, nullptr, with(state, apply_data_folder_choice)},

      {"write_data_text", Thread::loop, {{"path"}, {"text"}}, require_main_window, with(state, write_data_text)},
      {"append_data_text", Thread::loop, {{"path"}, {"text"}}, require_main_window, with(state, append_data_text)},
      {"write_data_bytes", Thread::loop, {}, require_main_window, with(state, write_data_bytes)},
      {"remove_data_path", Thread::loop, {{"path"}}, require_main_window, with(state, remove_data_path)},
      {"read_app_local_file", Thread::loop, {{"name"}}, nullptr, read_app_local_file},
      {"write_app_local_file", Thread::loop, {{"name"}, {"text"}}, nullptr, write_app_local_file},
      {"open_in_data_folder", Thread::loop, {{"path"}}, nullptr, with(state, open_in_data_folder)},
      {"reveal_in_data_folder", Thread::loop, {{"path"}}, nullptr, with(state, reveal_in_data_folder)},

      {"capture_page", Thread::worker, {{"url"}}, nullptr, capture_page},

      {"update_status", Thread::loop, {}, nullptr, with(state, update_status)},
      {"update_check", Thread::worker, {}, require_main_window_for_updates, with(state, update_check)},
      {"update_install", Thread::worker, {}, require_main_window_for_updates, with(state, update_install)},

      {"agent_listen", Thread::loop, {}, nullptr, with(state, agent_listen)},
      {"agent_reply", Thread::loop, {connection, {"line"}}, nullptr, with(state, agent_reply)},
      {"agent_executable", Thread::loop, {}, nullptr, agent_executable},
      {"agent_clients", Thread::loop, {}, nullptr, commands::agent_clients},
      {"agent_client_connect", Thread::loop, {{"client"}}, nullptr, agent_client_connect},
      {"agent_client_disconnect", Thread::loop, {{"client"}}, nullptr, agent_client_disconnect},
  };
}

}  // namespace pelmarsh_lib
