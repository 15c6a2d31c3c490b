/*
 * Carries calls from the page to the shell and events the other way. A call comes in as a script
 * message or as a request of the page's scheme; both are decoded with the same key, marked with
 * their window's label and passed to `take_call`, which parks a responder until the router
 * replies. Events are delivered by running script in the page, and `ask` also collects the result.
 * The shared state has no lock, because it is touched on the event loop alone.
 */
#include "platform/linux/bridge.hpp"

#include <fmt/core.h>

#include <array>

#include "platform/embedded.hpp"
#include "platform/linux/glib.hpp"
#include "platform/linux/page_scheme.hpp"
#include "platform/linux/request_body.hpp"
#include "platform/messages.hpp"
#include "platform/runtime.hpp"

namespace pelmarsh_lib {
namespace {

// `install_bridge` stores the label on the view under this name, and `read_call` finds it there,
// since a scheme request leads only to its view.
constexpr const char* label_slot = "brindle-window-label";

struct Answer {
  std::string content;
  bool is_bytes;
};

using Responder = std::function<void(Answer)>;

DeferredBody route;

/// A responder holds objects of the engine, which no other thread may touch, so a `Reply` holds only its number.
std::map<std::uint64_t, Responder> unanswered;
// Numbers are not reused, so a late reply cannot reach the responder of a newer call.
std::uint64_t calls_taken = 0;

const std::string& invoke_key() {
  static const std::string key = make_secret();
  return key;
}

Answer to_answer(const Result<Json>& result) {
  if (result && result->is_binary()) return {{result->get_binary().begin(), result->get_binary().end()}, true};
  return {encode_reply(result), false};
}

void take_call(Result<Call> call, Responder responder) {
  if (!call) return responder(to_answer(failure(call.error())));
  const auto number = calls_taken++;
  // Parked before the call is routed, so that even an immediate reply finds it.
  unanswered[number] = std::move(responder);
  route(std::move(*call), [number](const Result<Json>& result) {
    // Converted before the hop to the loop, as `result` is a reference that may be gone by then.
    post_to_loop([number, answer = to_answer(result)]() mutable {
      // Extracting removes the entry, so a second reply to the same call finds nothing and is
      // dropped.
      if (auto waiting = unanswered.extract(number)) waiting.mapped()(std::move(answer));
    });
  });
}

void take_message(const std::string& label, JSCValue* message, WebKitScriptMessageReply* reply) {
  const OwnedText text(jsc_value_is_string(message) ? jsc_value_to_string(message) : nullptr);
  auto call = decode_call(text ? text.get() : "", invoke_key());
  // The label comes from the shell's own handler, and replaces whatever window the message may
  // have named.
  if (call) call->window = label;
  const std::shared_ptr<WebKitScriptMessageReply> kept(webkit_script_message_reply_ref(reply),
                                                       webkit_script_message_reply_unref);
  // The reply comes after this handler has returned, and its value must be made in the message's
  // own context.
  const std::shared_ptr<JSCContext> context = retain(jsc_value_get_context(message));
  take_call(std::move(call), [kept, context](Answer answer) {
    if (answer.is_bytes) answer = to_answer(failure("this command answers with bytes"));
    const Ref<JSCValue> value(jsc_value_new_string(context.get(), answer.content.c_str()));
    webkit_script_message_reply_return_value(kept.get(), value.get());
  });
}

Result<Call> read_call(WebKitURISchemeRequest* request, bool has_bytes) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* escaped = headers ? soup_message_headers_get_one(headers, "call") : nullptr;
  const OwnedText message(g_uri_unescape_string(escaped, nullptr));
  auto call = decode_call(message ? message.get() : "", invoke_key());
  // A call that does not decode is turned away before its body is read.
  if (!call) return call;
  WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
  if (!view) return failure("the window is gone");
  // Relies on `install_bridge` having run for this view.
  call->window = static_cast<const char*>(g_object_get_data(G_OBJECT(view), label_slot));
  if (!has_bytes) return call;
  auto body = read_request_body(request, max_body_bytes);
  if (!body) return failure(body.error());
  call->body = std::move(*body);
  return call;
}

void run_handlers(WebKitWebView* view, const std::string& event, GAsyncReadyCallback callback, gpointer data) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "event", "s", event.c_str());
  // The event travels as an argument, not as part of the source, so its text needs no escaping.
  // `["saved",{"id":3}]` becomes `deliver("saved", {id: 3})`, and a page without the bridge object
  // yields undefined instead of an error.
  webkit_web_view_call_async_javascript_function(view, "return globalThis.__SHELL__?.deliver(...JSON.parse(event))", -1,
                                                 g_variant_dict_end(&arguments), nullptr, nullptr, nullptr, callback,
                                                 data);
}

}  // namespace

void route_calls_to(DeferredBody router) {
  route = std::move(router);
}

void install_bridge(WebKitWebView* view, const std::string& label, Json facts) {
  g_object_set_data_full(G_OBJECT(view), label_slot, g_strdup(label.c_str()), g_free);
  WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view);
  // Connected before the name is registered, or an early message could go unheard. The part after
  // `::` must match that name.
  connect_for_life(content, "script-message-with-reply-received::shell",
                   [label](WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply) -> gboolean {
                     take_message(label, message, reply);
                     return TRUE;
                   });
  webkit_user_content_manager_register_script_message_handler_with_reply(content, "shell", nullptr);
  facts["label"] = label;
  add_page_script(view, "bridge.js", {{"key", invoke_key()}, {"facts", std::move(facts)}});
}

void add_page_script(WebKitWebView* view, const std::string& name, const Json& parameters) {
  // The function keeps the script's own names out of the page. Parameters of {"height":32} end the
  // source with `})({"height":32});`, and the line break before the brace keeps a closing `//`
  // comment from swallowing it.
  const std::string source = fmt::format("((parameters) => {{ 'use strict';\n{}\n}})({});",
                                         embedded_file("/scripts/" + name).value(), encode_json(parameters));
  const std::string pages = page_origin + "/*";
  const std::array<const char*, 2> allowed{pages.c_str(), nullptr};
  const Owned<WebKitUserScript, webkit_user_script_unref> script(
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed.data(), nullptr));
  // Takes effect at the start of a document, so a page that is already loaded does not get the
  // script.
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script.get());
}

bool take_call_request(WebKitURISchemeRequest* request) {
  const std::string_view path = webkit_uri_scheme_request_get_path(request);
  const bool has_bytes = path == "/__call/bytes";
  if (!has_bytes && path != "/__call") return false;
  const std::shared_ptr<WebKitURISchemeRequest> kept = retain(request);
  take_call(read_call(request, has_bytes), [kept](Answer answer) {
    // The status is OK even for a failed command. The content type tells bytes from a JSON reply,
    // and the JSON carries the failure.
    respond(kept.get(), SOUP_STATUS_OK, answer.is_bytes ? "application/octet-stream" : "application/json",
            std::move(answer.content));
  });
  return true;
}

void deliver(WebKitWebView* view, const std::string& event) {
  run_handlers(view, event, nullptr, nullptr);
}

void ask(WebKitWebView* view, const std::string& name, const Json& payload, std::chrono::milliseconds limit,
         std::function<void(bool)> done) {
  // The time limit and the page's answer both end here. The first takes `done` out and leaves
  // null, so the other does nothing; the timer is therefore never cancelled.
  const auto settle = [waiting = std::make_shared<decltype(done)>(std::move(done))](bool answer) {
    if (const auto first = std::exchange(*waiting, nullptr)) first(answer);
  };
  post_to_loop_after(limit, [settle] { settle(false); });
  run_handlers(view, encode_json(Json::array({name, payload})), on_ready,
               ready([settle](GObject* source, GAsyncResult* result) {
                 const Ref<JSCValue> value(
                     webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr));
                 // The value is read now, while it exists, but `done` runs from the loop and not
                 // inside the engine's callback.
                 post_to_loop([settle, answer = value && jsc_value_to_boolean(value.get())] { settle(answer); });
               }));
}

}  // namespace pelmarsh_lib
