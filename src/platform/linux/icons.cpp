/*
 * Looks up each icon path of the running context in the embedded resources and decodes it, keeping
 * the listed order; the result may be shorter than the list, or empty.
 */
#include "platform/linux/icons.hpp"

#include "platform/app.hpp"
#include "platform/embedded.hpp"

namespace pelmarsh_lib {

std::vector<Ref<GdkPixbuf>> load_icons() {
  std::vector<Ref<GdkPixbuf>> icons;
  for (const std::string& path : running_context().icons) {
    const Ref<GInputStream> png(g_memory_input_stream_new_from_bytes(to_bytes(embedded_file(path).value_or("")).get()));
    if (GdkPixbuf* icon = gdk_pixbuf_new_from_stream(png.get(), nullptr, nullptr)) icons.emplace_back(icon);
  }
  return icons;
}

}  // namespace pelmarsh_lib
