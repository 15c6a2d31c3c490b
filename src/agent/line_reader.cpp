/*
 * Joins the blocks of successive reads and cuts them at line feeds, keeping an unfinished tail for
 * the next call. Once a line passes the limit, its text is freed and the rest goes only to the id
 * collector until its line feed.
 */
#include "agent/line_reader.hpp"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>
#include <utility>

namespace pelmarsh_lib::agent {

std::vector<Line> LineReader::read(int descriptor) {
  std::array<char, std::size_t{64} * 1024> block;
  const ssize_t count = ::read(descriptor, block.data(), block.size());
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return {};
  // An error other than the two above counts as the end, just like zero bytes.
  ended_ = count <= 0;
  // The end of the input also ends a last line that has no line feed.
  std::string_view bytes = ended_ ? "\n" : std::string_view(block.data(), static_cast<std::size_t>(count));

  std::vector<Line> lines;
  for (;;) {
    const auto feed = bytes.find('\n');
    if (dropping_) {
      ids_.feed(bytes.substr(0, feed));
    } else {
      partial_ += bytes.substr(0, feed);
      // Checked after every block, so the kept text exceeds the limit by at most one block.
      if (partial_.size() > max_bytes_) {
        ids_ = RequestIds();
        ids_.feed(partial_);
        partial_ = std::string();
        dropping_ = true;
      }
    }
    if (feed == std::string_view::npos) return lines;
    if (std::exchange(dropping_, false)) {
      lines.push_back({.too_long = true, .ids = ids_.found()});
    } else if (std::string text = std::exchange(partial_, {}); text.find_first_not_of(" \t\r") != std::string::npos) {
      lines.push_back({std::move(text)});
    }
    bytes.remove_prefix(feed + 1);
  }
}

}  // namespace pelmarsh_lib::agent
