#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <vector>

#include "platform/linux/glib.hpp"
#include "platform/windows.hpp"

namespace pelmarsh_lib {

/// A GTK window filled by one view of the embedded page. Event loop only.
class AppWindow final : public Window {
 public:
  AppWindow(const WindowOptions& options, std::string address);

  void show() override;
  void hide() override;
  void minimize() override;
  void unminimize() override;
  void toggle_maximize() override;
  void focus() override;
  void set_always_on_top(bool on_top) override;
  void set_size(Size size) override;
  void start_dragging() override;
  void add_title_bar(const TitleBarSettings& settings) override;
  [[nodiscard]] bool is_visible() const override;
  [[nodiscard]] bool is_maximized() const override;

  [[nodiscard]] GtkWindow* native() const { return GTK_WINDOW(widget_.get()); }
  [[nodiscard]] WebKitWebView* view() const { return view_.get(); }

 private:
  void make_transparent();
  void watch();
  void report_move();

  std::string label_;
  Owned<GtkWidget, gtk_widget_destroy> widget_;
  Ref<WebKitWebView> view_;
  /// Where the window was last seen; nothing until it has been on the screen.
  std::optional<Position> position_;
  /// The last press of the main button, from which a drag starts.
  Owned<GdkEvent, gdk_event_free> press_;
  std::vector<Signal> signals_;
};

/// Null when there is none.
[[nodiscard]] AppWindow* find_app_window(const std::string& label);

}  // namespace pelmarsh_lib
