#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/command.hpp"

// The shell's end of scripts/bridge.js: calls come in, events go out. Event loop only.
namespace pelmarsh_lib {

/// Sets who answers calls. Until then, none can arrive.
void route_calls_to(DeferredBody router);

/// Gives the bridge to every embedded page that the view loads. The page sees `facts` as members of the bridge object.
void install_bridge(WebKitWebView* view, const std::string& label, Json facts);

/// Runs an embedded script in the top frame of every embedded page, with `parameters` in scope under that name.
void add_page_script(WebKitWebView* view, const std::string& name, const Json& parameters = nullptr);

/// Answers a request of the page's scheme when it is a call, which is how bytes travel. False for any other request.
bool take_call_request(WebKitURISchemeRequest* request);

/// `event` is the JSON text of [name, payload].
void deliver(WebKitWebView* view, const std::string& event);

/// Sends an event and waits for its handlers: `done` learns whether one of them answered true. It is called exactly
/// once, with false when the page is gone or takes longer than `limit`.
void ask(WebKitWebView* view, const std::string& name, const Json& payload, std::chrono::milliseconds limit,
         std::function<void(bool)> done);

}  // namespace pelmarsh_lib
