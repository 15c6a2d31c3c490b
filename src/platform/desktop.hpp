#pragma once

#include <optional>
#include <string>

#include "platform/runtime.hpp"

// What the user's desktop does for us. Event loop only, and that is where the callbacks run.
namespace pelmarsh_lib {

/// Hands the address to its default application, and does not wait for that.
[[nodiscard]] Result<void> open_url(const std::string& url);

[[nodiscard]] Result<void> open_path(const Path& path);

/// Shows the item selected in the file manager, or else opens the folder that holds it.
void reveal_path(const Path& path, Done<void> done);

struct FolderPicker {
  std::string title;
  /// The label of the window that the picker belongs to.
  std::string parent;
  std::optional<Path> start_in;
};

/// Gives nothing when the picker is closed without a folder.
void pick_folder(const FolderPicker& picker, std::function<void(std::optional<Path>)> done);

}  // namespace pelmarsh_lib
