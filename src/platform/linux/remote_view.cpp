/*
 * Builds a muted view with a web context of its own, in three steps. private_context sets the
 * memory limit, the ephemeral storage and the cancelling of downloads; silent_view turns off media
 * and graphics features and adds the script; refuse_dialogs answers the signals that would ask the
 * user something. Each call makes a new context, so two remote views share no storage.
 */
#include "platform/linux/remote_view.hpp"

#include "platform/linux/engine.hpp"

namespace pelmarsh_lib {
namespace {

// Scripts in this world have their own globals but see the same document as the page.
constexpr const char* script_world = "capture";
/// A page that grows without end has its process ended at this size.
constexpr unsigned memory_limit_mb = 1024;
// A page can pass the limit for about this long before it is noticed.
constexpr double memory_poll_seconds = 1;

Ref<WebKitWebContext> private_context() {
  const Owned<WebKitMemoryPressureSettings, webkit_memory_pressure_settings_free> memory(
      webkit_memory_pressure_settings_new());
  webkit_memory_pressure_settings_set_memory_limit(memory.get(), memory_limit_mb);
  // The threshold is a fraction of the limit, so 1 means the full 1024 MB. At WebKit's default of
  // 0 no process would be ended.
  webkit_memory_pressure_settings_set_kill_threshold(memory.get(), 1);
  webkit_memory_pressure_settings_set_poll_interval(memory.get(), memory_poll_seconds);
  const Ref<WebKitWebsiteDataManager> data(webkit_website_data_manager_new_ephemeral());
  // The memory settings can only be given at construction, hence g_object_new.
  Ref<WebKitWebContext> context(WEBKIT_WEB_CONTEXT(g_object_new(
      WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data.get(), "memory-pressure-settings", memory.get(), nullptr)));
  apply_sandbox(context.get());
  webkit_web_context_set_cache_model(context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  connect_for_life(context.get(), "download-started",
                   [](WebKitWebContext*, WebKitDownload* download) { webkit_download_cancel(download); });
  return context;
}

Ref<WebKitWebView> silent_view(WebKitWebContext* context, const std::string& script) {
  const auto settings = engine_settings();
  g_object_set(settings.get(), "auto-load-images", FALSE, "enable-media", FALSE, "enable-webaudio", FALSE,
               "enable-media-stream", FALSE, "enable-webgl", FALSE, "enable-fullscreen", FALSE,
               "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, nullptr);
  auto view = retain(WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings",
                                                  settings.get(), "is-muted", TRUE, nullptr)));
  // Frames inside the page do not get the script. The two null lists mean that it is not
  // restricted to particular addresses.
  const Owned<WebKitUserScript, webkit_user_script_unref> user_script(
      webkit_user_script_new_for_world(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                       WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, script_world, nullptr, nullptr));
  webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view.get()), user_script.get());
  return view;
}

/// Each of these signals opens a dialog or a notification unless a handler says that it has dealt with it.
void refuse_dialogs(WebKitWebView* view) {
  for (const char* signal : {"script-dialog", "print", "run-file-chooser", "run-color-chooser", "show-notification"}) {
    connect_for_life(view, signal, [](WebKitWebView*, gpointer) -> gboolean { return TRUE; });
  }
  connect_for_life(view, "permission-request", [](WebKitWebView*, WebKitPermissionRequest* request) -> gboolean {
    webkit_permission_request_deny(request);
    return TRUE;
  });
  connect_for_life(view, "authenticate", [](WebKitWebView*, WebKitAuthenticationRequest* request) -> gboolean {
    // A null credential lets the load go on without one, so the server's refusal is shown instead
    // of a password prompt.
    webkit_authentication_request_authenticate(request, nullptr);
    return TRUE;
  });
}

}  // namespace

Ref<WebKitWebView> make_remote_view(const std::string& script) {
  // The temporary context lives to the end of this statement, and by then the view holds its own
  // reference.
  auto view = silent_view(private_context().get(), script);
  refuse_dialogs(view.get());
  return view;
}

}  // namespace pelmarsh_lib
