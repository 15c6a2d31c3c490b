#include "agent/connections.hpp"

#include <fmt/core.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>

#include <utility>
#include <vector>

#include "platform/files.hpp"

namespace pelmarsh_lib::agent {
namespace {

/// Taken in one turn of the listener, so that a crowd at the door does not keep it from those inside.
constexpr int max_accepts_per_turn = 256;
/// How long the door stays shut when the process is out of descriptors.
constexpr int rest_ms = 100;

/// What a client beyond the bound hears before it is let go: a JSON-RPC error, which the relay passes on.
const std::string& refusal_line() {
  static const std::string line = fmt::format(
      R"({{"jsonrpc":"2.0","id":null,"error":{{"code":-32000,"message":"Brindle is already serving {} connections )"
      R"(from AI applications. Close one of them, then try again."}}}})"
      "\n",
      max_connections);
  return line;
}

void report(const std::string& error) {
  fmt::print(stderr, "agent channel: {}\n", error);
}

struct Handed {
  std::uint64_t connection;
  std::string line;
};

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
  found->second.answered(line);
  wake();
}

Result<void> Connections::agent_pipe_listener(const std::stop_token& stop, const Path& home,
                                              const ConnectionEvents& events) {
  const auto listener = MeetingPlace::open(home).and_then(&MeetingPlace::listen);
  if (!listener) return failure(listener.error());

  bool resting = false;
  while (!stop.stop_requested()) {
    std::vector<pollfd> watched{{wake_.get(), POLLIN}, {listener->get(), POLLIN}};
    std::vector<std::uint64_t> ids;
    std::vector<Handed> handed;
    std::unique_lock lock(mutex_);
    for (auto& [id, channel] : connections_) {
      for (std::string& line : channel.lines_to_hand()) handed.push_back({id, std::move(line)});
      const int wanted = (channel.wants_to_read() ? POLLIN : 0) | (channel.wants_to_write() ? POLLOUT : 0);
      watched.push_back({channel.descriptor(), static_cast<short>(wanted)});
      ids.push_back(id);
    }
    lock.unlock();
    // Outside the lock: the page may answer at once, on this thread.
    for (Handed& each : handed) events.line(each.connection, std::move(each.line));
    if (resting) watched[1].fd = -1;
    if (::poll(watched.data(), watched.size(), resting ? rest_ms : -1) < 0 && errno != EINTR) return system_failure();

    eventfd_t wakes = 0;
    ::eventfd_read(wake_.get(), &wakes);
    const auto accepted = accept(*listener);
    if (!accepted) return failure(accepted.error());
    resting = !*accepted;

    std::vector<std::uint64_t> ended;
    handed.clear();
    lock.lock();
    for (std::size_t index = 0; index < ids.size(); ++index) {
      const short ready = watched[index + 2].revents;
      if (ready == 0) continue;
      Channel& channel = connections_.at(ids[index]);
      bool served = (ready & POLLIN) == 0 || channel.read();
      if (served && (ready & POLLOUT) != 0) served = channel.send();
      // A client that has gone is read to its end while it is being read; otherwise it is let go now.
      if ((ready & (POLLERR | POLLNVAL)) != 0 || (ready & (POLLHUP | POLLIN)) == POLLHUP) served = false;
      if (served) continue;
      // Whatever it said before it went still goes to the page, as it always has.
      for (std::string& line : channel.lines_to_hand(true)) handed.push_back({ids[index], std::move(line)});
      connections_.erase(ids[index]);
      ended.push_back(ids[index]);
    }
    lock.unlock();
    for (Handed& each : handed) events.line(each.connection, std::move(each.line));
    for (const std::uint64_t id : ended) events.closed(id);
  }
  return {};
}

Result<bool> Connections::accept(const FileDescriptor& listener) {
  for (int turn = 0; turn < max_accepts_per_turn; ++turn) {
    FileDescriptor socket(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    if (!socket) {
      // Out of descriptors is a moment's trouble, not the listener's end; it waits at the door meanwhile.
      if (errno == EMFILE || errno == ENFILE) return false;
      if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED) return true;
      return system_failure();
    }
    if (!peer_is_this_user(socket)) continue;
    const std::lock_guard lock(mutex_);
    if (connections_.size() >= max_connections) {
      std::ignore = ::send(socket.get(), refusal_line().data(), refusal_line().size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      continue;
    }
    connections_.emplace(next_id_++, Channel(std::move(socket)));
  }
  return true;
}

void Connections::wake() const {
  ::eventfd_write(wake_.get(), 1);
}

}  // namespace pelmarsh_lib::agent
