#include "data_folder/data_folder.hpp"

#include <fmt/core.h>

#include <cstdio>

#include "data_folder/leftovers.hpp"
#include "data_folder/pointer_file.hpp"
#include "platform/files.hpp"
#include "platform/paths.hpp"

namespace pelmarsh_lib::data_folder {
namespace {

constexpr const char* legacy_folder_name = "PelMarsh";

Result<Path> prepare_default_folder(const Path& folder) {
  const Path legacy = folder.parent_path() / legacy_folder_name;
  if (is_absent(folder) && is_folder(legacy) && std::rename(legacy.c_str(), folder.c_str()) != 0) {
    return system_failure();
  }
  return create_folders(folder).map([&] { return folder; });
}

bool is_at_or_below(const Path& path, const Path& folder) {
  return same_folder(path, folder) || folder_contains(path, folder);
}

/// Why a folder that the pointer names for removal must stay, if it must: only one that lies apart from the data
/// folder and from the user's own folders may go.
std::optional<std::string> reason_to_keep(const Host& host, const Path& removable, const Path& folder) {
  if (is_at_or_below(folder, removable) || folder_contains(removable, folder)) {
    return "it holds the data folder or lies in it";
  }
  if (!host.home || is_at_or_below(*host.home, removable)) return "it holds the home folder";
  if (!host.app_local || is_at_or_below(*host.app_local, removable)) return "it holds the program's own files";
  return std::nullopt;
}

/// Only an old data folder goes.
std::optional<std::string> reason_to_keep_old(const Host& host, const Path& old, const Path& folder) {
  if (is_absent(old)) return std::nullopt;
  if (auto keep = reason_to_keep(host, old, folder)) return keep;
  if (!holds_data_marker(old)) return "it is not a data folder";
  return std::nullopt;
}

/// A move by copying that the end of the program cut short: the old folder is whole and named by the pointer, and the
/// target holds only what the program copied there. A copy that cannot be removed is tried again at the next start.
Result<Path> remove_partial_copy(DataFolder& state, const DataFolderPointer& pointer) {
  const Path& partial = *pointer.moving;
  if (!is_absent(partial)) {
    if (const auto keep = reason_to_keep(state.host, partial, pointer.path)) {
      fmt::print(stderr, "the unfinished copy of the data folder was kept: {}: {}\n", path_text(partial), *keep);
    } else if (auto removed = remove_path(partial); !removed) {
      fmt::print(stderr, "the unfinished copy of the data folder could not be removed: {}: {}\n", path_text(partial),
                 removed.error());
      return pointer.path;
    } else {
      state.removed_at_start.exchange({partial});
    }
  }
  return write_data_folder_pointer(state.host, {pointer.path}).map([&] { return pointer.path; });
}

/// Deletes the old folder only once the new one shows its marker: it may be on a drive that is not connected now.
Result<Path> finish_move(DataFolder& state, const DataFolderPointer& pointer) {
  if (!pointer.cleanup || !holds_data_marker(pointer.path)) return pointer.path;
  const Path& old = *pointer.cleanup;
  if (const auto keep = reason_to_keep_old(state.host, old, pointer.path)) {
    fmt::print(stderr, "the old data folder was kept: {}: {}\n", path_text(old), *keep);
  } else if (!remove_path(old)) {
    state.left_behind.exchange(old);
  }
  return write_data_folder_pointer(state.host, {pointer.path}).map([&] { return pointer.path; });
}

Result<Path> find_data_folder(DataFolder& state) {
  const auto fallback = default_data_folder(state.host);
  if (!fallback) return fallback;
  const auto pointer = read_data_folder_pointer(state.host);
  if (!pointer) {
    state.pointer_unreadable = true;
    return fallback;
  }
  if (!*pointer) return prepare_default_folder(*fallback);
  if ((*pointer)->moving && !(*pointer)->cleanup) return remove_partial_copy(state, **pointer);
  return finish_move(state, **pointer);
}

}  // namespace

bool holds_data_marker(const Path& folder) {
  std::error_code error;
  return std::filesystem::is_regular_file(folder / marker_name, error);
}

Result<Path> current_data_folder(const DataFolder& state) {
  if (auto folder = state.folder.get()) return *std::move(folder);
  return failure("Brindle couldn't find a location for its default data folder.");
}

Result<DataFolderStatus> data_folder_status(const DataFolder& state) {
  const auto folder = current_data_folder(state);
  if (!folder) return failure(folder.error());
  const auto fallback = default_data_folder(state.host);
  if (!fallback) return failure(fallback.error());

  DataFolderStatus status{*folder, same_folder(*folder, *fallback), Problem::none, state.left_behind.get(),
                          state.removed_at_start.get()};
  if (state.pointer_unreadable) {
    status.problem = Problem::unreadable;
  } else if (!status.is_default && !is_folder(*folder)) {
    status.problem = Problem::missing;
  }
  return status;
}

void set_current_data_folder(DataFolder& state, const Path& folder) {
  state.host.allow_data_folder_in_scope(folder);
  state.folder.exchange(folder);
  state.pointer_unreadable = false;
}

Result<DataFolderStatus> use_default_data_folder(DataFolder& state) {
  const auto folder = default_data_folder(state.host);
  if (!folder) return failure(folder.error());
  return create_folders(*folder)
      .and_then([&] { return write_data_folder_pointer(state.host, {*folder}); })
      .and_then([&] {
        set_current_data_folder(state, *folder);
        return data_folder_status(state);
      });
}

void place_data_folder(DataFolder& state) {
  const auto folder = find_data_folder(state);
  if (!folder) {
    fmt::print(stderr, "the data folder could not be placed: {}\n", folder.error());
    return;
  }
  // Before the page can write: a temporary file that it is writing now is not a leftover.
  const auto temporary = remove_temporary_files(*folder);
  if (temporary.all > 0) fmt::print(stderr, "unfinished writes removed from the data folder: {}\n", temporary.all);
  if (temporary.unfinished_additions > 0) {
    RemovedAtStart removed = state.removed_at_start.get();
    removed.temporary_files = temporary.unfinished_additions;
    state.removed_at_start.exchange(removed);
  }
  state.host.allow_data_folder_in_scope(*folder);
  state.folder.exchange(*folder);
}

}  // namespace pelmarsh_lib::data_folder
