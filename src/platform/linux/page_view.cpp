/*
 * Builds the WebKit views that show the embedded page and serves the files which that page loads.
 * A view gets its bridge, page scripts and signal handlers before it is returned, so they are in
 * place when the first load starts. The first view creates the web context and registers the
 * scheme there; later views are related to it and reuse both. Navigation is judged by
 * page_address, which is open to other code as well.
 */
#include "platform/linux/page_view.hpp"

#include <fmt/core.h>

#include <chrono>

#include "platform/app.hpp"
#include "platform/embedded.hpp"
#include "platform/events.hpp"
#include "platform/linux/asset_server.hpp"
#include "platform/linux/bridge.hpp"
#include "platform/linux/content_type.hpp"
#include "platform/linux/engine.hpp"
#include "platform/linux/page_scheme.hpp"

namespace pelmarsh_lib {
namespace {

/// A page that crashes again within this time is left alone, or it would reload for ever.
constexpr std::chrono::seconds crash_pause{10};

/// The main window's, which lasts as long as the program.
WebKitWebView* first_view = nullptr;

// Calls come in on the same scheme, so take_call_request looks first; when it returns true, the
// request gets no answer here.
void serve_embedded(WebKitURISchemeRequest* request, gpointer) {
  if (take_call_request(request)) return;
  // The root stands for the index: "/" is looked up as "/page/index.html", and "/a%20b.js" as
  // "/page/a b.js". A malformed escape gives null, and the path is then empty.
  const OwnedText decoded(g_uri_unescape_string(webkit_uri_scheme_request_get_path(request), nullptr));
  std::string path = decoded ? decoded.get() : "";
  if (path == "/") path = "/index.html";
  auto content = embedded_file("/page" + path);
  if (!content) return respond(request, SOUP_STATUS_NOT_FOUND, "text/plain", "");
  respond(request, SOUP_STATUS_OK, content_type_of(path), std::move(*content));
}

void allow_automation(WebKitWebContext* context) {
  webkit_web_context_set_automation_allowed(context, TRUE);
  connect_for_life(context, "automation-started", [](WebKitWebContext*, WebKitAutomationSession* session) {
    const Owned<WebKitApplicationInfo, webkit_application_info_unref> info(webkit_application_info_new());
    webkit_application_info_set_name(info.get(), running_context().product_name.c_str());
    webkit_automation_session_set_application_info(session, info.get());
    // The session gets the view that already exists. WebKit accepts only one built with
    // is-controlled-by-automation, which make_view sets on the first.
    connect_for_life(session, "create-web-view", [](WebKitAutomationSession*) { return first_view; });
  });
}

Ref<WebKitWebsiteDataManager> make_data_manager() {
  const auto folder = app_local_data_folder();
  // Without a data folder the page still gets its storage, but none of it is kept on disk.
  if (!folder) return Ref<WebKitWebsiteDataManager>(webkit_website_data_manager_new_ephemeral());
  const Path cache = Path(g_get_user_cache_dir()) / running_context().identifier;
  return Ref<WebKitWebsiteDataManager>(webkit_website_data_manager_new(
      "base-data-directory", (*folder / "web-view").c_str(), "base-cache-directory", cache.c_str(), nullptr));
}

Ref<WebKitWebContext> make_context() {
  Ref<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(make_data_manager().get()));
  apply_sandbox(context.get());
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_register_uri_scheme(context.get(), page_scheme, serve_embedded, nullptr, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, page_scheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, page_scheme);
  if (running_context().automation) allow_automation(context.get());
  return context;
}

Ref<WebKitWebView> make_view() {
  const Ref<WebKitUserContentManager> content(webkit_user_content_manager_new());
  const Ref<WebKitSettings> settings = engine_settings();
  const gboolean automation = running_context().automation;
  webkit_settings_set_enable_write_console_messages_to_stdout(settings.get(), automation);
  // A related view shares the first one's web process and context, and with them whether it is automated.
  if (first_view) {
    return retain(WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", first_view, "user-content-manager",
                                               content.get(), "settings", settings.get(), nullptr)));
  }
  const Ref<WebKitWebContext> context = make_context();
  // A new widget has a floating reference, hence retain. The view keeps its own reference to the
  // context, so the local one may end here.
  return retain(WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "user-content-manager",
                                             content.get(), "settings", settings.get(), "is-controlled-by-automation",
                                             automation, nullptr)));
}

gboolean keep_to_embedded_page(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  // A response decision is not a WebKitNavigationPolicyDecision, so it must leave before the cast
  // below. FALSE hands the choice back to the engine; TRUE says that it has been made.
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // A request for a new window is refused even when it names the embedded page.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && page_address(url)) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

/// Leaves the engine's menu its editing entries, and none that would navigate, download or open a window.
gboolean trim_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult* target) {
  if (webkit_hit_test_result_context_is_editable(target)) return FALSE;
  // TRUE suppresses the menu, so a click on neither a field nor a selection shows none.
  if (!webkit_hit_test_result_context_is_selection(target)) return TRUE;
  webkit_context_menu_remove_all(menu);
  webkit_context_menu_append(menu, webkit_context_menu_item_new_from_stock_action(WEBKIT_CONTEXT_MENU_ACTION_COPY));
  return FALSE;
}

/// The engine would magnify the whole page, title bar and all. Browsers hand a pinch over as Ctrl and the wheel.
void hand_pinches_to_page(WebKitWebView* view, const std::string& label) {
  // GDK reports the scale since the pinch began, while the page is sent the change since the last
  // event. Scales of 1.2 and then 1.5 give factors of 1.2 and 1.25, whose product is 1.5 again.
  connect_for_life(view, "event", [label, scale = 1.0](GtkWidget*, GdkEvent* event) mutable -> gboolean {
    if (event->type != GDK_TOUCHPAD_PINCH) return FALSE;
    const GdkEventTouchpadPinch& pinch = event->touchpad_pinch;
    if (pinch.phase == GDK_TOUCHPAD_GESTURE_PHASE_BEGIN) scale = 1;
    // A scale of zero must not be stored, because the next update divides by it.
    if (pinch.phase == GDK_TOUCHPAD_GESTURE_PHASE_UPDATE && pinch.scale > 0) {
      const double factor = pinch.scale / std::exchange(scale, pinch.scale);
      emit_to(label, "shell:pinched", {{"x", pinch.x}, {"y", pinch.y}, {"factor", factor}});
    }
    return TRUE;
  });
}

void reload_after_crashes(WebKitWebView* view) {
  using Clock = std::chrono::steady_clock;
  // Each view keeps the time of its last crash, which starts one pause in the past so that the
  // first crash reloads. Every crash moves it, even one that is not answered: a crash 4 seconds
  // after the last is left alone, and one 10 seconds after it reloads.
  connect_for_life(
      view, "web-process-terminated",
      [last = Clock::now() - crash_pause](WebKitWebView* crashed, WebKitWebProcessTerminationReason) mutable {
        fmt::print(stderr, "the page's process ended unexpectedly\n");
        if (Clock::now() - std::exchange(last, Clock::now()) >= crash_pause) webkit_web_view_reload(crashed);
      });
}

}  // namespace

Ref<WebKitWebView> make_page_view(const std::string& label) {
  Ref<WebKitWebView> view = make_view();
  // Set only after make_view, which reads it to choose between a new context and a related view.
  // It holds no reference.
  if (!first_view) first_view = view.get();
  const AppContext& context = running_context();
  install_bridge(view.get(), label,
                 {{"assetBase", asset_base()},
                  {"settings",
                   {{"serviceUrl", context.service_url},
                    {"traktKey", context.trakt_key},
                    {"legalPages",
                     {{"terms", context.legal_pages.terms},
                      {"licenseAgreement", context.legal_pages.license_agreement},
                      {"privacy", context.legal_pages.privacy}}}}}});
  add_page_script(view.get(), "links.js");
  add_page_script(view.get(), "input.js");
  connect_for_life(view.get(), "decide-policy", keep_to_embedded_page);
  connect_for_life(view.get(), "context-menu", trim_context_menu);
  hand_pinches_to_page(view.get(), label);
  reload_after_crashes(view.get());
  return view;
}

std::optional<std::string> page_address(const std::string& url) {
  const OwnedText resolved(
      g_uri_resolve_relative((page_origin + "/").c_str(), url.c_str(), G_URI_FLAGS_ENCODED, nullptr));
  if (!resolved) return std::nullopt;
  std::string address = resolved.get();
  const std::string page = address.substr(0, address.find_first_of("?#"));
  if (page != page_origin + "/" && page != page_origin + "/index.html") return std::nullopt;
  return address;
}

}  // namespace pelmarsh_lib
