#pragma once

#include <string>
#include <vector>

namespace pelmarsh_lib::agent {

/// Far above any plan, far below what would trouble the page.
inline constexpr std::size_t max_request_bytes = std::size_t{1024} * 1024;

struct Line {
  /// Empty for a line that is too long: it is reported once, as soon as that is known, and the rest is dropped.
  std::string text;
  bool too_long = false;
};

/// Cuts what a descriptor delivers into lines. Blank lines are skipped.
class LineReader {
 public:
  explicit LineReader(std::size_t max_bytes = std::string::npos) : max_bytes_(max_bytes) {}

  /// Reads once, so it does not block after `poll`.
  [[nodiscard]] std::vector<Line> read(int descriptor);
  [[nodiscard]] bool ended() const { return ended_; }

 private:
  std::size_t max_bytes_;
  std::string partial_;
  bool dropping_ = false;
  bool ended_ = false;
};

}  // namespace pelmarsh_lib::agent
