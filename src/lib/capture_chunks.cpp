#include "lib/capture_chunks.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/percent_encoding.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib {
namespace {

constexpr std::string_view chunk_prefix = "chunk/";
/// The JSON reader quotes what it read last, which may be the whole page.
constexpr std::size_t longest_error = 200;

/// Takes a number and the slash after it from the front of `text`.
std::optional<std::size_t> take_number(std::string_view& text) {
  std::size_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  text.remove_prefix(end - text.data());
  if (error != std::errc() || !text.starts_with('/')) return std::nullopt;
  text.remove_prefix(1);
  return number;
}

}  // namespace

Result<std::optional<std::string>> CaptureChunks::add(std::string_view message, std::string_view body) {
  if (!message.starts_with(chunk_prefix)) return std::nullopt;
  message.remove_prefix(chunk_prefix.size());
  const auto index = take_number(message);
  const auto count = take_number(message);
  if (!index || !count || *index >= *count) return std::nullopt;
  if (*index == 0) {
    joined_.clear();
    next_ = 0;
    count_ = *count;
  }
  if (*index != next_ || *count != count_) return std::nullopt;
  if (count_ > most_chunks || joined_.size() + message.size() + body.size() > most_bytes) {
    return failure("The page is too large to save");
  }
  joined_ += percent_decode(message);
  joined_ += body;
  if (++next_ < count_) return std::nullopt;
  return std::exchange(joined_, {});
}

Result<std::string> captured_html(std::string_view joined) {
  try {
    // Not `Json`, whose ordered members would take quadratic time over an object with very many keys.
    return nlohmann::json::parse(joined).at("html").get<std::string>();
  } catch (const nlohmann::json::exception& error) {
    return failure(lossy_utf8(std::string_view(error.what()).substr(0, longest_error)));
  }
}

}  // namespace pelmarsh_lib
