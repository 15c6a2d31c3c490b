/*
 * Answers the page's commands about AI clients. Listening and replying go through the shared
 * connections, whose lines and closings travel back to the main window as events. The client
 * commands keep no state here: they look up the installation anew for each call and answer with
 * the statuses of the clients.
 */
#include "lib/agent_commands.hpp"

#include <cstdlib>

#include "agent_clients/clients.hpp"
#include "platform/app.hpp"
#include "platform/events.hpp"
#include "platform/known_folders.hpp"
#include "platform/paths.hpp"
#include "platform/windows.hpp"

namespace pelmarsh_lib::commands {
namespace {

using agent_clients::Installation;

void emit_line(std::uint64_t connection, std::string line) {
  // The number tells the page which connection spoke, and agent_reply takes it back to address the
  // answer.
  emit_to(std::string(main_window_label), "agent-line", {{"connection", connection}, {"line", std::move(line)}});
}

void emit_closed(std::uint64_t connection) {
  emit_to(std::string(main_window_label), "agent-closed", {{"connection", connection}});
}

Result<Installation> installation() {
  const auto home = home_folder();
  const auto config = config_folder();
  const auto executable = current_executable();
  // All three paths are needed. The first one missing, in this order, gives the error.
  for (const auto& path : {home, config, executable}) {
    if (!path) return failure(path.error());
  }
  const char* codex_home = std::getenv("CODEX_HOME");
  // getenv returns null for a variable that isn't set, and a string must not be built from null.
  return Installation{*home, *config, codex_home ? codex_home : "", *executable};
}

Json statuses_json(const Installation& found) {
  Json statuses = Json::array();
  for (const auto& status : agent_clients::agent_clients(found)) {
    statuses.push_back({{"client", status.client}, {"link", status.link}});
  }
  return statuses;
}

// The statuses are read only after the change has succeeded, so the reply shows its effect. A
// failed change returns its error and no list.
Result<Json> change_client(Result<void> (*change)(const Installation&, std::string_view), const Call& call) {
  return installation().and_then([&](const Installation& found) {
    return change(found, call.text("client")).map([&] { return statuses_json(found); });
  });
}

}  // namespace

Result<Json> agent_listen(AppState& state, const Call&) {
  // Without a home folder the connections never start to listen, and the page gets the error.
  return as_reply(home_folder().map([&](const Path& home) {
    state.connections.listen(home, {emit_line, emit_closed});
  }));
}

Result<Json> agent_reply(AppState& state, const Call& call) {
  // A call without a connection number throws while the arguments are read, before the connections
  // are touched.
  state.connections.reply(call.args.at("connection").get<std::uint64_t>(), call.text("line"));
  return Json();
}

Result<Json> agent_executable(const Call&) {
  return as_reply(current_executable().map(path_text));
}

Result<Json> agent_clients(const Call&) {
  return installation().map(statuses_json);
}

Result<Json> agent_client_connect(const Call& call) {
  // This name also belongs to a function above, but before :: only namespaces and types are
  // considered, so it means the namespace.
  return change_client(agent_clients::agent_client_connect, call);
}

Result<Json> agent_client_disconnect(const Call& call) {
  return change_client(agent_clients::agent_client_disconnect, call);
}

}  // namespace pelmarsh_lib::commands
