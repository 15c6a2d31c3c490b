/*
 * Keeps the open windows in one table by label, creates and destroys them, and carries events to
 * their pages. A close takes two steps: request_close asks the page, and destroy_window runs
 * unless the page declines. Events are encoded before they are posted, and the table is read only
 * when the task runs on the loop. The table has no lock; the other functions touch it directly.
 */
#include "platform/windows.hpp"

#include <algorithm>
#include <map>

#include "platform/app.hpp"
#include "platform/events.hpp"
#include "platform/linux/app_window.hpp"
#include "platform/linux/bridge.hpp"
#include "platform/linux/page_view.hpp"
#include "platform/messages.hpp"
#include "platform/runtime.hpp"

namespace pelmarsh_lib {
namespace {

/// A page that has not answered by then is stuck, and must not keep its window open.
constexpr std::chrono::seconds close_answer_limit{5};

// Owns the windows: a pointer from find_app_window is good only until its entry is removed. The
// map is sorted, so window_labels gives the labels in order.
std::map<std::string, std::unique_ptr<AppWindow>> windows;

bool is_label(const std::string& text) {
  const auto fits = [](char letter) { return g_ascii_isalnum(letter) || letter == '-' || letter == '_'; };
  return !text.empty() && std::ranges::all_of(text, fits);
}

std::string encode_event(std::string name, const Json& payload) {
  return encode_json(Json::array({std::move(name), payload}));
}

}  // namespace

Result<void> create_window(const WindowOptions& options) {
  if (!is_label(options.label)) return failure("not a window label: " + options.label);
  if (windows.contains(options.label)) return failure("a window with this label already exists: " + options.label);
  auto address = page_address(options.url);
  if (!address) return failure("not an address of the application's page: " + options.url);
  windows.emplace(options.label, std::make_unique<AppWindow>(options, std::move(*address)));
  return {};
}

AppWindow* find_app_window(const std::string& label) {
  const auto window = windows.find(label);
  return window == windows.end() ? nullptr : window->second.get();
}

Window* find_window(const std::string& label) {
  return find_app_window(label);
}

std::vector<std::string> window_labels() {
  std::vector<std::string> labels;
  for (const auto& [label, window] : windows) labels.push_back(label);
  return labels;
}

void request_close(const std::string& label) {
  const AppWindow* window = find_app_window(label);
  if (!window) return;
  // The callback holds the label, not the window, which may be gone by the time the answer comes.
  // destroy_window then finds no entry and emits nothing.
  ask(window->view(), "shell:close-requested", nullptr, close_answer_limit, [label](bool declined) {
    if (!declined) destroy_window(label);
  });
}

void destroy_window(const std::string& label) {
  if (label == main_window_label) return quit_app();
  // The extracted window is destroyed before the event is emitted, and a second call for the same
  // label emits nothing.
  if (windows.extract(label)) emit("shell:window-destroyed", label);
}

void emit(std::string event, const Json& payload) {
  post_to_loop([text = encode_event(std::move(event), payload)] {
    for (const auto& [label, window] : windows) deliver(window->view(), text);
  });
}

void emit_to(std::string label, std::string event, const Json& payload) {
  post_to_loop([target = std::move(label), text = encode_event(std::move(event), payload)] {
    if (const AppWindow* window = find_app_window(target)) deliver(window->view(), text);
  });
}

}  // namespace pelmarsh_lib
