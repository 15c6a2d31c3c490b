#pragma once

#include <string>
#include <string_view>

#include "platform/result.hpp"

// The addresses that updates come from. Any thread.
namespace pelmarsh_lib::update {

/// The system and processor that a release is built for, as the update service names them.
struct Target {
  std::string_view system;
  std::string_view arch;
};

[[nodiscard]] Target this_target();

/// Fills in "{{target}}", "{{arch}}" and "{{current_version}}".
[[nodiscard]] std::string endpoint_address(std::string_view endpoint, Target target, std::string_view version);

/// Updates come over HTTPS only. Plain HTTP is let through to this computer's own loopback address when
/// `loopback_allowed`, for a stand-in service.
[[nodiscard]] Result<void> check_update_address(std::string_view url, bool loopback_allowed);

}  // namespace pelmarsh_lib::update
