#pragma once

#include <atomic>
#include <cstddef>
#include <optional>

#include "data_folder/host.hpp"
#include "platform/locked.hpp"
#include "platform/result.hpp"

// Which folder holds the user's data, and whether anything is wrong with it. Any thread.
namespace pelmarsh_lib::data_folder {

/// What the start removed that an earlier run, ended in the middle of its work, had left in the data folder.
struct RemovedAtStart {
  /// The target of a move by copying that never finished, with the partial copy that it held.
  std::optional<Path> partial_copy;
  /// Pieces of files being added to a canvas. A record's unfinished replacement is not counted: the record is whole.
  std::size_t temporary_files = 0;

  [[nodiscard]] bool any() const { return partial_copy || temporary_files > 0; }
};

struct DataFolder {
  Host host;
  /// The folder in force. Empty until placement has succeeded.
  Locked<std::optional<Path>> folder;
  /// The last accepted choice, until it is applied.
  Locked<std::optional<Path>> pending;
  /// An old folder that could not be deleted after a move by copying.
  Locked<std::optional<Path>> left_behind;
  std::atomic<bool> pointer_unreadable = false;
  /// Set only during placement.
  Locked<RemovedAtStart> removed_at_start;
};

enum class Problem { none, missing, unreadable };

struct DataFolderStatus {
  Path path;
  bool is_default = false;
  Problem problem = Problem::none;
  std::optional<Path> left_behind;
  RemovedAtStart removed_at_start;
};

[[nodiscard]] bool holds_data_marker(const Path& folder);
[[nodiscard]] Result<Path> current_data_folder(const DataFolder& state);
[[nodiscard]] Result<DataFolderStatus> data_folder_status(const DataFolder& state);

/// Opens `folder` to the page and puts it in force. The pointer file is the caller's business.
void set_current_data_folder(DataFolder& state, const Path& folder);

/// Switches to the default folder at once. Nothing is moved.
[[nodiscard]] Result<DataFolderStatus> use_default_data_folder(DataFolder& state);

/// Finds the folder at start, finishes a move by copying or removes the partial copy of one that was cut short, and
/// removes the temporary files of writes that never ended. A failure is one line on standard error and leaves no
/// folder in force.
void place_data_folder(DataFolder& state);

}  // namespace pelmarsh_lib::data_folder
