/*
 * Gets a connected socket by polling: each round tries to connect, then to claim the launch, then
 * to start the program if nothing else runs. Relays that fail to get the claim just keep trying to
 * connect, so they share the application that the claim's holder starts. The program is spawned at
 * most once per call, and its early failure ends the wait before the deadline.
 */
#include "agent/launcher.hpp"

#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

namespace pelmarsh_lib::agent {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto patience = std::chrono::seconds(30);
constexpr auto retry_interval = std::chrono::milliseconds(50);

/// In a session of its own and with none of our descriptors: it outlives the relay, and the client must see the
/// relay's output end.
Result<pid_t> start_detached(const Path& executable, std::vector<std::string> environment) {
  posix_spawn_file_actions_t files;
  ::posix_spawn_file_actions_init(&files);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    ::posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_RDWR, 0);
  }
  ::posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
  ::posix_spawn_file_actions_addchdir_np(&files, "/");

  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  // Ignored signals stay ignored across exec, so each one is put back to its default for the new
  // program.
  sigset_t every_signal;
  ::sigfillset(&every_signal);
  ::posix_spawnattr_setsigdefault(&attributes, &every_signal);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);

  std::string program = executable;
  char* arguments[] = {program.data(), nullptr};
  // These pointers lead into `environment`, which must stay alive and unchanged until the spawn
  // has returned.
  std::vector<char*> variables;
  for (std::string& variable : environment) variables.push_back(variable.data());
  variables.push_back(nullptr);

  pid_t child = 0;
  const int error = ::posix_spawn(&child, program.c_str(), &files, &attributes, arguments, variables.data());
  ::posix_spawnattr_destroy(&attributes);
  ::posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns its error number instead of setting errno.
  if (error != 0)
    return failure(fmt::format("Brindle couldn't be started: {}.", std::generic_category().message(error)));
  return child;
}

/// A clean exit may be a restart, whose successor is worth waiting for.
bool has_failed(pid_t child) {
  int status = 0;
  // waitpid gives 0 while the child runs and -1 once it has been reaped, so neither counts as a
  // failure; a non-zero exit or a death by signal does.
  return ::waitpid(child, &status, WNOHANG) == child && status != 0;
}

}  // namespace

Result<FileDescriptor> reach_application(const MeetingPlace& place, const Path& executable) {
  FileDescriptor launch_claim;
  std::optional<pid_t> child;
  for (const auto deadline = Clock::now() + patience; Clock::now() < deadline;) {
    if (auto socket = place.connect()) return socket;
    // Kept across rounds until this function returns, so no other relay can start a second
    // application while this one is still coming up.
    if (!launch_claim) launch_claim = place.claim_launch();
    if (launch_claim && !child && !place.application_is_running()) {
      const auto started = start_detached(executable, place.launch_environment());
      if (!started) return failure(started.error());
      child = *started;
    }
    if (child && has_failed(*child)) return failure("Brindle couldn't be started. Open Brindle, then try again.");
    std::this_thread::sleep_for(retry_interval);
  }
  return failure("Brindle didn't answer. Check that it is open on a canvas, then try again.");
}

}  // namespace pelmarsh_lib::agent
