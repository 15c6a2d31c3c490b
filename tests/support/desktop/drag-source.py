"""A small window that offers its arguments as a dragged list of addresses, as a file manager does."""
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gtk

window = Gtk.Window(role="drag-source", decorated=False, default_width=60, default_height=60)
window.set_keep_above(True)
window.move(0, 0)
window.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
window.drag_source_add_uri_targets()
window.connect("drag-data-get", lambda _window, _context, data, *_: data.set_uris(sys.argv[1:]))
window.connect("drag-end", Gtk.main_quit)
window.show()
Gtk.main()
