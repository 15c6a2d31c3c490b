#pragma once

#include <string>
#include <vector>

#include "agent/request_ids.hpp"

namespace pelmarsh_lib::agent {

/// Far above any plan, far below what would trouble the page.
inline constexpr std::size_t max_request_bytes = std::size_t{1024} * 1024;

struct Line {
  /// Empty for a line that is too long: it is dropped as it comes, and reported once, at its end.
  std::string text;
  bool too_long = false;
  /// For a line that is too long, the ids of the requests that it holds, as JSON texts.
  std::vector<std::string> ids;
};

/// Cuts what a descriptor delivers into lines. Blank lines are skipped.
class LineReader {
 public:
  explicit LineReader(std::size_t max_bytes = std::string::npos) : max_bytes_(max_bytes) {}

  /// Reads once, so it does not block after `poll`.
  [[nodiscard]] std::vector<Line> read(int descriptor);
  [[nodiscard]] bool ended() const { return ended_; }
  /// True while a line that is too long is being dropped.
  [[nodiscard]] bool overflowing() const { return dropping_; }

 private:
  std::size_t max_bytes_;
  std::string partial_;
  bool dropping_ = false;
  RequestIds ids_;
  bool ended_ = false;
};

}  // namespace pelmarsh_lib::agent
