/*
 * Moves each line through three stages: held after the read, counted as waiting by its size once
 * handed to the page, then answered, when its reply joins the unsent bytes. Reaching a limit stops
 * both reading and ordinary handing over until answers or sends make room. Replies are matched to
 * the front of the queue, so they must come in the order of the lines.
 */
#include "agent/channel.hpp"

#include <sys/socket.h>

#include <cerrno>

#include "platform/utf8.hpp"

namespace pelmarsh_lib::agent {

bool Channel::wants_to_read() const {
  return held_.empty() && waiting_.size() < max_waiting_lines && waiting_bytes_ < max_waiting_bytes &&
         unsent_.size() < max_unsent_bytes;
}

bool Channel::read() {
  for (Line& line : reader_.read(socket_.get())) {
    if (line.too_long) return false;
    held_.push_back(lossy_utf8(line.text));
  }
  return !reader_.ended() && !reader_.overflowing();
}

bool Channel::send() {
  if (unsent_.empty()) return true;
  const ssize_t sent = ::send(socket_.get(), unsent_.data(), unsent_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (sent < 0) return errno == EAGAIN || errno == EINTR;
  unsent_.erase(0, static_cast<std::size_t>(sent));
  return true;
}

std::vector<std::string> Channel::lines_to_hand(bool all) {
  std::vector<std::string> lines;
  while (!held_.empty() && (all || unsent_.size() < max_unsent_bytes)) {
    const std::size_t size = held_.front().size();
    // With nothing waiting, a line of any size goes out, since no answer would come to make room
    // for it.
    const bool fits =
        waiting_.empty() || (waiting_.size() < max_waiting_lines && waiting_bytes_ + size <= max_waiting_bytes);
    if (!fits && !all) break;
    waiting_.push_back(size);
    waiting_bytes_ += size;
    lines.push_back(std::move(held_.front()));
    held_.pop_front();
  }
  return lines;
}

void Channel::answered(std::string_view reply) {
  if (!waiting_.empty()) {
    waiting_bytes_ -= waiting_.front();
    waiting_.pop_front();
  }
  if (!reply.empty()) unsent_.append(reply).push_back('\n');
}

}  // namespace pelmarsh_lib::agent
