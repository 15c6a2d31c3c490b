#pragma once

#include <span>
#include <vector>

#include "platform/result.hpp"

// What the pages may read, by command or by asset address. Empty at the start; a grant lasts for the run. Any thread.
namespace pelmarsh_lib {

/// Grants the folder and everything below it, hidden names too.
void allow_folder_in_scope(const Path& folder);

/// Grants one file that the user has dropped or pasted.
void allow_file_in_scope(const Path& file);

/// Where the path really leads, provided that this is granted.
[[nodiscard]] Result<Path> resolve_in_scope(const Path& path);

/// `resolve_in_scope` of each path, where the folder that many of them share is resolved once: a whole folder of
/// cards is read in batches of paths.
[[nodiscard]] std::vector<Result<Path>> resolve_all_in_scope(std::span<const Path> paths);

}  // namespace pelmarsh_lib
