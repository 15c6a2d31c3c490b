#pragma once

#include <string>
#include <vector>

#include "platform/command.hpp"

namespace pelmarsh_lib {

/// One file of config/capabilities: which windows may call which of the platform's commands.
struct Capability {
  /// Glob patterns on the window label.
  std::vector<std::string> windows;
  std::vector<std::string> commands;
  /// Glob patterns, one of which the `url` of a call must match. None leaves it free.
  std::vector<std::string> urls;
};

/// Refuses a call that no capability covers.
[[nodiscard]] Result<void> check_granted(std::span<const Capability> capabilities, const Call& call);

}  // namespace pelmarsh_lib
