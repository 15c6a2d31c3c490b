#include "data_folder/data_folder.hpp"

#include <fmt/core.h>

#include <cstdio>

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

/// Why the folder named for clean-up must stay, if it must: only an old data folder that lies apart from the new one
/// and from the user's own folders may go.
std::optional<std::string> reason_to_keep(const Host& host, const Path& old, const Path& folder) {
  if (is_absent(old)) return std::nullopt;
  if (is_at_or_below(folder, old) || folder_contains(old, folder)) return "it holds the data folder or lies in it";
  if (!host.home || is_at_or_below(*host.home, old)) return "it holds the home folder";
  if (!host.app_local || is_at_or_below(*host.app_local, old)) return "it holds the program's own files";
  if (!holds_data_marker(old)) return "it is not a data folder";
  return std::nullopt;
}

/// Deletes the old folder only once the new one shows its marker: it may be on a drive that is not connected now.
Result<Path> finish_move(DataFolder& state, const DataFolderPointer& pointer) {
  if (!pointer.cleanup || !holds_data_marker(pointer.path)) return pointer.path;
  const Path& old = *pointer.cleanup;
  if (const auto keep = reason_to_keep(state.host, old, pointer.path)) {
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
  return *pointer ? finish_move(state, **pointer) : prepare_default_folder(*fallback);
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

  DataFolderStatus status{*folder, same_folder(*folder, *fallback), Problem::none, state.left_behind.get()};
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
  state.host.allow_data_folder_in_scope(*folder);
  state.folder.exchange(*folder);
}

}  // namespace pelmarsh_lib::data_folder
