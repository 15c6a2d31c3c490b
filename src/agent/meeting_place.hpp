#pragma once

#include <string>
#include <vector>

#include "platform/file_descriptor.hpp"
#include "platform/result.hpp"

namespace pelmarsh_lib::agent {

/// The private folder through which a relay finds the application: its socket, a lock that says that it runs, and the
/// desktop session in which it last ran. AI applications start the relay with little more than HOME, so the folder
/// depends on nothing else.
class MeetingPlace {
 public:
  /// Creates the folder, and closes it to every other user.
  [[nodiscard]] static Result<MeetingPlace> open(const Path& home);

  /// Takes over a stale socket, never a live one. The descriptor does not block.
  [[nodiscard]] Result<FileDescriptor> listen() const;
  /// False when nobody listens.
  [[nodiscard]] FileDescriptor connect() const;

  /// Records the desktop session, and marks the application as running for as long as the result is held.
  [[nodiscard]] Result<FileDescriptor> announce_application() const;
  /// True from its start, well before it listens.
  [[nodiscard]] bool application_is_running() const;

  /// Held by the one relay that is starting the application. False while another has it.
  [[nodiscard]] FileDescriptor claim_launch() const;
  /// This process's environment as NAME=value, with what it lacks of the recorded desktop session.
  [[nodiscard]] std::vector<std::string> launch_environment() const;

 private:
  MeetingPlace(Path path, FileDescriptor folder) : path_(std::move(path)), folder_(std::move(folder)) {}

  [[nodiscard]] FileDescriptor lock(const char* name, int operation) const;

  Path path_;
  FileDescriptor folder_;
};

/// Whether the other end of a connected socket runs as the same user.
[[nodiscard]] bool peer_is_this_user(const FileDescriptor& socket);

}  // namespace pelmarsh_lib::agent
