/*
 * Deletes the files of interrupted writes, recognised by name, in two sweeps: first directly in
 * the data folder, then through the folders below its canvases folder. Links are neither deleted
 * nor followed. Nothing here fails outwardly: an error ends the walk that met it, and a file that
 * can't be deleted is left out of the counts.
 */
#include "data_folder/leftovers.hpp"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <iterator>

#include "data_folder/host.hpp"
#include "platform/files.hpp"

namespace pelmarsh_lib::data_folder {
namespace {

namespace fs = std::filesystem;

constexpr const char* canvases_folder = "canvases";
constexpr const char* records_folder = ".brindle";
constexpr std::array<const char*, 2> stashes{"trash", "archive"};

/// A path below a canvas folder lies in its hidden records, unless it is one of the user's files that a deleted or
/// archived card keeps under its own path in an entry of the trash or the archive.
bool is_in_records(const Path& relative) {
  auto part = relative.begin();
  const auto end = relative.end();
  // Each round judges one records folder. ".brindle/x.tmp" is a record at once.
  // ".brindle/trash/e1/a.tmp" has nothing after its last part, so it belongs to the entry.
  // ".brindle/trash/e1/notes/a.tmp" goes round again from "notes", which is no records folder, so
  // it is the user's file. A records folder kept inside an entry is judged by the same rule.
  for (;;) {
    if (part == end || *part != records_folder) return false;
    const auto stash = std::next(part);
    if (stash == end || std::ranges::find(stashes, stash->native()) == stashes.end() || std::distance(stash, end) < 3) {
      return true;
    }
    part = std::next(stash, 2);
    // An entry's own marker.
    if (std::next(part) == end) return true;
  }
}

bool is_temporary(const Path& relative) {
  const std::string name = relative.filename();
  return is_hidden_temporary_name(name) || (name.ends_with(".tmp") && is_in_records(relative));
}

bool is_unfinished_addition(const Path& relative) {
  return is_hidden_temporary_name(relative.filename().native()) && !is_in_records(relative);
}

/// A plain file, not a link to one.
bool is_plain_file(const fs::directory_entry& entry) {
  std::error_code ignored;
  return entry.is_regular_file(ignored) && !entry.is_symlink(ignored);
}

bool remove_file(const fs::directory_entry& entry) {
  return ::unlink(entry.path().c_str()) == 0;
}

void remove_in_canvas(const Path& canvas, RemovedTemporaryFiles& removed) {
  std::error_code error;
  for (fs::recursive_directory_iterator entry(canvas, fs::directory_options::skip_permission_denied, error), end;
       !error && entry != end; entry.increment(error)) {
    // is_in_records looks at the first part of the path, so the path has to begin right below the
    // canvas.
    const Path relative = entry->path().lexically_relative(canvas);
    // The deletion comes last in the chain, so only a file that is really gone is counted.
    if (is_plain_file(*entry) && is_temporary(relative) && remove_file(*entry)) {
      ++removed.all;
      if (is_unfinished_addition(relative)) ++removed.unfinished_additions;
    }
  }
}

}  // namespace

RemovedTemporaryFiles remove_temporary_files(const Path& folder) {
  RemovedTemporaryFiles removed;
  const std::string marker_temporary = std::string(marker_name) + ".tmp";
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename();
    const bool ours = is_hidden_temporary_name(name) || name == marker_temporary;
    if (ours && is_plain_file(*entry) && remove_file(*entry)) ++removed.all;
  }
  // Opening this iterator sets the error afresh, so a first sweep that broke off doesn't prevent
  // the second.
  for (fs::directory_iterator entry(folder / canvases_folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code ignored;
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) remove_in_canvas(entry->path(), removed);
  }
  return removed;
}

}  // namespace pelmarsh_lib::data_folder
