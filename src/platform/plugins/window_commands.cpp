/*
 * Turns the page's calls into work on windows and events. action and on_window build table rows
 * around small bodies: action adds the empty reply, and on_window also finds the window, so its
 * operations always get an existing one. Numbers from the page pass through pixels, which bounds
 * them before they become sizes or positions. Each row runs on the event loop.
 */
#include <algorithm>
#include <cmath>

#include "platform/events.hpp"
#include "platform/plugins/plugins.hpp"
#include "platform/windows.hpp"

namespace pelmarsh_lib {
namespace {

/// The window system holds a measure in 16 bits, and the scale factor multiplies it.
constexpr double max_extent = 8192;
constexpr double max_coordinate = 1'000'000;

// Clamping comes before rounding, so a huge number cannot overflow the int: a width of 1e300
// becomes 8192, and one of 0.2 becomes 1.
int pixels(const Call& call, const char* key, double low, double high) {
  return static_cast<int>(std::lround(std::clamp(call.args.at(key).get<double>(), low, high)));
}

Size size_of(const Call& call) {
  return {pixels(call, "width", 1, max_extent), pixels(call, "height", 1, max_extent)};
}

std::optional<Position> position_of(const Call& call) {
  // One coordinate without the other counts as none.
  if (!call.args.contains("x") || !call.args.contains("y")) return std::nullopt;
  return Position{pixels(call, "x", -max_coordinate, max_coordinate),
                  pixels(call, "y", -max_coordinate, max_coordinate)};
}

Result<Json> create(const Call& call) {
  // Left-out flags take the defaults given here: visible, and the rest off. A bad or repeated
  // label or a foreign address fails inside create_window, and that text is the reply.
  return as_reply(create_window({
      .label = call.text("label"),
      .url = call.text("url"),
      .title = call.text("title"),
      .size = size_of(call),
      .position = position_of(call),
      .visible = call.args.value("visible", true),
      .transparent = call.args.value("transparent", false),
      .always_on_top = call.args.value("alwaysOnTop", false),
      .skip_taskbar = call.args.value("skipTaskbar", false),
  }));
}

Result<Json> choose_theme(const Call& call) {
  const std::string& name = call.text("theme");
  // Any name other than "dark" or "light" selects the system theme, so this call does not fail on
  // an unknown one.
  set_theme(name == "dark" ? Theme::dark : name == "light" ? Theme::light : Theme::system);
  return Json(nullptr);
}

/// A row whose body cannot fail and has no value.
Command action(std::string_view name, std::vector<Argument> arguments, void (*act)(const Call&)) {
  // `act` is a plain function pointer, so a lambda passed here cannot capture anything. The reply
  // is null even when the body found nothing to do, as when request_close gets an unknown label.
  return {name, Thread::loop, std::move(arguments), nullptr, [act](const Call& call) -> Result<Json> {
            act(call);
            return Json(nullptr);
          }};
}

/// A row for something done to, or asked of, the window that `label` names.
template <typename Operation>
Command on_window(std::string_view name, Operation operation, std::vector<Argument> arguments = {}) {
  // Every such row needs the label, so it is added here and callers list only what comes after it.
  arguments.insert(arguments.begin(), {"label"});
  return {name, Thread::loop, std::move(arguments), nullptr, [operation](const Call& call) -> Result<Json> {
            // Looked up at each call, not when the table is built, because windows come and go.
            Window* window = find_window(call.text("label"));
            if (!window) return failure("no such window: " + call.text("label"));
            // The kind of operation is settled at compile time. A member that returns a bool, such
            // as is_visible, replies with it; another member, such as show, is just called; a free
            // function, such as pin, also gets the call to read its arguments. The bool test must
            // come first, since the second test holds for those members too and would lose their
            // answer.
            if constexpr (std::is_invocable_r_v<bool, Operation, Window&>) {
              return Json((window->*operation)());
            } else if constexpr (std::is_invocable_v<Operation, Window&>) {
              (window->*operation)();
            } else {
              operation(*window, call);
            }
            return Json(nullptr);
          }};
}

void pin(Window& window, const Call& call) {
  window.set_always_on_top(call.args.at("value").get<bool>());
}

void resize(Window& window, const Call& call) {
  // Takes the same bounds as a new window, from 1 to 8192 on each side.
  window.set_size(size_of(call));
}

/// A card window or the Focus pad could once maximise the main window through this.
Result<Json> toggle_own_maximize(const Call& call) {
  // The label has to match the calling window before any lookup, a check that on_window does not
  // make; hence a row of its own.
  if (call.text("label") != call.window) return failure("a window maximises only itself");
  Window* window = find_window(call.window);
  if (!window) return failure("no such window: " + call.window);
  window->toggle_maximize();
  return Json(nullptr);
}

void emit_to_all(const Call& call) {
  // The payload may be any JSON value; left out, it is sent as null.
  emit(call.text("event"), call.args.value("payload", Json()));
}

void emit_to_one(const Call& call) {
  emit_to(call.text("label"), call.text("event"), call.args.value("payload", Json()));
}

}  // namespace

CommandTable window_commands() {
  // The arguments marked false may be left out, and create reads them with contains or value. The
  // others it reads directly, so making one optional here needs a change there as well.
  const std::vector<Argument> options{
      {"label"},
      {"url"},
      {"title"},
      {"width", Type::number},
      {"height", Type::number},
      {"x", Type::number, false},
      {"y", Type::number, false},
      {"visible", Type::boolean, false},
      {"transparent", Type::boolean, false},
      {"alwaysOnTop", Type::boolean, false},
      {"skipTaskbar", Type::boolean, false},
  };
  return {
      action("plugin:event|emit", {{"event"}}, emit_to_all),
      action("plugin:event|emit_to", {{"label"}, {"event"}}, emit_to_one),
      {"plugin:window|create", Thread::loop, options, nullptr, create},
      {"plugin:window|list", Thread::loop, {}, nullptr, [](const Call&) { return Json(window_labels()); }},
      {"plugin:window|set_theme", Thread::loop, {{"theme"}}, nullptr, choose_theme},
      action("plugin:window|close", {{"label"}}, [](const Call& call) { request_close(call.text("label")); }),
      action("plugin:window|destroy", {{"label"}}, [](const Call& call) { destroy_window(call.text("label")); }),
      on_window("plugin:window|show", &Window::show),
      on_window("plugin:window|hide", &Window::hide),
      on_window("plugin:window|minimize", &Window::minimize),
      on_window("plugin:window|unminimize", &Window::unminimize),
      {"plugin:window|toggle_maximize", Thread::loop, {{"label"}}, nullptr, toggle_own_maximize},
      on_window("plugin:window|set_focus", &Window::focus),
      on_window("plugin:window|start_dragging", &Window::start_dragging),
      on_window("plugin:window|is_visible", &Window::is_visible),
      on_window("plugin:window|is_maximized", &Window::is_maximized),
      on_window("plugin:window|set_always_on_top", pin, {{"value", Type::boolean}}),
      on_window("plugin:window|set_size", resize, {{"width", Type::number}, {"height", Type::number}}),
  };
}

}  // namespace pelmarsh_lib
