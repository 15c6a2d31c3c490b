/*
 * Shows the program in the desktop's tray over D-Bus. show_tray keeps a single Tray, which exports
 * the item's object and announces it whenever a watcher appears on the bus. The tray then reads
 * the properties through get_property, reports a click through call_method, and fetches the menu
 * from the dbusmenu server, whose entries run the actions in the options. Later calls replace the
 * options and the menu but keep the exported object.
 */
#include "platform/tray.hpp"

#include <libdbusmenu-glib/dbusmenu-glib.h>

#include "platform/app.hpp"
#include "platform/linux/glib.hpp"
#include "platform/linux/icons.hpp"

// A StatusNotifierItem on the session bus, with its menu as a dbusmenu.
namespace pelmarsh_lib {
namespace {

constexpr const char* watcher_name = "org.kde.StatusNotifierWatcher";
constexpr const char* item_path = "/StatusNotifierItem";
// Both the menu server and the Menu property use this path, which is how the tray finds the menu.
constexpr const char* menu_path = "/MenuBar";
constexpr int max_icon_width = 128;

// GDBus checks incoming calls against this description, so a method or property that is not
// declared here never reaches the handlers.
constexpr const char* item_interface = R"xml(<node><interface name="org.kde.StatusNotifierItem">
  <property name="Category" type="s" access="read"/>
  <property name="Id" type="s" access="read"/>
  <property name="Title" type="s" access="read"/>
  <property name="Status" type="s" access="read"/>
  <property name="IconName" type="s" access="read"/>
  <property name="IconPixmap" type="a(iiay)" access="read"/>
  <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
  <property name="ItemIsMenu" type="b" access="read"/>
  <property name="Menu" type="o" access="read"/>
  <method name="Activate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
  <method name="SecondaryActivate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
  <method name="Scroll"><arg type="i" direction="in"/><arg type="s" direction="in"/></method>
</interface></node>)xml";

/// Each size as ARGB bytes, row by row.
GVariant* icon_pixmaps() {
  GVariantBuilder sizes;
  g_variant_builder_init(&sizes, G_VARIANT_TYPE("a(iiay)"));
  for (const auto& icon : load_icons()) {
    // Every icon gets four channels, even one without alpha, because the loop below steps four
    // bytes a pixel.
    const Ref<GdkPixbuf> rgba(gdk_pixbuf_add_alpha(icon.get(), FALSE, 0, 0, 0));
    const int width = gdk_pixbuf_get_width(rgba.get());
    const int height = gdk_pixbuf_get_height(rgba.get());
    if (width > max_icon_width) continue;
    std::vector<guint8> argb;
    for (int y = 0; y < height; ++y) {
      // Rows may be padded, so each start is worked out from the rowstride and not from the width.
      const guint8* pixel = gdk_pixbuf_read_pixels(rgba.get()) + y * gdk_pixbuf_get_rowstride(rgba.get());
      // Red 10, green 20, blue 30 and alpha 255 are stored as 255, 10, 20, 30.
      for (int x = 0; x < width; ++x, pixel += 4) argb.insert(argb.end(), {pixel[3], pixel[0], pixel[1], pixel[2]});
    }
    // The array copies the bytes, so argb may go at the end of this round; "@ay" then takes the
    // finished value as it is.
    g_variant_builder_add(&sizes, "(ii@ay)", width, height,
                          g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(), 1));
  }
  return g_variant_builder_end(&sizes);
}

// Runs each time the watcher's name gains an owner. Only our bus name is sent, and the tray looks
// for the item at the conventional item_path. The reply is not awaited.
void register_item(GDBusConnection* bus, const char*, const char*, gpointer) {
  g_dbus_connection_call(bus, watcher_name, "/StatusNotifierWatcher", watcher_name, "RegisterStatusNotifierItem",
                         g_variant_new("(s)", g_dbus_connection_get_unique_name(bus)), nullptr, G_DBUS_CALL_FLAGS_NONE,
                         -1, nullptr, nullptr, nullptr);
}

class Tray {
 public:
  Tray(Ref<GDBusConnection> bus, TrayOptions options) : bus_(std::move(bus)) {
    // The options and the menu must be there before the object is registered, since the handlers
    // read them.
    update(std::move(options));
    const Owned<GDBusNodeInfo, g_dbus_node_info_unref> node(g_dbus_node_info_new_for_xml(item_interface, nullptr));
    static constexpr GDBusInterfaceVTable handlers{call_method, get_property};
    object_ = g_dbus_connection_register_object(bus_.get(), item_path, node->interfaces[0], &handlers, this, nullptr,
                                                nullptr);
    // A tray may come later, or come back, and each time has to be told of us.
    watch_ = g_bus_watch_name_on_connection(bus_.get(), watcher_name, G_BUS_NAME_WATCHER_FLAGS_NONE, register_item,
                                            nullptr, nullptr, nullptr);
  }
  // The registration holds this object's address, so the object must stay where it is.
  Tray(const Tray&) = delete;
  Tray& operator=(const Tray&) = delete;
  ~Tray() {
    // Both are undone here, while the members that the handlers use still exist.
    g_bus_unwatch_name(watch_);
    g_dbus_connection_unregister_object(bus_.get(), object_);
  }

  void update(TrayOptions options) {
    options_ = std::move(options);
    const Ref<DbusmenuMenuitem> root(dbusmenu_menuitem_new());
    for (const TrayItem& item : options_.items) {
      const Ref<DbusmenuMenuitem> entry(dbusmenu_menuitem_new());
      dbusmenu_menuitem_property_set(entry.get(), DBUSMENU_MENUITEM_PROP_LABEL, item.text.c_str());
      connect_for_life(entry.get(), DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                       [action = item.action](DbusmenuMenuitem*, guint) { action(); });
      dbusmenu_menuitem_child_append(root.get(), entry.get());
    }
    dbusmenu_server_set_root(menu_.get(), root.get());
  }

 private:
  static void call_method(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant*,
                          GDBusMethodInvocation* invocation, gpointer tray) {
    if (g_str_equal(method, "Activate")) static_cast<Tray*>(tray)->options_.on_click();
    // Each call needs a reply. SecondaryActivate and Scroll get this empty one and do nothing
    // else.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  static GVariant* get_property(GDBusConnection*, const char*, const char*, const char*, const char* property, GError**,
                                gpointer tray) {
    const std::string_view name = property;
    const char* tooltip = static_cast<Tray*>(tray)->options_.tooltip.c_str();
    if (name == "Category") return g_variant_new_string("ApplicationStatus");
    if (name == "Id") return g_variant_new_string(running_context().identifier.c_str());
    if (name == "Title") return g_variant_new_string(tooltip);
    if (name == "Status") return g_variant_new_string("Active");
    if (name == "IconPixmap") return icon_pixmaps();
    // A null builder stands for an empty array, so the tooltip carries no picture.
    if (name == "ToolTip") return g_variant_new("(sa(iiay)ss)", "", nullptr, tooltip, "");
    if (name == "ItemIsMenu") return g_variant_new_boolean(FALSE);
    if (name == "Menu") return g_variant_new_object_path(menu_path);
    // Of the declared properties only IconName gets here, and its empty name leaves the tray to
    // use IconPixmap. A new property that is not a string needs a line of its own, or its type
    // would not match the declaration.
    return g_variant_new_string("");
  }

  Ref<GDBusConnection> bus_;
  // Created before the constructor's body runs, which update relies on to set the root.
  Ref<DbusmenuServer> menu_{dbusmenu_server_new(menu_path)};
  TrayOptions options_;
  guint object_ = 0;
  guint watch_ = 0;
};

}  // namespace

void show_tray(TrayOptions options) {
  static std::unique_ptr<Tray> tray;
  if (tray) return tray->update(std::move(options));
  // Without a session bus there is no tray and no error, and the next call tries again.
  Ref<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr));
  if (bus) tray = std::make_unique<Tray>(std::move(bus), std::move(options));
}

}  // namespace pelmarsh_lib
