#pragma once

#include <string_view>

#include "platform/result.hpp"

// How an update is installed on this system. Any thread, one caller at a time.
namespace pelmarsh_lib::update {

/// Puts `bytes` in the place of the executable file `target` by a rename in its folder, with its permissions. After a
/// crash it holds the old bytes or the new; on failure it keeps the old ones and nothing new is left beside it.
[[nodiscard]] Result<void> replace_executable(const Path& target, std::string_view bytes);

}  // namespace pelmarsh_lib::update
