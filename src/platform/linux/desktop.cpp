/*
 * Hands addresses, files and folders to the user's desktop. Opening a path turns it into a file
 * address and then goes the same way as a web address, through the default application. Revealing
 * asks the file manager over the session bus and falls back on opening the folder around the item.
 * The folder picker reports later, from the event loop, once the user has answered.
 */
#include "platform/desktop.hpp"

#include <gtk/gtk.h>

#include "platform/files.hpp"
#include "platform/linux/app_window.hpp"
#include "platform/linux/end_signals.hpp"
#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {
namespace {

/// Long enough for the bus to start a file manager.
constexpr int file_manager_limit_ms = 10'000;

Result<std::string> address_of(const Path& path) {
  // An address can be made for a path that does not exist, so absence is reported here, before
  // anything is launched.
  if (is_absent(path)) return failure(std::generic_category().message(ENOENT));
  return OwnedText(g_file_get_uri(Ref<GFile>(g_file_new_for_path(path.c_str())).get())).get();
}

}  // namespace

Result<void> open_url(const std::string& url) {
  const Ref<GdkAppLaunchContext> launch(gdk_display_get_app_launch_context(gdk_display_get_default()));
  const EndSignalsUnblocked unblocked;
  Error error;
  if (g_app_info_launch_default_for_uri(url.c_str(), G_APP_LAUNCH_CONTEXT(launch.get()), error.out())) return {};
  return error.failure();
}

Result<void> open_path(const Path& path) {
  return address_of(path).and_then(open_url);
}

// Calls `done` once on each path: at once when the item is absent or there is no session bus,
// otherwise when the file manager has replied or the limit has passed.
void reveal_path(const Path& path, Done<void> done) {
  const auto address = address_of(path);
  if (!address) return done(failure(address.error()));
  const Ref<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (!bus) return done(open_path(path.parent_path()));
  const char* item = address->c_str();
  g_dbus_connection_call(
      bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
      "ShowItems", g_variant_new("(@ass)", g_variant_new_strv(&item, 1), ""), nullptr, G_DBUS_CALL_FLAGS_NONE,
      file_manager_limit_ms, nullptr, on_ready, ready([path, done](GObject* source, GAsyncResult* result) {
        const Owned<GVariant, g_variant_unref> shown(
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr));
        done(shown ? Result<void>() : open_path(path.parent_path()));
      }));
}

void pick_folder(const FolderPicker& picker, std::function<void(std::optional<Path>)> done) {
  const AppWindow* parent = find_app_window(picker.parent);
  const std::shared_ptr<GtkFileChooserNative> dialog =
      Ref<GtkFileChooserNative>(gtk_file_chooser_native_new(picker.title.c_str(), parent ? parent->native() : nullptr,
                                                            GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Select", nullptr));
  if (picker.start_in) gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog.get()), picker.start_in->c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog.get()), TRUE);
  // Nothing else owns a native dialog, so its own handler does, until it has answered.
  connect_for_life(dialog.get(), "response", [kept = dialog, done](GtkFileChooser* chooser, int response) mutable {
    const OwnedText folder(response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(chooser) : nullptr);
    // The handler holds the dialog that owns it. Moving that reference into the posted task breaks
    // the cycle, and it is dropped with the task, outside the dialog's own signal.
    post_to_loop([last = std::move(kept), done, path = folder ? std::optional<Path>(folder.get()) : std::nullopt] {
      done(path);
    });
  });
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog.get()));
}

}  // namespace pelmarsh_lib
