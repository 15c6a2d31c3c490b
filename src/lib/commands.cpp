#include "lib/commands.hpp"

#include "platform/app.hpp"
#include "platform/paths.hpp"

namespace pelmarsh_lib {
namespace {

void quit(const Call&, const Reply& reply) {
  reply(Json(nullptr));
  quit_app();
}

void restart(const Call&, const Reply&) {
  restart_app();
}

Result<Json> agent_executable(const Call&) {
  return as_reply(current_executable().map(path_text));
}

}  // namespace

CommandTable own_commands([[maybe_unused]] AppState& state) {
  return {
      {"quit", Thread::loop, {}, nullptr, quit},
      {"restart", Thread::loop, {}, nullptr, restart},
      {"agent_executable", Thread::loop, {}, nullptr, agent_executable},
  };
}

}  // namespace pelmarsh_lib
