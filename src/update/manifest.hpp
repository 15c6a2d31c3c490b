#pragma once

#include <string>
#include <string_view>

#include "platform/result.hpp"
#include "update/version.hpp"

// What the update service says of the newest release. Any thread.
namespace pelmarsh_lib::update {

struct Release {
  std::string version_text;
  Version version;
  /// Where the new executable is downloaded from.
  std::string url;
  /// The text of its `.minisig` file, decoded from the manifest's Base64.
  std::string signature;
};

/// Refuses a manifest that lacks any of `version`, `url` and `signature`, or has one in the wrong form.
[[nodiscard]] Result<Release> read_manifest(std::string_view json);

}  // namespace pelmarsh_lib::update
