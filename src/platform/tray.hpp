#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pelmarsh_lib {

struct TrayItem {
  std::string text;
  std::function<void()> action;
};

struct TrayOptions {
  std::string tooltip;
  std::vector<TrayItem> items;
  std::function<void()> on_click;
};

/// Shows the application's icon, in place of any earlier one, for as long as the desktop has a tray. Event loop only.
void show_tray(TrayOptions options);

}  // namespace pelmarsh_lib
