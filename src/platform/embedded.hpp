#pragma once

#include <optional>
#include <string>
#include <vector>

// The files inside the executable: the page under /page, config/ under /config and the scripts that the platform puts
// into pages under /scripts. Any thread.
namespace pelmarsh_lib {

[[nodiscard]] std::optional<std::string> embedded_file(const std::string& path);

/// The paths of a folder's entries. `folder` ends with a slash.
[[nodiscard]] std::vector<std::string> embedded_folder(const std::string& folder);

}  // namespace pelmarsh_lib
