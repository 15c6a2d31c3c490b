/*
 * Resolves paths name by name and compares them in that form. An empty result from normalize_path
 * means failure, and neither comparison accepts it.
 */
#include "platform/paths.hpp"

#include <algorithm>
#include <deque>

#include "platform/utf8.hpp"

namespace pelmarsh_lib {
namespace {

/// As many as the kernel follows.
constexpr int max_links = 40;

}  // namespace

Path normalize_path(const Path& path) {
  if (path.empty() || path.native().find('\0') != std::string::npos) return {};
  std::error_code error;
  const Path absolute = std::filesystem::absolute(path, error);
  if (error) return {};

  // `rest` holds the names still to walk, `resolved` the part already free of links, so ".." drops
  // a real folder. With /a/link pointing to /b/c, "/a/link/.." gives /b, not /a.
  std::deque<Path> rest(absolute.begin(), absolute.end());
  Path resolved;
  for (int links = 0; !rest.empty();) {
    const Path name = std::move(rest.front());
    rest.pop_front();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      resolved = resolved.parent_path();
      continue;
    }
    const Path target = std::filesystem::read_symlink(resolved / name, error);
    if (error) {
      resolved /= name;
      continue;
    }
    if (++links > max_links) return {};
    // An absolute target begins with "/", which replaces `resolved` when joined; a relative one
    // goes on from the link's folder.
    rest.insert(rest.begin(), target.begin(), target.end());
  }
  return resolved;
}

bool same_folder(const Path& a, const Path& b) {
  const Path normal = normalize_path(a);
  return !normal.empty() && normal == normalize_path(b);
}

bool folder_contains(const Path& path, const Path& base) {
  const Path inner = normalize_path(path);
  const Path outer = normalize_path(base);
  // Whole names are compared, so /data does not contain /database.
  const auto [outer_rest, inner_rest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return !outer.empty() && outer_rest == outer.end() && inner_rest != inner.end();
}

std::string path_text(const Path& path) {
  return lossy_utf8(path.native());
}

}  // namespace pelmarsh_lib
