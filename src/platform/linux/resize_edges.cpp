/*
 * Turns the rim of a window's content into resize handles. The motion handler finds the edge under
 * the pointer and swaps the cursor through EdgeCursor; the button handler finds it again and
 * starts the window manager's resize. Events that fall on an edge are kept from the content.
 */
#include "platform/linux/resize_edges.hpp"

#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {
namespace {

constexpr int edge_width = 5;
/// How far a corner reaches along its two edges.
constexpr int corner_length = 14;

struct Edge {
  GdkWindowEdge edge;
  const char* cursor;
};

/// By row and column; the middle is no edge.
constexpr Edge edges[3][3] = {
    {{GDK_WINDOW_EDGE_NORTH_WEST, "nw-resize"},
     {GDK_WINDOW_EDGE_NORTH, "n-resize"},
     {GDK_WINDOW_EDGE_NORTH_EAST, "ne-resize"}},
    {{GDK_WINDOW_EDGE_WEST, "w-resize"}, {}, {GDK_WINDOW_EDGE_EAST, "e-resize"}},
    {{GDK_WINDOW_EDGE_SOUTH_WEST, "sw-resize"},
     {GDK_WINDOW_EDGE_SOUTH, "s-resize"},
     {GDK_WINDOW_EDGE_SOUTH_EAST, "se-resize"}},
};

// Gives 0 for the near margin, 1 for the middle and 2 for the far margin. With an extent of 800
// and a margin of 5, 4.9 gives 0, 5 gives 1 and 795 gives 2.
int band(double at, int extent, int margin) {
  return at < margin ? 0 : at < extent - margin ? 1 : 2;
}

// The narrow margin decides whether the point is on an edge, and the longer one which edge. At
// (10, 2) the point is within 5 of the top and within 14 of both sides of the corner, so it is
// north-west; (10, 10) is content. A point on the rim is never in the middle cell.
const Edge* edge_at(GtkWindow* window, GtkWidget* content, double x, double y) {
  const int width = gtk_widget_get_allocated_width(content);
  const int height = gtk_widget_get_allocated_height(content);
  const bool inside = band(x, width, edge_width) == 1 && band(y, height, edge_width) == 1;
  if (inside || gtk_window_is_maximized(window)) return nullptr;
  return &edges[band(y, height, corner_length)][band(x, width, corner_length)];
}

/// Shows an edge's cursor in place of the page's, and gives that one back afterwards.
class EdgeCursor {
 public:
  void show(GdkWindow* surface, const Edge* edge) {
    GdkCursor* current = gdk_window_get_cursor(surface);
    // The page may have set another cursor since ours was shown; that one must then be kept, not
    // overwritten.
    const bool is_ours = ours_ && current == ours_.get();
    if (!edge) {
      if (is_ours) gdk_window_set_cursor(surface, pages_.get());
      return ours_.reset();
    }
    // Going from one edge to the next must not record our own cursor as the page's.
    if (!is_ours) pages_ = current ? retain(current) : nullptr;
    ours_.reset(gdk_cursor_new_from_name(gdk_window_get_display(surface), edge->cursor));
    gdk_window_set_cursor(surface, ours_.get());
  }

 private:
  Ref<GdkCursor> ours_;
  Ref<GdkCursor> pages_;
};

}  // namespace

void add_resize_edges(GtkWindow* window, GtkWidget* content) {
  const auto cursor = std::make_shared<EdgeCursor>();
  connect_for_life(content, "motion-notify-event", [=](GtkWidget*, GdkEventMotion* event) -> gboolean {
    // A drag that began in the page, such as a selection, keeps going across the rim.
    const bool dragging = event->state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK);
    const Edge* edge = dragging ? nullptr : edge_at(window, content, event->x, event->y);
    cursor->show(gtk_widget_get_window(content), edge);
    return edge != nullptr;
  });
  connect_for_life(content, "button-press-event", [=](GtkWidget*, GdkEventButton* event) -> gboolean {
    const Edge* edge = edge_at(window, content, event->x, event->y);
    if (!edge || event->button != GDK_BUTTON_PRIMARY) return FALSE;
    // The second press of a double click also arrives as a separate event type, which is swallowed
    // without starting another resize.
    if (event->type == GDK_BUTTON_PRESS) {
      gtk_window_begin_resize_drag(window, edge->edge, GDK_BUTTON_PRIMARY, static_cast<int>(event->x_root),
                                   static_cast<int>(event->y_root), event->time);
    }
    return TRUE;
  });
}

}  // namespace pelmarsh_lib
