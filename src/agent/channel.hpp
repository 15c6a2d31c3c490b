#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "agent/line_reader.hpp"
#include "platform/file_descriptor.hpp"

namespace pelmarsh_lib::agent {

/// Lines of one connection that the page has been given and has not answered yet.
inline constexpr std::size_t max_waiting_lines = 16;
inline constexpr std::size_t max_waiting_bytes = 2 * max_request_bytes;
/// Replies that the client has not read. Beyond this, nothing more is read from it until it has.
inline constexpr std::size_t max_unsent_bytes = std::size_t{1024} * 1024;

/// One connection to a relay, with back-pressure: while the page is behind with its lines, or the client with its
/// replies, the connection is not read, so a client that only writes soon finds its socket full. The listener's
/// thread reads and sends; `answered` may come from any thread. Not locked: its owner locks.
class Channel {
 public:
  explicit Channel(FileDescriptor socket) : socket_(std::move(socket)) {}

  [[nodiscard]] int descriptor() const { return socket_.get(); }
  [[nodiscard]] bool wants_to_read() const;
  [[nodiscard]] bool wants_to_write() const { return !unsent_.empty(); }

  /// Reads once. False when the connection is over: the client has gone, failed, or sent a line that is too long.
  [[nodiscard]] bool read();
  /// Sends what it can. False when the connection is over.
  [[nodiscard]] bool send();

  /// The lines that the page may have now, counted as waiting until they are answered. With `all`, whatever is held,
  /// for a connection that is ending.
  [[nodiscard]] std::vector<std::string> lines_to_hand(bool all = false);
  /// The page's answer to the oldest waiting line; an empty one answers a line that needs no reply.
  void answered(std::string_view reply);

 private:
  FileDescriptor socket_;
  LineReader reader_{max_request_bytes};
  /// Read, and not yet given to the page.
  std::deque<std::string> held_;
  /// The sizes of the lines that the page has, oldest first.
  std::deque<std::size_t> waiting_;
  std::size_t waiting_bytes_ = 0;
  std::string unsent_;
};

}  // namespace pelmarsh_lib::agent
