#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace pelmarsh_lib {

/// Joins what a capture window sends as "chunk/<index>/<count>/<piece>", in order. A piece is its percent-encoded
/// address part followed by the request's body: bodies carry the page, since the engine is slow with long addresses.
/// The sender is not trusted.
class CaptureChunks {
 public:
  static constexpr std::size_t most_chunks = 64;
  static constexpr std::size_t most_bytes = std::size_t{32} << 20;

  /// The joined pieces once the last has come. Index 0 starts afresh, as a page that moves on does; anything malformed
  /// or out of turn is ignored. Fails when the limits are passed.
  [[nodiscard]] Result<std::optional<std::string>> add(std::string_view message, std::string_view body = {});

  /// Whether a piece has come: the page has been read, and is on its way.
  [[nodiscard]] bool started() const { return count_ > 0; }

 private:
  std::string joined_;
  std::size_t next_ = 0;
  std::size_t count_ = 0;
};

/// The `html` member of the JSON text that the pieces make up, or the JSON reader's error.
[[nodiscard]] Result<std::string> captured_html(std::string_view joined);

}  // namespace pelmarsh_lib
