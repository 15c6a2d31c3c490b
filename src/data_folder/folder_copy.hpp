#pragma once

#include <cstdint>
#include <functional>

#include "platform/result.hpp"

namespace pelmarsh_lib::data_folder {

struct DataFolderProgress {
  std::uint64_t copied_bytes = 0;
  std::uint64_t total_bytes = 0;
};

using ProgressListener = std::function<void(DataFolderProgress)>;

/// Copies a whole tree, links as links, and has it on disk when it succeeds. Reports at most every 100 ms, and always
/// for the file that completes the total. A failure leaves the partial copy to the caller. Blocks.
[[nodiscard]] Result<void> copy_folder_with_progress(const Path& from, const Path& to, const ProgressListener& report);

}  // namespace pelmarsh_lib::data_folder
