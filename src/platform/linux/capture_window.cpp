#include "platform/capture_window.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/linux/engine.hpp"
#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {
namespace {

constexpr const char* script_world = "capture";
constexpr int window_width = 1024;
constexpr int window_height = 768;
/// A page that grows without end has its process ended at this size.
constexpr unsigned memory_limit_mb = 1024;
constexpr double memory_poll_seconds = 1;

bool is_one_of(const char* text, std::initializer_list<std::string_view> choices) {
  return text && std::ranges::find(choices, text) != choices.end();
}

/// Shares nothing with the application's windows or with another capture, and leaves nothing on disk.
Ref<WebKitWebContext> private_context() {
  const Owned<WebKitMemoryPressureSettings, webkit_memory_pressure_settings_free> memory(
      webkit_memory_pressure_settings_new());
  webkit_memory_pressure_settings_set_memory_limit(memory.get(), memory_limit_mb);
  webkit_memory_pressure_settings_set_kill_threshold(memory.get(), 1);
  webkit_memory_pressure_settings_set_poll_interval(memory.get(), memory_poll_seconds);
  const Ref<WebKitWebsiteDataManager> data(webkit_website_data_manager_new_ephemeral());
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
    webkit_authentication_request_authenticate(request, nullptr);
    return TRUE;
  });
}

std::string status_reason(unsigned status) {
  if (status == 404 || status == 410) return fmt::format("The page wasn't found (error {})", status);
  if (status == 401 || status == 403)
    return fmt::format("The site doesn't let Brindle read the page (error {})", status);
  return fmt::format("The site answered with error {}", status);
}

class HiddenWindow final : public CaptureWindow {
 public:
  explicit HiddenWindow(CaptureRequest request)
      : request_(std::make_shared<CaptureRequest>(std::move(request))),
        context_(private_context()),
        view_(silent_view(context_.get(), request_->script)),
        // Off the screen rather than unmapped: a page that is not shown gets no animation frames and few timer ticks.
        window_(gtk_offscreen_window_new()) {
    serve_capture_scheme();
    refuse_dialogs(view_.get());
    follow_loading();
    gtk_widget_set_name(window_.get(), request_->label.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_.get()), window_width, window_height);
    gtk_container_add(GTK_CONTAINER(window_.get()), GTK_WIDGET(view_.get()));
    gtk_widget_show_all(window_.get());
    webkit_web_view_load_uri(view_.get(), request_->url.c_str());
  }

  ~HiddenWindow() override {
    signals_.clear();
    loads_.clear();
    // A page that is stuck in a loop would never act on a polite request.
    webkit_web_view_terminate_web_process(view_.get());
  }

  [[nodiscard]] std::string url() const override { return shown_url_; }

 private:
  void serve_capture_scheme() {
    using Receiver = std::weak_ptr<CaptureRequest>;
    const std::string scheme(capture_scheme);
    const auto serve = [](WebKitURISchemeRequest* message, gpointer receiver) {
      const std::string_view address = webkit_uri_scheme_request_get_uri(message);
      if (const auto request = static_cast<Receiver*>(receiver)->lock()) {
        request->on_message(address.substr(std::min(address.size(), capture_scheme.size() + sizeof "://" - 1)));
      }
      const Ref<GInputStream> nothing(g_memory_input_stream_new());
      webkit_uri_scheme_request_finish(message, nothing.get(), 0, "text/plain");
    };
    webkit_web_context_register_uri_scheme(context_.get(), scheme.c_str(), serve, new Receiver(request_),
                                           [](gpointer receiver) { delete static_cast<Receiver*>(receiver); });
    auto* security = webkit_web_context_get_security_manager(context_.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  }

  void follow_loading() {
    const auto on = [this](const char* signal, auto handler) {
      signals_.push_back(connect(view_.get(), signal, handler));
    };
    on("decide-policy",
       [this](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) -> gboolean {
         (allows(decision, type) ? webkit_policy_decision_use : webkit_policy_decision_ignore)(decision);
         return TRUE;
       });
    on("load-changed", [this](WebKitWebView* view, WebKitLoadEvent event) {
      if (event != WEBKIT_LOAD_COMMITTED) return;
      shown_url_ = webkit_web_view_get_uri(view);
      tell_loading();
    });
    on("load-failed", [this](WebKitWebView*, WebKitLoadEvent, char*, GError* error) -> gboolean {
      const bool interrupted = error->domain == WEBKIT_POLICY_ERROR ||
                               g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
      if (!interrupted || shown_url_.empty()) request_->on_failure("The site couldn't be reached");
      return TRUE;
    });
    on("load-failed-with-tls-errors",
       [this](WebKitWebView*, char*, GTlsCertificate*, GTlsCertificateFlags) -> gboolean {
         request_->on_failure("The site's security certificate isn't valid");
         return TRUE;
       });
    on("web-process-terminated", [this](WebKitWebView*, WebKitWebProcessTerminationReason reason) {
      const bool too_large = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT;
      request_->on_failure(too_large ? "The page is too large to save" : "The page crashed while loading");
    });
    on("resource-load-started", [this](WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest*) {
      loads_[resource] = connect(resource, "finished", [this](WebKitWebResource* finished) {
        if (loads_.erase(finished) > 0 && loads_.empty()) tell_loading();
      });
      if (loads_.size() == 1) tell_loading();
    });
  }

  void tell_loading() {
    const auto script = fmt::format("globalThis.loading = {}", !loads_.empty());
    webkit_web_view_evaluate_javascript(view_.get(), script.c_str(), -1, script_world, nullptr, nullptr, nullptr,
                                        nullptr);
  }

  bool allows(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return allows_response(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return false;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    return is_one_of(g_uri_peek_scheme(address), {"http", "https"});
  }

  /// Frames are not captured, so they are not shown. A page that merely offers a file stays the page.
  bool allows_response(WebKitResponsePolicyDecision* decision) {
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return false;
    auto* response = webkit_response_policy_decision_get_response(decision);
    const unsigned status = webkit_uri_response_get_status_code(response);
    if (status >= 400) {
      request_->on_failure(status_reason(status));
      return false;
    }
    const bool is_page =
        is_one_of(webkit_uri_response_get_mime_type(response), {"text/html", "application/xhtml+xml", "text/plain"});
    if (!is_page && shown_url_.empty()) request_->on_failure("This link is a file. Download it and drop it here");
    return is_page;
  }

  /// Shared because the context, whose scheme handler refers to it, may outlive this.
  std::shared_ptr<CaptureRequest> request_;
  Ref<WebKitWebContext> context_;
  Ref<WebKitWebView> view_;
  Owned<GtkWidget, gtk_widget_destroy> window_;
  std::vector<Signal> signals_;
  std::map<WebKitWebResource*, Signal> loads_;
  /// Empty until a document has begun to arrive.
  std::string shown_url_;
};

}  // namespace

Result<std::string> address_scheme(const std::string& address) {
  Error error;
  const auto flags = static_cast<GUriFlags>(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED);
  const Owned<GUri, g_uri_unref> uri(g_uri_parse(address.c_str(), flags, error.out()));
  if (!uri) return error.failure();
  return g_uri_get_scheme(uri.get());
}

std::unique_ptr<CaptureWindow> open_capture_window(CaptureRequest request) {
  return std::make_unique<HiddenWindow>(std::move(request));
}

}  // namespace pelmarsh_lib
