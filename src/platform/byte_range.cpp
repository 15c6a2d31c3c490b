/*
 * Turns a Range header into an offset and a length within the file. The three forms, first-last,
 * first- and -count, share one parse and are told apart by where the dash stands and which number
 * is absent.
 */
#include "platform/byte_range.hpp"

#include <algorithm>
#include <charconv>

namespace pelmarsh_lib {
namespace {

std::optional<std::uint64_t> whole_number(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing characters fail, so a list such as 0-1,5-6 is not taken as a range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<ByteRange> parse_byte_range(std::string_view header, std::uint64_t size) {
  constexpr std::string_view unit = "bytes=";
  if (!header.starts_with(unit)) return std::nullopt;
  header.remove_prefix(unit.size());
  const auto dash = header.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto first = whole_number(header.substr(0, dash));
  // "500-" has no end, so the largest number stands in and is cut to the file's size below. A lone
  // "-" has neither number and fails.
  const auto last = dash + 1 == header.size() && first ? UINT64_MAX : whole_number(header.substr(dash + 1));
  if (!last) return std::nullopt;
  // The last bytes of the file: -200 of 1000 gives 800 and 200, and -5000 gives the whole file.
  if (dash == 0) return ByteRange{size - std::min(*last, size), std::min(*last, size)};
  if (!first || *last < *first) return std::nullopt;
  if (*first >= size) return ByteRange{};
  // `size` is at least 1 here, as `first` is below it. 0-99 counts both ends and gives 100.
  return ByteRange{*first, std::min(*last, size - 1) - *first + 1};
}

}  // namespace pelmarsh_lib
