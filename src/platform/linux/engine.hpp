#pragma once

#include <webkit2/webkit2.h>

#include "platform/linux/glib.hpp"

// How the web engine is set up on this machine, for the embedded page and remote pages alike. Event loop only.
namespace pelmarsh_lib {

/// Turns the engine's process sandbox on wherever the system allows it. To be called before the context has a view.
void apply_sandbox(WebKitWebContext* context);

/// The engine's defaults, with acceleration only where there is a GPU: on a software driver it is several times slower.
[[nodiscard]] Ref<WebKitSettings> engine_settings();

}  // namespace pelmarsh_lib
