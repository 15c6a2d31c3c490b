/*
 * Compares what a signed trusted comment says with the release that was expected. The comment is
 * cut into words, value_of finds the one value for a name, and the first mismatch or lookup
 * failure ends the check with its message. The words are views into the comment, so nothing here
 * outlives it.
 */
#include "update/signed_release.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace pelmarsh_lib::update {
namespace {

constexpr std::string_view blanks = " \t";

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t start = text.find_first_not_of(blanks); start != std::string_view::npos;
       start = text.find_first_not_of(blanks, start)) {
    // The last word has no blank after it; find_first_of then gives npos, which min turns into the
    // text's end.
    const std::size_t end = std::min(text.find_first_of(blanks, start), text.size());
    words.push_back(text.substr(start, end - start));
    start = end;
  }
  return words;
}

/// What the comment gives for `name`, which it must give once.
Result<std::string_view> value_of(const std::vector<std::string_view>& words, std::string_view name) {
  // The colon belongs to the prefix, so "versions:1" does not count as "version".
  const std::string prefix = std::string(name) + ":";
  std::optional<std::string_view> value;
  for (const std::string_view word : words) {
    if (!word.starts_with(prefix)) continue;
    // A repeat fails even when both values are equal, so there is no question of which one counts.
    if (value) return failure(fmt::format("the signature names its {} twice", name));
    value = word.substr(prefix.size());
  }
  if (!value) return failure(fmt::format("the signature names no {}", name));
  return *value;
}

std::string target_text(Target target) {
  return fmt::format("{}/{}", target.system, target.arch);
}

}  // namespace

Result<void> check_signed_release(std::string_view comment, std::string_view version, Target target) {
  const auto words = words_of(comment);
  const auto signed_version = value_of(words, "version");
  if (!signed_version) return failure(signed_version.error());
  // Plain text comparison: "0.5.0+a" does not match "0.5.0", although the two rank as equal
  // versions.
  if (*signed_version != version) {
    return failure(fmt::format("the signature is for version {}, not {}", *signed_version, version));
  }
  const auto signed_target = value_of(words, "target");
  if (!signed_target) return failure(signed_target.error());
  if (*signed_target != target_text(target)) {
    return failure(fmt::format("the signature is for {}, not {}", *signed_target, target_text(target)));
  }
  return {};
}

}  // namespace pelmarsh_lib::update
