/*
 * Parses semantic versions and ranks them. parse_version cuts off build metadata, then the
 * prerelease, and checks each piece with the small text helpers. The comparison relies on what
 * parsing has ensured, above all that numeric prerelease parts have no leading zeros; a Version
 * filled in by hand has to keep to that too.
 */
#include "update/version.hpp"

#include <algorithm>
#include <charconv>
#include <compare>
#include <tuple>

namespace pelmarsh_lib::update {
namespace {

bool is_digits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char letter) { return letter >= '0' && letter <= '9'; });
}

bool is_identifier(std::string_view text) {
  const auto allowed = [](char letter) {
    return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           letter == '-';
  };
  return !text.empty() && std::ranges::all_of(text, allowed);
}

/// A number without leading zeros.
std::optional<unsigned long long> read_number(std::string_view text) {
  // "0" passes and "01" does not.
  if (!is_digits(text) || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  unsigned long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars reports overflow: 18446744073709551616, one more than 64 bits hold, gives nothing.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// Gives one part more than there are separators, empty ones included: "1..2" gives "1", "" and
// "2". Callers reject the empty parts.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

/// Numeric parts compare as numbers and rank below the others, which compare by their ASCII text.
std::strong_ordering compare_part(const std::string& left, const std::string& right) {
  const bool left_number = is_digits(left);
  const bool right_number = is_digits(right);
  if (left_number && right_number) {
    // Without leading zeros the longer number is the larger: "10" beats "9" by length, where a
    // text comparison would put it lower. Equal lengths compare digit by digit.
    if (left.size() != right.size()) return left.size() <=> right.size();
    return left.compare(right) <=> 0;
  }
  if (left_number != right_number) return left_number ? std::strong_ordering::less : std::strong_ordering::greater;
  return left.compare(right) <=> 0;
}

std::strong_ordering compare(const Version& left, const Version& right) {
  if (const auto order =
          std::tie(left.major, left.minor, left.patch) <=> std::tie(right.major, right.minor, right.patch);
      order != 0) {
    return order;
  }
  // A release ranks above its own prereleases: 1.0.0 comes after 1.0.0-rc.1.
  if (left.prerelease.empty() != right.prerelease.empty()) {
    return left.prerelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  // When one list begins with the whole of the other, the shorter ranks first: "alpha" before
  // "alpha.1".
  return std::lexicographical_compare_three_way(left.prerelease.begin(), left.prerelease.end(),
                                                right.prerelease.begin(), right.prerelease.end(), compare_part);
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
  // Build metadata goes first because it may hold a "-": in "1.0.0+a-b" that dash must not start a
  // prerelease.
  const std::size_t build = text.find('+');
  if (build != std::string_view::npos) {
    if (!std::ranges::all_of(split(text.substr(build + 1), '.'), is_identifier)) return std::nullopt;
    text = text.substr(0, build);
  }
  // Only the first dash splits, so "1.0.0-x-y" has the single prerelease part "x-y".
  const std::size_t dash = text.find('-');
  const auto numbers = split(text.substr(0, dash), '.');
  if (numbers.size() != 3) return std::nullopt;
  const auto major = read_number(numbers[0]);
  const auto minor = read_number(numbers[1]);
  const auto patch = read_number(numbers[2]);
  if (!major || !minor || !patch) return std::nullopt;
  Version version{*major, *minor, *patch, {}};
  if (dash == std::string_view::npos) return version;
  for (const std::string_view part : split(text.substr(dash + 1), '.')) {
    // Rejects "1.0.0-01" for its leading zero, but accepts "1.0.0-0a", which is not a number.
    // "1.0.0-" fails too, since its one part is empty.
    if (!is_identifier(part) || (is_digits(part) && !read_number(part))) return std::nullopt;
    version.prerelease.emplace_back(part);
  }
  return version;
}

bool is_newer(const Version& candidate, const Version& current) {
  return compare(candidate, current) == std::strong_ordering::greater;
}

}  // namespace pelmarsh_lib::update
