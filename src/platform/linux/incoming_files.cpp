/*
 * Brings files from drags and the clipboard to the page, each as a name and an address to load it
 * from. Dragged files are noted when the drag's data arrives and delivered at the drop, while
 * pasted ones are put to the page as a question. Drags with nothing local, and pastes that the
 * page does not take, are left to the engine.
 */
#include "platform/linux/incoming_files.hpp"

#include "platform/file_scope.hpp"
#include "platform/linux/asset_server.hpp"
#include "platform/linux/bridge.hpp"
#include "platform/linux/glib.hpp"
#include "platform/messages.hpp"
#include "platform/paths.hpp"

namespace pelmarsh_lib {
namespace {

constexpr std::chrono::seconds paste_answer_limit{60};

struct LocalFiles {
  /// Regular files only.
  std::vector<Path> files;
  /// Also true for folders, which the page can do nothing with.
  bool any_local = false;
};

// An address that is not a local file's is skipped. A folder, a text file and a web link together
// give one entry in `files`, and `any_local` is true.
LocalFiles local_files(const OwnedTexts& uris) {
  LocalFiles found;
  for (char** uri = uris.get(); uri && *uri; ++uri) {
    const OwnedText path(g_filename_from_uri(*uri, nullptr, nullptr));
    if (!path) continue;
    found.any_local = true;
    if (g_file_test(path.get(), G_FILE_TEST_IS_REGULAR)) found.files.emplace_back(path.get());
  }
  return found;
}

/// Lets the page read the files, and says where.
Json offer(const std::vector<Path>& files) {
  Json offered = Json::array();
  for (const Path& file : files) {
    allow_file_in_scope(file);
    // Slashes are escaped too, so the whole path is one segment: "/tmp/a b" becomes
    // "%2Ftmp%2Fa%20b".
    const OwnedText escaped(g_uri_escape_string(file.c_str(), nullptr, FALSE));
    offered.push_back({{"name", path_text(file.filename())}, {"url", asset_base() + escaped.get()}});
  }
  return offered;
}

Json offer_picture(GtkClipboard* clipboard) {
  const Ref<GdkPixbuf> picture(gtk_clipboard_wait_for_image(clipboard));
  char* bytes = nullptr;
  gsize size = 0;
  if (!picture || !gdk_pixbuf_save_to_buffer(picture.get(), &bytes, &size, "png", nullptr, nullptr))
    return Json::array();
  const OwnedText png(bytes);
  const OwnedText encoded(g_base64_encode(reinterpret_cast<const guchar*>(png.get()), size));
  return Json::array({{{"name", "image.png"}, {"url", std::string("data:image/png;base64,") + encoded.get()}}});
}

bool clipboard_is_ours() {
  GdkWindow* owner = gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD);
  // A foreign window belongs to another program. No known owner counts as not ours.
  return owner && gdk_window_get_window_type(owner) != GDK_WINDOW_FOREIGN;
}

Json offer_clipboard(GtkClipboard* clipboard) {
  if (clipboard_is_ours()) return Json::array();
  if (gtk_clipboard_wait_is_uris_available(clipboard)) {
    const LocalFiles found = local_files(OwnedTexts(gtk_clipboard_wait_for_uris(clipboard)));
    // Folders or links alone fall through to the text and picture checks.
    if (!found.files.empty()) return offer(found.files);
  }
  // Office programs put a picture of copied text beside the text.
  if (gtk_clipboard_wait_is_text_available(clipboard)) return Json::array();
  return gtk_clipboard_wait_is_image_available(clipboard) ? offer_picture(clipboard) : Json::array();
}

}  // namespace

void accept_dropped_files(WebKitWebView* view) {
  struct Drag {
    Ref<GdkDragContext> context;
    LocalFiles found;
  };
  // The engine asks for the addresses when a drag enters the view, so they are known by the time of the drop.
  const auto drag = std::make_shared<Drag>();
  connect_for_life(view, "drag-data-received",
                   [drag](GtkWidget*, GdkDragContext* context, int, int, GtkSelectionData* data, guint, guint) {
                     const OwnedTexts uris(gtk_selection_data_get_uris(data));
                     // Drags that began in this program are not recorded. Holding the context
                     // keeps its address from being reused, which the comparison at the drop
                     // relies on.
                     if (uris && !gtk_drag_get_source_widget(context)) *drag = {retain(context), local_files(uris)};
                   });
  connect_for_life(view, "drag-drop",
                   [drag, view](GtkWidget*, GdkDragContext* context, int x, int y, guint time) -> gboolean {
                     const Drag dropped = std::exchange(*drag, {});
                     // FALSE leaves the drop to the engine. Folders alone are still claimed here,
                     // with an empty `files`.
                     if (dropped.context.get() != context || !dropped.found.any_local) return FALSE;
                     const Json drop{{"x", x}, {"y", y}, {"files", offer(dropped.found.files)}};
                     deliver(view, encode_json(Json::array({"shell:files-dropped", drop})));
                     // The drop is reported as a success, and the source is told not to delete
                     // what was dragged.
                     gtk_drag_finish(context, TRUE, FALSE, time);
                     return TRUE;
                   });
}

void paste_into(WebKitWebView* view) {
  // Reading the clipboard runs the event loop, and the window may be closed meanwhile.
  const std::shared_ptr<WebKitWebView> kept = retain(view);
  // The engine's own paste runs unless the page took the files. Holding `kept` keeps the view
  // valid until the answer.
  const auto paste_unless = [kept](bool taken) {
    if (!taken) webkit_web_view_execute_editing_command(kept.get(), WEBKIT_EDITING_COMMAND_PASTE);
  };
  const Json files = offer_clipboard(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (files.empty()) return paste_unless(false);
  ask(view, "shell:files-pasted", {{"files", files}}, paste_answer_limit, paste_unless);
}

}  // namespace pelmarsh_lib
