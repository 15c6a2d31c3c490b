#pragma once

#include "platform/result.hpp"

// What the pages may read, by command or by asset address. Empty at the start; a grant lasts for the run. Any thread.
namespace pelmarsh_lib {

/// Grants the folder and everything below it, hidden names too.
void allow_folder_in_scope(const Path& folder);

/// Grants one file that the user has dropped or pasted.
void allow_file_in_scope(const Path& file);

/// Where the path really leads, provided that this is granted.
[[nodiscard]] Result<Path> resolve_in_scope(const Path& path);

}  // namespace pelmarsh_lib
