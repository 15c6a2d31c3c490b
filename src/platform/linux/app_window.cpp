#include "platform/linux/app_window.hpp"

#include <gdk/gdkx.h>

#include <algorithm>

#include "platform/events.hpp"
#include "platform/linux/bridge.hpp"
#include "platform/linux/editing_keys.hpp"
#include "platform/linux/incoming_files.hpp"
#include "platform/linux/page_view.hpp"
#include "platform/linux/resize_edges.hpp"
#include "platform/runtime.hpp"

namespace pelmarsh_lib {
namespace {

/// A window that shows less than this of itself, either way, cannot be grabbed and counts as off the screen.
constexpr int min_visible = 48;

Position on_a_screen(Position position, Size size) {
  GdkDisplay* display = gdk_display_get_default();
  const GdkRectangle window{position.x, position.y, size.width, size.height};
  GdkRectangle area;
  for (int index = 0; index < gdk_display_get_n_monitors(display); ++index) {
    gdk_monitor_get_workarea(gdk_display_get_monitor(display, index), &area);
    GdkRectangle shown;
    const bool overlaps = gdk_rectangle_intersect(&window, &area, &shown);
    if (overlaps && shown.width >= min_visible && shown.height >= min_visible) return position;
  }
  GdkMonitor* nearest = gdk_display_get_monitor_at_point(display, position.x, position.y);
  if (!nearest) return position;
  gdk_monitor_get_workarea(nearest, &area);
  return {std::max(area.x, std::min(position.x, area.x + area.width - size.width)),
          std::max(area.y, std::min(position.y, area.y + area.height - size.height))};
}

/// The share of its screen that a window too large for it takes when it is restored from maximised.
constexpr int restored_percent = 90;

/// A window manager takes an undecorated window that fills its screen for a full-screen one, and keeps it above every
/// other window, the program's small ones too. A window as large as the screen is therefore opened maximised, and
/// restored to a size that leaves some of the screen free. True when that is the case.
bool fit_to_screen(Size& size, const Size& min_size) {
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return false;
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  if (size.width < area.width && size.height < area.height) return false;
  size = {std::max(min_size.width, std::min(size.width, area.width * restored_percent / 100)),
          std::max(min_size.height, std::min(size.height, area.height * restored_percent / 100))};
  return true;
}

/// Until its page has painted a view is white, which flashes on a dark desktop.
void take_desktop_ground(WebKitWebView* view) {
  GdkRGBA ground;
  if (gtk_style_context_lookup_color(gtk_widget_get_style_context(GTK_WIDGET(view)), "theme_bg_color", &ground)) {
    webkit_web_view_set_background_color(view, &ground);
  }
}

}  // namespace

AppWindow::AppWindow(const WindowOptions& options, std::string address)
    : label_(options.label), widget_(gtk_window_new(GTK_WINDOW_TOPLEVEL)), view_(make_page_view(options.label)) {
  gtk_window_set_title(native(), options.title.c_str());
  gtk_window_set_role(native(), label_.c_str());
  gtk_window_set_decorated(native(), FALSE);
  gtk_window_set_skip_taskbar_hint(native(), options.skip_taskbar);
  gtk_window_set_skip_pager_hint(native(), options.skip_taskbar);
  gtk_window_set_keep_above(native(), options.always_on_top);
  gtk_window_set_resizable(native(), options.min_size.has_value());
  if (options.min_size) {
    gtk_widget_set_size_request(widget_.get(), options.min_size->width, options.min_size->height);
    Size size = options.size;
    if (fit_to_screen(size, *options.min_size)) gtk_window_maximize(native());
    gtk_window_set_default_size(native(), size.width, size.height);
    add_resize_edges(native(), GTK_WIDGET(view()));
  } else {
    set_size(options.size);
  }
  if (options.position) {
    const Position position = on_a_screen(*options.position, options.size);
    gtk_window_move(native(), position.x, position.y);
  }
  take_desktop_ground(view());
  if (options.transparent) make_transparent();
  accept_dropped_files(view());
  bind_editing_keys(native(), view());
  watch();
  gtk_container_add(GTK_CONTAINER(native()), GTK_WIDGET(view()));
  gtk_widget_show(GTK_WIDGET(view()));
  gtk_widget_grab_focus(GTK_WIDGET(view()));
  // Later, so that whoever made the window can still add scripts to its first page.
  post_to_loop([label = label_, url = std::move(address)] {
    if (const AppWindow* window = find_app_window(label)) webkit_web_view_load_uri(window->view(), url.c_str());
  });
  if (options.visible) show();
}

void AppWindow::make_transparent() {
  GdkScreen* screen = gtk_window_get_screen(native());
  GdkVisual* visual = gdk_screen_get_rgba_visual(screen);
  if (!visual || !gdk_screen_is_composited(screen)) return add_page_script(view(), "no-compositor.js");
  gtk_widget_set_visual(widget_.get(), visual);
  gtk_widget_set_app_paintable(widget_.get(), TRUE);
  const GdkRGBA clear{};
  webkit_web_view_set_background_color(view(), &clear);
}

void AppWindow::watch() {
  signals_.push_back(connect(view(), "button-press-event", [this](GtkWidget*, GdkEvent* event) -> gboolean {
    if (event->button.button == GDK_BUTTON_PRIMARY) press_.reset(gdk_event_copy(event));
    return FALSE;
  }));
  signals_.push_back(connect(native(), "delete-event", [this](GtkWidget*, GdkEvent*) -> gboolean {
    request_close(label_);
    return TRUE;
  }));
  signals_.push_back(connect(native(), "map-event", [this](GtkWidget*, GdkEvent*) -> gboolean {
    if (position_) return FALSE;
    Position& first = position_.emplace();
    gtk_window_get_position(native(), &first.x, &first.y);
    return FALSE;
  }));
  signals_.push_back(connect(native(), "configure-event", [this](GtkWidget*, GdkEvent*) -> gboolean {
    report_move();
    return FALSE;
  }));
  signals_.push_back(connect(native(), "notify::is-maximized", [this](GObject*, GParamSpec*) {
    emit_to(label_, "shell:window-maximized", is_maximized());
  }));
}

void AppWindow::report_move() {
  if (!position_ || !is_visible()) return;
  Position now;
  gtk_window_get_position(native(), &now.x, &now.y);
  if (now.x == position_->x && now.y == position_->y) return;
  position_ = now;
  emit_to(label_, "shell:window-moved", {{"x", now.x}, {"y", now.y}});
}

void AppWindow::show() {
  if (is_visible()) return;
  // A window manager forgets where a hidden window was.
  if (position_) {
    Size size;
    gtk_window_get_size(native(), &size.width, &size.height);
    const Position position = on_a_screen(*position_, size);
    gtk_window_move(native(), position.x, position.y);
  }
  gtk_widget_show(widget_.get());
}

void AppWindow::hide() {
  gtk_widget_hide(widget_.get());
}

void AppWindow::minimize() {
  gtk_window_iconify(native());
}

void AppWindow::unminimize() {
  gtk_window_deiconify(native());
}

void AppWindow::toggle_maximize() {
  if (!gtk_window_get_resizable(native())) return;
  (is_maximized() ? gtk_window_unmaximize : gtk_window_maximize)(native());
}

void AppWindow::focus() {
  if (!is_visible()) return;
  // A window manager refuses the focus to a request that is older than the user's last input.
  GdkWindow* window = gtk_widget_get_window(widget_.get());
  gtk_window_present_with_time(native(),
                               GDK_IS_X11_WINDOW(window) ? gdk_x11_get_server_time(window) : GDK_CURRENT_TIME);
}

void AppWindow::set_always_on_top(bool on_top) {
  gtk_window_set_keep_above(native(), on_top);
}

void AppWindow::set_size(Size size) {
  gtk_widget_set_size_request(widget_.get(), size.width, size.height);
  gtk_window_resize(native(), size.width, size.height);
}

void AppWindow::start_dragging() {
  GdkWindow* window = gtk_widget_get_window(widget_.get());
  if (!window) return;
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(window)));
  GdkModifierType buttons{};
  gdk_window_get_device_position(window, pointer, nullptr, nullptr, &buttons);
  if (!(buttons & GDK_BUTTON1_MASK) || !press_) return;
  const auto press = std::move(press_);
  gtk_window_begin_move_drag(native(), GDK_BUTTON_PRIMARY, static_cast<int>(press->button.x_root),
                             static_cast<int>(press->button.y_root), press->button.time);
  // The window manager takes the real release, and the page would go on believing that the button is held.
  press->type = GDK_BUTTON_RELEASE;
  gtk_widget_event(GTK_WIDGET(view()), press.get());
}

void AppWindow::add_title_bar(const TitleBarSettings& settings) {
  add_page_script(view(), "title-bar.js", {{"height", settings.height}, {"buttonWidth", settings.button_width}});
}

bool AppWindow::is_visible() const {
  return gtk_widget_get_visible(widget_.get());
}

bool AppWindow::is_maximized() const {
  return gtk_window_is_maximized(native());
}

}  // namespace pelmarsh_lib
