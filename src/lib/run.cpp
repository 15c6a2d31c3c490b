/*
 * Starts the application and ends the process if it cannot start. `run` first claims the single
 * instance, then creates the state and the command table, and hands both to `run_app` by reference
 * through its callbacks. They can live in this frame because `run_app` comes back only when it
 * could not start.
 */
#include "lib/run.hpp"

#include <fmt/core.h>
#include <pthread.h>

#include <cstdlib>

#include "lib/app_context.hpp"
#include "lib/commands.hpp"
#include "lib/setup.hpp"
#include "lib/single_instance.hpp"
#include "platform/app.hpp"

namespace pelmarsh_lib {
namespace {

constexpr std::size_t context_stack_bytes = 8 * 1024 * 1024;
constexpr int context_failure_code = 101;

[[noreturn]] void fail(std::string_view line, int code = EXIT_FAILURE) {
  fmt::print(stderr, "{}\n", line);
  // Ends at once, without running destructors or exit handlers.
  std::_Exit(code);
}

/// On a thread of its own, so that the size of the stack does not depend on how the program was started.
AppContext build_context() {
  Result<AppContext> context;
  const auto build = [](void* result) -> void* {
    *static_cast<Result<AppContext>*>(result) = app_context();
    return nullptr;
  };
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  // Must be set before the thread is created, as the attributes are read then.
  pthread_attr_setstacksize(&attributes, context_stack_bytes);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, build, &context) != 0) fail("unable to create thread with 8MiB stack");
  pthread_attr_destroy(&attributes);
  // The thread writes into `context` on this stack, so it must have finished before the result is
  // read or this function returns.
  pthread_join(thread, nullptr);
  if (!context) {
    fail("the generated application context failed during its creation: " + context.error(), context_failure_code);
  }
  return std::move(*context);
}

}  // namespace

void run(std::vector<std::string> arguments) {
  // Comes before the state exists, so a second start ends without having touched any of it.
  become_the_only_instance();
  AppState state;
  const CommandTable commands = own_commands(state);
  const std::string reason = run_app({
      .context = build_context(),
      .arguments = std::move(arguments),
      .invoke_handler = [&](Call& call, const Reply& reply) { return dispatch(commands, call, reply); },
      .setup = [&] { return setup(state); },
  });
  fail("error while running PelMarsh: " + reason);
}

}  // namespace pelmarsh_lib
