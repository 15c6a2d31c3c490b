#include "platform/linux/content_type.hpp"

#include <map>

#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {

std::string content_type_of(const Path& path) {
  // The page does not load unless these are exact, so they are not left to the system's database.
  static const std::map<std::string, const char*> page_types{
      {".html", "text/html"},    {".js", "text/javascript"},    {".mjs", "text/javascript"}, {".css", "text/css"},
      {".svg", "image/svg+xml"}, {".wasm", "application/wasm"}, {".woff2", "font/woff2"},
  };
  if (const auto known = page_types.find(path.extension()); known != page_types.end()) return known->second;
  return OwnedText(g_content_type_guess(path.c_str(), nullptr, 0, nullptr)).get();
}

}  // namespace pelmarsh_lib
