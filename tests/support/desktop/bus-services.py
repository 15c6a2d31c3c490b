"""The bus side of a tray and of a file manager. Prints "ready", then a line for each call."""
from gi.repository import Gio, GLib

SERVICES = {
    "org.kde.StatusNotifierWatcher": ("/StatusNotifierWatcher", "RegisterStatusNotifierItem", ["s"]),
    "org.freedesktop.FileManager1": ("/org/freedesktop/FileManager1", "ShowItems", ["as", "s"]),
}


def called(_bus, _sender, _path, _interface, method, arguments, invocation):
    first = arguments.unpack()[0]
    print(method, *(first if isinstance(first, list) else [first]), flush=True)
    invocation.return_value(None)


bus = Gio.bus_get_sync(Gio.BusType.SESSION)
for name, (path, method, types) in SERVICES.items():
    args = "".join(f'<arg type="{each}"/>' for each in types)
    xml = f'<node><interface name="{name}"><method name="{method}">{args}</method></interface></node>'
    bus.register_object(path, Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0], called)
    request = GLib.Variant("(su)", (name, 0))
    bus.call_sync("org.freedesktop.DBus", "/", "org.freedesktop.DBus", "RequestName", request, None, 0, -1)
print("ready", flush=True)
GLib.MainLoop().run()
