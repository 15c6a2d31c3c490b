#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {

/// A view for a page that nobody vouches for. It has a context of its own that leaves nothing on disk, and can neither
/// open a window or a dialog, nor download, nor make a sound. `script` runs at the start of each top-level document, in
/// a world that the page cannot see.
///
/// Never evaluate a script in it: the engine treats that as the user's gesture, which opens the clipboard to the page.
/// Event loop only.
[[nodiscard]] Ref<WebKitWebView> make_remote_view(const std::string& script);

}  // namespace pelmarsh_lib
