#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Semantic versions, compared as their rules say. Any thread.
namespace pelmarsh_lib::update {

struct Version {
  unsigned long long major = 0;
  unsigned long long minor = 0;
  unsigned long long patch = 0;
  /// The dot-separated parts after "-"; a version without any ranks above the same one with them.
  std::vector<std::string> prerelease;
};

/// Nothing for a text that is not a version ("1.2", "v1.2.3", "1.02.3"). Build metadata after "+" is read and dropped.
[[nodiscard]] std::optional<Version> parse_version(std::string_view text);

/// True when `candidate` comes after `current`; two versions that differ only in build metadata are the same.
[[nodiscard]] bool is_newer(const Version& candidate, const Version& current);

}  // namespace pelmarsh_lib::update
