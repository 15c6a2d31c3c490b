#include "lib/setup.hpp"

#include "platform/windows.hpp"

namespace pelmarsh_lib {
namespace {

constexpr TitleBarSettings title_bar{.height = 40, .button_width = 46};

}  // namespace

Result<void> setup([[maybe_unused]] AppState& state) {
  Window* main_window = find_window(main_window_label);
  if (!main_window) return failure("the main window exists");
  main_window->add_title_bar(title_bar);
  return {};
}

}  // namespace pelmarsh_lib
