#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace pelmarsh_lib {

/// What the engine leaves to its host: undo and redo in text fields, unless the page takes the key, and a paste that
/// can bring files.
void bind_editing_keys(GtkWindow* window, WebKitWebView* view);

}  // namespace pelmarsh_lib
