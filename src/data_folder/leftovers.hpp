#pragma once

#include <cstddef>

#include "platform/result.hpp"

// What the program leaves in the data folder when it is ended in the middle of a write: temporary files that were to
// replace a file, and never did. Found at start, before the page writes anything. Any thread.
namespace pelmarsh_lib::data_folder {

struct RemovedTemporaryFiles {
  std::size_t all = 0;
  /// Those among the canvases' visible files: pieces of a file being added, which the user has to add again. The
  /// rest were to replace a record whole, which still holds what it held before.
  std::size_t unfinished_additions = 0;
};

/// Removes the program's own temporary files below `folder`. Only names that the program alone makes count, and a name
/// ending in ".tmp" only where the program alone writes: a user's own file of that name, in a canvas's visible folders
/// or among the files that a deleted or archived card keeps, stays.
[[nodiscard]] RemovedTemporaryFiles remove_temporary_files(const Path& folder);

}  // namespace pelmarsh_lib::data_folder
