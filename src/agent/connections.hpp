#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "agent/channel.hpp"
#include "agent/meeting_place.hpp"

namespace pelmarsh_lib::agent {

/// More than anyone runs AI applications at once. Further clients are told so and let go at once.
inline constexpr std::size_t max_connections = 64;

/// Both are called on the listener's thread.
struct ConnectionEvents {
  /// `line` is valid UTF-8.
  std::function<void(std::uint64_t connection, std::string line)> line;
  std::function<void(std::uint64_t connection)> closed;
};

/// The application's end of the socket: lines in from each relay, replies back to the one that asked. It knows
/// nothing of what the lines say. Any thread.
class Connections {
 public:
  Connections();
  ~Connections();

  /// Tells relays that the application is on its way up, so that none starts a second one on the same data.
  void announce(const Path& home);

  /// Only the first call starts the listener. It serves until its first failure, which goes to standard error.
  void listen(const Path& home, ConnectionEvents events);

  /// The page's answer to the oldest line of that connection that it has not answered; every line gets one, an
  /// empty one when it needs no reply. Never blocks. A connection that is gone is ignored.
  void reply(std::uint64_t connection, std::string_view line);

 private:
  Result<void> agent_pipe_listener(const std::stop_token& stop, const Path& home, const ConnectionEvents& events);
  /// Takes the clients that are waiting, and turns away those beyond the bound. False when the process is out of
  /// descriptors.
  Result<bool> accept(const FileDescriptor& listener);
  void wake() const;

  FileDescriptor running_lock_;
  FileDescriptor wake_;
  /// Guards the channels, and changes to the map, which only the listener makes.
  std::mutex mutex_;
  std::map<std::uint64_t, Channel> connections_;
  std::uint64_t next_id_ = 0;
  std::atomic<bool> started_ = false;
  std::jthread listener_;
};

}  // namespace pelmarsh_lib::agent
