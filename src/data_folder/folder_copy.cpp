/*
 * Copies a directory tree in two passes: one adds up the sizes of the regular files, the next
 * copies and measures its progress against that sum. Folders and their entries are handled by two
 * methods that call each other, and the first failure goes straight up through them and ends the
 * copy where it stands. Files are synced one by one, a folder after its entries, and the target's
 * parent at the very end.
 */
#include "data_folder/folder_copy.hpp"

#include <fmt/core.h>

#include <chrono>

#include "data_folder/host.hpp"
#include "platform/files.hpp"
#include "platform/paths.hpp"

namespace pelmarsh_lib::data_folder {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr auto report_interval = std::chrono::milliseconds(100);

tl::unexpected<std::string> copy_failure(const Path& path, const std::string& reason) {
  return failure(fmt::format("Couldn't copy {}.\n{}", path_text(path), reason));
}

// Links add nothing to the total, because symlink_status looks at the link itself and not at what
// it points to.
Result<std::uint64_t> folder_size(const Path& folder) {
  std::uint64_t total = 0;
  std::error_code error;
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (fs::is_regular_file(entry->symlink_status(error))) total += entry->file_size(error);
    // A successful step to the next entry would clear the error, so the loop has to end before it.
    if (error) break;
  }
  if (error) return failure(error.message());
  return total;
}

class FolderCopy {
 public:
  FolderCopy(std::uint64_t total, const ProgressListener& report) : progress_{0, total}, report_(report) {}

  Result<void> copy_folder_recursive(const Path& from, const Path& to) {
    std::error_code error;
    // The second path lends its permissions: a private folder stays private.
    fs::create_directory(to, from, error);
    if (error) return copy_failure(to, error.message());
    bool has_marker = false;
    // An iterator error ends this loop just as the last entry does. The check after the loop tells
    // the two apart, so a folder read only in part is never reported as copied.
    for (fs::directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error)) {
      if (entry->path().filename() == marker_name) {
        has_marker = true;
        continue;
      }
      if (auto copied = copy_entry(entry->path(), to / entry->path().filename()); !copied) return copied;
    }
    if (error) return copy_failure(from, error.message());
    // Last, so that a copy which the end of the program cuts short is never taken for a whole data folder.
    if (has_marker) {
      if (auto copied = copy_entry(from / marker_name, to / marker_name); !copied) return copied;
    }
    if (auto synced = sync_to_disk(to); !synced) return copy_failure(to, synced.error());
    return {};
  }

 private:
  Result<void> copy_entry(const Path& from, const Path& to) {
    std::error_code error;
    const auto status = fs::symlink_status(from, error);
    // The status is that of the link itself, so a link to a folder is recreated and not entered.
    // Otherwise a link to a parent folder would send the recursion round in circles.
    if (fs::is_directory(status)) return copy_folder_recursive(from, to);
    if (!fs::is_symlink(status)) return copy_file(from, to);
    fs::copy_symlink(from, to, error);
    if (error) return copy_failure(from, error.message());
    return {};
  }

  Result<void> copy_file(const Path& from, const Path& to) {
    std::error_code error;
    const std::uint64_t size = fs::file_size(from, error);
    // Without options copy_file refuses a target that exists, so a file already there ends the
    // copy and is not overwritten.
    if (!error) fs::copy_file(from, to, error);
    const std::uint64_t copied = error ? 0 : fs::file_size(to, error);
    if (error) return copy_failure(from, error.message());
    if (copied != size) return failure(fmt::format("The copy of {} is incomplete.", path_text(from)));

    // Not every file system lets a time be set, and the bytes matter more.
    if (const auto changed_at = fs::last_write_time(from, error); !error) fs::last_write_time(to, changed_at, error);
    if (auto synced = sync_to_disk(to); !synced) return copy_failure(from, synced.error());
    report_copy_progress(copied);
    return {};
  }

  // With a total of 500 bytes and files of 200 and 300, the first stays silent if it ends within
  // the interval, while the second reaches 500 and is reported at once. Empty files pass through
  // here too, so a tree that holds only those still gets reports, with 0 of 0 bytes.
  void report_copy_progress(std::uint64_t bytes) {
    progress_.copied_bytes += bytes;
    const auto now = Clock::now();
    if (progress_.copied_bytes < progress_.total_bytes && now - reported_at_ < report_interval) return;
    reported_at_ = now;
    report_(progress_);
  }

  DataFolderProgress progress_;
  // Only a reference: the listener has to outlive the copy, which it does as an argument of
  // copy_folder_with_progress.
  const ProgressListener& report_;
  Clock::time_point reported_at_ = Clock::now();
};

}  // namespace

Result<void> copy_folder_with_progress(const Path& from, const Path& to, const ProgressListener& report) {
  const auto total = folder_size(from);
  if (!total) return failure(fmt::format("Couldn't read {}.\n{}", path_text(from), total.error()));
  if (auto copied = FolderCopy(*total, report).copy_folder_recursive(from, to); !copied) return copied;
  // The entry that names the new folder lies in its parent, so syncing the folder alone would not
  // secure it.
  if (auto synced = sync_to_disk(to.parent_path()); !synced) return copy_failure(to, synced.error());
  return {};
}

}  // namespace pelmarsh_lib::data_folder
