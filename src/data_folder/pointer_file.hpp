#pragma once

#include <optional>

#include "data_folder/host.hpp"

// data-folder.json, which names the data folder whenever that is not the default one.
namespace pelmarsh_lib::data_folder {

struct DataFolderPointer {
  Path path;
  /// The old folder after a move by copying, to be deleted at a later start.
  std::optional<Path> cleanup;
  /// The target of a move by copying while the copy is under way. All that it holds is the program's own partial
  /// copy, which a start after a crash removes.
  std::optional<Path> moving;
};

/// Nothing when there is no pointer file; a failure when there is one that cannot be used.
[[nodiscard]] Result<std::optional<DataFolderPointer>> read_data_folder_pointer(const Host& host);

/// Deletes the file instead when it would name only the default folder. Either is on disk when this returns.
[[nodiscard]] Result<void> write_data_folder_pointer(const Host& host, const DataFolderPointer& pointer);

}  // namespace pelmarsh_lib::data_folder
