#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <vector>

#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {

/// The application's icon in each of its sizes. One that cannot be read is left out.
[[nodiscard]] std::vector<Ref<GdkPixbuf>> load_icons();

}  // namespace pelmarsh_lib
