#include "platform/file_scope.hpp"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "platform/paths.hpp"

namespace pelmarsh_lib {
namespace {

// Normalised when granted, so that a link put in the place of one later does not carry the grant elsewhere.
std::mutex scope_lock;
std::set<Path> folders;
std::set<Path> files;

void grant(std::set<Path>& grants, const Path& path) {
  Path real = normalize_path(path);
  const std::lock_guard held(scope_lock);
  if (!real.empty()) grants.insert(std::move(real));
}

/// `real` is normalised; `path` is what was asked for.
Result<Path> granted(const Path& real, const Path& path) {
  const auto holds = [&](const Path& folder) { return std::ranges::mismatch(folder, real).in1 == folder.end(); };
  const std::lock_guard held(scope_lock);
  if (files.contains(real) || std::ranges::any_of(folders, holds)) return real;
  return failure("forbidden path: " + path_text(path));
}

/// A last name that `normalize_path` would only append to its folder's real path.
bool is_plain_last_name(const Path& path) {
  const Path name = path.filename();
  std::error_code error;
  return path.is_absolute() && !name.empty() && name != "." && name != ".." &&
         name.native().find('\0') == std::string::npos && !std::filesystem::is_symlink(path, error) && !error;
}

}  // namespace

void allow_folder_in_scope(const Path& folder) {
  grant(folders, folder);
}

void allow_file_in_scope(const Path& file) {
  grant(files, file);
}

Result<Path> resolve_in_scope(const Path& path) {
  return granted(path.is_absolute() ? normalize_path(path) : Path(), path);
}

std::vector<Result<Path>> resolve_all_in_scope(std::span<const Path> paths) {
  std::map<Path, Path> real_folders;
  std::vector<Result<Path>> resolved;
  resolved.reserve(paths.size());
  for (const Path& path : paths) {
    if (!is_plain_last_name(path)) {
      resolved.push_back(resolve_in_scope(path));
      continue;
    }
    auto [folder, fresh] = real_folders.try_emplace(path.parent_path());
    if (fresh) folder->second = normalize_path(folder->first);
    resolved.push_back(granted(folder->second.empty() ? Path() : folder->second / path.filename(), path));
  }
  return resolved;
}

}  // namespace pelmarsh_lib
