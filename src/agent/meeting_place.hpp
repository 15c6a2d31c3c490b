#pragma once

#include <string>
#include <vector>

#include "platform/file_descriptor.hpp"
#include "platform/result.hpp"

namespace pelmarsh_lib::agent {

/// The private folder through which a relay finds the application: its socket, a lock that says that it runs, and the
/// desktop session in which it last ran. A second start of the application finds the first one here too. AI
/// applications start the relay with little more than HOME, so the folder depends on nothing else.
class MeetingPlace {
 public:
  /// Creates the folder, and closes it to every other user.
  [[nodiscard]] static Result<MeetingPlace> open(const Path& home);

  /// Takes over a stale socket, never a live one. The descriptor does not block.
  [[nodiscard]] Result<FileDescriptor> listen() const { return listen_at(agent_door); }
  /// False when nobody listens.
  [[nodiscard]] FileDescriptor connect() const { return connect_to(agent_door); }

  /// Held by the one application that may run on this user's data, for as long as the result is held. False while
  /// another has it.
  [[nodiscard]] FileDescriptor claim_instance() const;
  /// Where a second start asks the running application to bring its main window forward. As `listen`.
  [[nodiscard]] Result<FileDescriptor> listen_for_starts() const { return listen_at(start_door); }
  [[nodiscard]] FileDescriptor connect_for_start() const { return connect_to(start_door); }

  /// Records the desktop session, and marks the application as running for as long as the result is held.
  [[nodiscard]] Result<FileDescriptor> announce_application() const;
  /// True from its start, well before it listens.
  [[nodiscard]] bool application_is_running() const;

  /// Held by the one relay that is starting the application. False while another has it.
  [[nodiscard]] FileDescriptor claim_launch() const;
  /// This process's environment as NAME=value, with what it lacks of the recorded desktop session.
  [[nodiscard]] std::vector<std::string> launch_environment() const;

 private:
  static constexpr const char* agent_door = "brindle-agent";
  static constexpr const char* start_door = "brindle-start";

  MeetingPlace(Path path, FileDescriptor folder) : path_(std::move(path)), folder_(std::move(folder)) {}

  [[nodiscard]] Result<FileDescriptor> listen_at(const char* socket_name) const;
  [[nodiscard]] FileDescriptor connect_to(const char* socket_name) const;

  [[nodiscard]] FileDescriptor lock(const char* name, int operation) const;

  Path path_;
  FileDescriptor folder_;
};

/// Whether the other end of a connected socket runs as the same user.
[[nodiscard]] bool peer_is_this_user(const FileDescriptor& socket);

}  // namespace pelmarsh_lib::agent
