#include "platform/file_scope.hpp"

#include <algorithm>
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

}  // namespace

void allow_folder_in_scope(const Path& folder) {
  grant(folders, folder);
}

void allow_file_in_scope(const Path& file) {
  grant(files, file);
}

Result<Path> resolve_in_scope(const Path& path) {
  const Path real = path.is_absolute() ? normalize_path(path) : Path();
  const auto holds = [&](const Path& folder) { return std::ranges::mismatch(folder, real).in1 == folder.end(); };
  const std::lock_guard held(scope_lock);
  if (files.contains(real) || std::ranges::any_of(folders, holds)) return real;
  return failure("forbidden path: " + path_text(path));
}

}  // namespace pelmarsh_lib
