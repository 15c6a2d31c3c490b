#include "platform/known_folders.hpp"

#include <glib.h>

#include "platform/paths.hpp"

namespace pelmarsh_lib {
namespace {

Result<Path> absolute_folder(const char* folder) {
  if (!folder || !g_path_is_absolute(folder)) return failure("unknown path");
  return Path(folder);
}

}  // namespace

Result<Path> home_folder() {
  return absolute_folder(g_get_home_dir());
}

Result<Path> documents_folder() {
  const auto home = home_folder();
  auto named = absolute_folder(g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS));
  // Naming the home folder is how user-dirs.dirs says that there is no such folder.
  if (named && !(home && same_folder(*named, *home))) return named;
  return home.map([](const Path& folder) { return folder / "Documents"; });
}

Result<Path> local_data_folder() {
  return absolute_folder(g_get_user_data_dir());
}

Result<Path> config_folder() {
  return absolute_folder(g_get_user_config_dir());
}

}  // namespace pelmarsh_lib
