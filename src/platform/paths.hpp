#pragma once

#include <string>

#include "platform/result.hpp"

// Where a path really leads. Every guard that keeps a path inside a folder stands on these. Any thread.
namespace pelmarsh_lib {

/// The absolute path with every link, "." and ".." resolved. A dangling link is followed too, and names that do not
/// exist stay as written. Empty for a path that leads nowhere: an empty one, one with a NUL, a circle of links.
[[nodiscard]] Path normalize_path(const Path& path);

[[nodiscard]] bool same_folder(const Path& a, const Path& b);

/// True when `path` lies strictly inside `base`: a folder does not contain itself.
[[nodiscard]] bool folder_contains(const Path& path, const Path& base);

/// The path as valid UTF-8, for a message or a reply.
[[nodiscard]] std::string path_text(const Path& path);

}  // namespace pelmarsh_lib
