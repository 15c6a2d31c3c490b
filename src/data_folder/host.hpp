#pragma once

#include <functional>

#include "platform/result.hpp"

namespace pelmarsh_lib::data_folder {

inline constexpr const char* folder_name = "Brindle";
/// The file whose presence says that a folder holds canvases.
inline constexpr const char* marker_name = "brindle.json";

/// What the data folder needs of the application around it.
struct Host {
  Result<Path> documents;
  Result<Path> app_local;
  /// Lets the page read everything below a folder, for the rest of the run. Called from any thread.
  std::function<void(const Path&)> allow_data_folder_in_scope;
  /// Never deleted as an old data folder, nor anything that holds it.
  Result<Path> home = failure("the home folder is not known");
};

[[nodiscard]] inline Result<Path> default_data_folder(const Host& host) {
  return host.documents.map([](const Path& documents) { return documents / folder_name; });
}

}  // namespace pelmarsh_lib::data_folder
