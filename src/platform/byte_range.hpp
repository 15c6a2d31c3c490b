#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelmarsh_lib {

struct ByteRange {
  std::uint64_t first = 0;
  /// Zero for a range that lies beyond the file.
  std::uint64_t length = 0;

  bool operator==(const ByteRange&) const = default;
};

/// What an HTTP Range header asks of a file of `size` bytes. Nothing unless it is one well-formed range: the whole
/// file is then the answer.
[[nodiscard]] std::optional<ByteRange> parse_byte_range(std::string_view header, std::uint64_t size);

}  // namespace pelmarsh_lib
