#pragma once

#include <gtk/gtk.h>

namespace pelmarsh_lib {

/// An undecorated window has no frame to resize it by, so the outermost pixels of its content serve as one.
void add_resize_edges(GtkWindow* window, GtkWidget* content);

}  // namespace pelmarsh_lib
