#include "data_folder/choice.hpp"

#include <fmt/core.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>

#include "data_folder/pointer_file.hpp"
#include "platform/files.hpp"
#include "platform/paths.hpp"

namespace pelmarsh_lib::data_folder {
namespace {

bool folder_is_empty(const Path& folder) {
  std::error_code error;
  return is_folder(folder) && std::filesystem::is_empty(folder, error);
}

Path target_for(const Path& picked) {
  const bool has_our_name = ::strcasecmp(picked.filename().c_str(), folder_name) == 0;
  return holds_data_marker(picked) || (has_our_name && folder_is_empty(picked)) ? picked : picked / folder_name;
}

Result<void> adopt(const Host& host, const Path& target) {
  return create_folders(target).and_then([&] { return write_data_folder_pointer(host, {target}); });
}

/// Renaming a link would move none of the data, and would break a relative one.
bool rename_folder(const Path& from, const Path& to) {
  std::error_code error;
  return !std::filesystem::is_symlink(from, error) && std::rename(from.c_str(), to.c_str()) == 0;
}

/// The pointer names the target before the first byte is copied, so that a start after a crash knows the partial
/// copy as its own.
Result<void> move_by_copying(const Host& host, const Path& target, const Path& old, const ProgressListener& report) {
  if (auto restored = write_data_folder_pointer(host, {old, std::nullopt, target}); !restored) return restored;
  if (auto copied = copy_folder_with_progress(old, target, report); !copied) {
    if (remove_path(target)) std::ignore = write_data_folder_pointer(host, {old});
    return copied;
  }
  return write_data_folder_pointer(host, {target, old});
}

Result<void> move_data_folder_task(const Host& host, const Path& target, const std::optional<Path>& old,
                                   const ProgressListener& report) {
  if (!old || !is_folder(*old) || holds_data_marker(target)) return adopt(host, target);
  if (::rmdir(target.c_str()) != 0 && errno != ENOENT) {
    return failure(fmt::format("{} is no longer empty. Choose another folder.", path_text(target)));
  }
  // The pointer goes first: after a crash it must not name a folder that the data has left.
  return create_folders(target.parent_path())
      .and_then([&] { return write_data_folder_pointer(host, {target}); })
      .and_then(
          [&] { return rename_folder(*old, target) ? Result<void>{} : move_by_copying(host, target, *old, report); });
}

}  // namespace

DataFolderChoice choose_data_folder(DataFolder& state, const DataFolderStatus& status,
                                    const std::optional<Path>& picked) {
  if (!picked) return Cancelled{};
  const Path target = target_for(*picked);
  const bool marked = holds_data_marker(target);
  if (!marked && !is_absent(target) && !folder_is_empty(target)) {
    return Refused{fmt::format("{} contains other files. Choose another folder.", path_text(target))};
  }
  if (status.problem == Problem::none) {
    if (same_folder(target, status.path)) return Current{};
    if (folder_contains(target, status.path)) {
      return Refused{"This folder is inside your current data folder. Choose a folder outside it."};
    }
  }

  Chosen chosen{target};
  if (marked) {
    // Taken for a folder without data, it would be adopted as it is and its manifest written over.
    auto manifest = read_whole_text(target / marker_name);
    if (!manifest)
      return Refused{fmt::format("{} can't be read. Choose another folder.", path_text(target / marker_name))};
    chosen.manifest = *std::move(manifest);
  }
  state.pending.exchange(target);
  return chosen;
}

Result<DataFolderStatus> apply_data_folder_choice(DataFolder& state, const ProgressListener& report) {
  const auto target = state.pending.exchange(std::nullopt);
  if (!target) return failure("Choose a folder first.");
  auto status = data_folder_status(state);
  if (!status) return status;
  const auto old = status->problem == Problem::none ? std::optional(status->path) : std::nullopt;
  return move_data_folder_task(state.host, *target, old, report).and_then([&] {
    set_current_data_folder(state, *target);
    return data_folder_status(state);
  });
}

}  // namespace pelmarsh_lib::data_folder
