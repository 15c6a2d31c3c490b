/*
 * Looks files up in a resource bundle that is part of the program itself. The bundle is opened on
 * first use, straight from the program's memory, and kept until the process ends; what callers get
 * are copies.
 */
#include "platform/embedded.hpp"

#include "platform/linux/glib.hpp"

// The two ends of the resource bundle; tools/embed.cmake links it in.
extern "C" const char brindle_resources_begin[];
extern "C" const char brindle_resources_end[];

namespace pelmarsh_lib {
namespace {

GResource* resources() {
  static GResource* const bundle = [] {
    const OwnedBytes bytes(
        g_bytes_new_static(brindle_resources_begin, brindle_resources_end - brindle_resources_begin));
    return g_resource_new_from_data(bytes.get(), nullptr);
  }();
  return bundle;
}

}  // namespace

std::optional<std::string> embedded_file(const std::string& path) {
  const OwnedBytes bytes(g_resource_lookup_data(resources(), path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
  if (!bytes) return std::nullopt;
  return from_bytes(bytes.get());
}

std::vector<std::string> embedded_folder(const std::string& folder) {
  const OwnedTexts names(
      g_resource_enumerate_children(resources(), folder.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
  std::vector<std::string> paths;
  // Names come without their folder, so `folder` has to end in a slash: "/a/" and "x.js" give
  // "/a/x.js". An unknown folder gives an empty list.
  for (char** name = names.get(); name && *name; ++name) paths.push_back(folder + *name);
  return paths;
}

}  // namespace pelmarsh_lib
