#include "agent/connections.hpp"

#include <fmt/core.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include "platform/files.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib::agent {
namespace {

/// A client that asks and never reads is dropped before it fills the memory.
constexpr std::size_t max_unsent_bytes = std::size_t{64} * 1024 * 1024;

void report(const std::string& error) {
  fmt::print(stderr, "agent channel: {}\n", error);
}

}  // namespace

Connections::Connections() : wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Connections::~Connections() {
  listener_.request_stop();
  wake();
}

void Connections::announce(const Path& home) {
  MeetingPlace::open(home)
      .and_then(&MeetingPlace::announce_application)
      .map([this](FileDescriptor lock) { running_lock_ = std::move(lock); })
      .or_else(report);
}

void Connections::listen(const Path& home, ConnectionEvents events) {
  if (started_.exchange(true)) return;
  listener_ = std::jthread([this, home, events = std::move(events)](const std::stop_token& stop) {
    agent_pipe_listener(stop, home, events).or_else(report);
    const std::lock_guard lock(mutex_);
    connections_.clear();
  });
}

void Connections::reply(std::uint64_t connection, std::string_view line) {
  const std::lock_guard lock(mutex_);
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return;
  found->second.unsent.append(line).push_back('\n');
  wake();
}

Result<void> Connections::agent_pipe_listener(const std::stop_token& stop, const Path& home,
                                              const ConnectionEvents& events) {
  const auto listener = MeetingPlace::open(home).and_then(&MeetingPlace::listen);
  if (!listener) return failure(listener.error());

  while (!stop.stop_requested()) {
    std::vector<pollfd> watched{{wake_.get(), POLLIN}, {listener->get(), POLLIN}};
    std::unique_lock lock(mutex_);
    for (const auto& [id, connection] : connections_) {
      watched.push_back(
          {connection.socket.get(), static_cast<short>(POLLIN | (connection.unsent.empty() ? 0 : POLLOUT))});
    }
    lock.unlock();
    if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR) return system_failure();

    eventfd_t wakes = 0;
    ::eventfd_read(wake_.get(), &wakes);
    if (auto accepted = accept(*listener); !accepted) return accepted;
    for (auto entry = connections_.begin(); entry != connections_.end();) {
      const std::uint64_t id = entry->first;
      if (serve(id, entry++->second, events)) continue;
      lock.lock();
      connections_.erase(id);
      lock.unlock();
      events.closed(id);
    }
  }
  return {};
}

Result<void> Connections::accept(const FileDescriptor& listener) {
  FileDescriptor socket(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
  if (!socket && errno != EAGAIN && errno != EINTR && errno != ECONNABORTED) return system_failure();
  if (socket && peer_is_this_user(socket)) {
    const std::lock_guard lock(mutex_);
    connections_[next_id_++].socket = std::move(socket);
  }
  return {};
}

bool Connections::serve(std::uint64_t id, Connection& connection, const ConnectionEvents& events) {
  for (const Line& line : connection.reader.read(connection.socket.get())) {
    if (line.too_long) return false;
    events.line(id, lossy_utf8(line.text));
  }
  if (connection.reader.ended()) return false;

  const std::lock_guard lock(mutex_);
  std::string& unsent = connection.unsent;
  if (unsent.empty()) return true;
  const ssize_t sent = ::send(connection.socket.get(), unsent.data(), unsent.size(), MSG_NOSIGNAL);
  if (sent < 0 && errno != EAGAIN && errno != EINTR) return false;
  if (sent > 0) unsent.erase(0, static_cast<std::size_t>(sent));
  return unsent.size() <= max_unsent_bytes;
}

void Connections::wake() const {
  ::eventfd_write(wake_.get(), 1);
}

}  // namespace pelmarsh_lib::agent
