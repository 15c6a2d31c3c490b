/*
 * Lets a page open an address and set up the tray icon. Clicks on the icon or its items come back
 * as events to the window that made the call.
 */
#include "platform/desktop.hpp"
#include "platform/events.hpp"
#include "platform/plugins/plugins.hpp"
#include "platform/tray.hpp"

namespace pelmarsh_lib {
namespace {

Result<Json> open_address(const Call& call) {
  return as_reply(open_url(call.text("url")));
}

Result<Json> create_tray(const Call& call) {
  TrayOptions options{.tooltip = call.text("tooltip")};
  // The callbacks keep a copy of the window's name, which emit_to looks up at each click. After
  // that window is gone, a click reaches nobody.
  options.on_click = [window = call.window] { emit_to(window, "shell:tray-clicked", nullptr); };
  for (const Json& item : call.args.at("items")) {
    const auto chosen = [window = call.window, id = item.at("id").get<std::string>()] {
      emit_to(window, "shell:tray-item", id);
    };
    options.items.push_back({item.at("text").get<std::string>(), chosen});
  }
  show_tray(std::move(options));
  return Json(nullptr);
}

}  // namespace

CommandTable desktop_commands() {
  return {
      {"plugin:opener|open_url", Thread::loop, {{"url"}}, nullptr, open_address},
      {"plugin:tray|create", Thread::loop, {{"tooltip"}, {"items", Type::list}}, nullptr, create_tray},
  };
}

}  // namespace pelmarsh_lib
