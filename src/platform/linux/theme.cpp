#include <gtk/gtk.h>

#include "platform/linux/glib.hpp"
#include "platform/windows.hpp"

// The engine takes `prefers-color-scheme` from GTK, and GTK 3 knows nothing of the desktop's dark style.
namespace pelmarsh_lib {
namespace {

constexpr const char* prefer_dark = "gtk-application-prefer-dark-theme";
constexpr const char* desktop_schema = "org.gnome.desktop.interface";

Theme chosen = Theme::system;

/// Null on a desktop that does not keep its colour scheme there.
Ref<GSettings> watch_desktop_scheme() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  const Owned<GSettingsSchema, g_settings_schema_unref> schema(
      source ? g_settings_schema_source_lookup(source, desktop_schema, TRUE) : nullptr);
  if (!schema || !g_settings_schema_has_key(schema.get(), "color-scheme")) return nullptr;
  Ref<GSettings> settings(g_settings_new(desktop_schema));
  connect_for_life(settings.get(), "changed::color-scheme", [](GSettings*, char*) { set_theme(chosen); });
  return settings;
}

bool desktop_prefers_dark() {
  static const Ref<GSettings> desktop = watch_desktop_scheme();
  return desktop && g_str_equal(OwnedText(g_settings_get_string(desktop.get(), "color-scheme")).get(), "prefer-dark");
}

}  // namespace

void set_theme(Theme theme) {
  chosen = theme;
  GtkSettings* gtk = gtk_settings_get_default();
  static const bool gtk_prefers_dark = [gtk] {
    gboolean dark = FALSE;
    g_object_get(gtk, prefer_dark, &dark, nullptr);
    return dark;
  }();
  const bool dark = theme == Theme::system ? desktop_prefers_dark() || gtk_prefers_dark : theme == Theme::dark;
  g_object_set(gtk, prefer_dark, gboolean{dark}, nullptr);
}

}  // namespace pelmarsh_lib
