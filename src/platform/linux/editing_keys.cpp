#include "platform/linux/editing_keys.hpp"

#include <algorithm>

#include "platform/linux/glib.hpp"
#include "platform/linux/incoming_files.hpp"

namespace pelmarsh_lib {
namespace {

constexpr guint control = GDK_CONTROL_MASK;
constexpr guint shift = GDK_SHIFT_MASK;

/// A letter of another alphabet counts as the Latin letter that the same key has in another of the user's layouts.
bool means(const GdkEventKey* event, guint key) {
  if (gdk_keyval_to_lower(event->keyval) == key) return true;
  if (gdk_keyval_to_unicode(event->keyval) < 0x80) return false;
  guint* keys = nullptr;
  int count = 0;
  gdk_keymap_get_entries_for_keycode(gdk_keymap_get_for_display(gdk_display_get_default()), event->hardware_keycode,
                                     nullptr, &keys, &count);
  const Owned<guint, g_free> owned(keys);
  return std::count(keys, keys + count, key) > 0;
}

bool is_chord(const GdkEventKey* event, guint modifiers, guint key) {
  return (event->state & gtk_accelerator_get_default_mod_mask()) == modifiers && means(event, key);
}

}  // namespace

void bind_editing_keys(GtkWindow* window, WebKitWebView* view) {
  connect_for_life(window, "key-press-event", [view](GtkWidget*, GdkEventKey* event) -> gboolean {
    if (!is_chord(event, control, GDK_KEY_v) && !is_chord(event, shift, GDK_KEY_Insert)) return FALSE;
    paste_into(view);
    return TRUE;
  });
  // After the default handler, which lets through only the keys that the page has seen and left.
  const auto undo_or_redo = [view](GtkWidget*, GdkEventKey* event) -> gboolean {
    const bool undo = is_chord(event, control, GDK_KEY_z);
    if (!undo && !is_chord(event, control | shift, GDK_KEY_z) && !is_chord(event, control, GDK_KEY_y)) return FALSE;
    webkit_web_view_execute_editing_command(view, undo ? WEBKIT_EDITING_COMMAND_UNDO : WEBKIT_EDITING_COMMAND_REDO);
    return TRUE;
  };
  connect_for_life(window, "key-press-event", undo_or_redo, G_CONNECT_AFTER);
}

}  // namespace pelmarsh_lib
