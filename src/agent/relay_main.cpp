/*
 * Runs the relay on the standard streams, handing it a function that opens the meeting place and
 * reaches the application, and turns the outcome into exit code 0 or 1.
 */
#include <fmt/core.h>

#include <csignal>

#include "agent/launcher.hpp"
#include "agent/relay.hpp"
#include "platform/app.hpp"
#include "platform/known_folders.hpp"

namespace pelmarsh_lib::agent {

int relay_main() {
  std::signal(SIGPIPE, SIG_IGN);
  const auto connect = [executable = current_executable()] {
    return home_folder().and_then(MeetingPlace::open).and_then([&](const MeetingPlace& place) {
      return executable.and_then([&](const Path& path) { return reach_application(place, path); });
    });
  };
  const auto relayed = relay_lines(STDIN_FILENO, STDOUT_FILENO, connect);
  // Standard output carries the answers, so the reason goes to standard error.
  if (!relayed) fmt::print(stderr, "brindle: {}\n", relayed.error());
  return relayed ? 0 : 1;
}

}  // namespace pelmarsh_lib::agent
