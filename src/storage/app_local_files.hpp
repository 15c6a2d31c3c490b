#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

// Small records of this installation, each directly in `folder`: the page's usage totals, agent activity and the places
// of its small windows, and nothing else. They never move with the data folder.
namespace pelmarsh_lib::storage {

/// Nothing when there is no such file.
[[nodiscard]] Result<std::optional<std::string>> read_app_local_file(const Result<Path>& folder,
                                                                     const std::string& name);

[[nodiscard]] Result<void> write_app_local_file(const Result<Path>& folder, const std::string& name,
                                                std::string_view text);

}  // namespace pelmarsh_lib::storage
