#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/result.hpp"

// The windows that show the embedded page, by label. They are undecorated; measures are logical pixels.
// Event loop only.
namespace pelmarsh_lib {

inline constexpr const char* main_window_label = "main";

struct Size {
  int width = 0;
  int height = 0;
};

struct Position {
  int x = 0;
  int y = 0;
};

struct WindowOptions {
  std::string label;
  /// Relative to the embedded page's origin.
  std::string url;
  std::string title;
  Size size;
  /// A window without one cannot be resized by the user.
  std::optional<Size> min_size;
  /// Brought back onto a screen when it lies off all of them. Without one the system places the window.
  std::optional<Position> position;
  bool visible = true;
  bool transparent = false;
  bool always_on_top = false;
  bool skip_taskbar = false;
};

struct TitleBarSettings {
  int height;
  int button_width;
};

class Window {
 public:
  virtual ~Window() = default;

  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void minimize() = 0;
  virtual void unminimize() = 0;
  /// Does nothing to a window that the user cannot resize.
  virtual void toggle_maximize() = 0;
  virtual void focus() = 0;
  virtual void set_always_on_top(bool on_top) = 0;
  virtual void set_size(Size size) = 0;
  /// Does nothing unless the main button is still held.
  virtual void start_dragging() = 0;
  /// Draws a drag strip and the three window buttons into every page that the window loads from now on.
  virtual void add_title_bar(const TitleBarSettings& settings) = 0;
  [[nodiscard]] virtual bool is_visible() const = 0;
  [[nodiscard]] virtual bool is_maximized() const = 0;
};

[[nodiscard]] Result<void> create_window(const WindowOptions& options);

/// Null when there is none. Not to be kept beyond the current task.
[[nodiscard]] Window* find_window(const std::string& label);

[[nodiscard]] std::vector<std::string> window_labels();

/// Asks the window's page, which may decline, and then destroys the window.
void request_close(const std::string& label);

/// The program cannot go on without its main window, so destroying that one quits.
void destroy_window(const std::string& label);

enum class Theme { system, light, dark };

/// One theme holds for all windows and dialogs.
void set_theme(Theme theme);

}  // namespace pelmarsh_lib
