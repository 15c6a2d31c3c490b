/*
 * Loads a web page off the screen so that the caller's script can read it. The constructor sets up
 * the capture scheme and the signal handlers, then starts the load; policy decisions let through
 * only a readable document in the main frame, and problems go to `on_failure`. The script reports
 * by requesting addresses of the capture scheme, which reach `on_message`, except for "idle",
 * which asks whether loading has settled. A page whose policy bars scripts is loaded again from
 * its bytes. Destruction ends the web process.
 */
#include "platform/capture_window.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/linux/glib.hpp"
#include "platform/linux/remote_view.hpp"
#include "platform/linux/request_body.hpp"
#include "platform/messages.hpp"

namespace pelmarsh_lib {
namespace {

constexpr const char* unreachable = "The site couldn't be reached";
constexpr int window_width = 1024;
constexpr int window_height = 768;

// Null is never a match, so optional strings from the engine can be passed straight in.
bool is_one_of(const char* text, std::initializer_list<std::string_view> choices) {
  return text && std::ranges::find(choices, text) != choices.end();
}

bool is_web_address(const char* address) {
  return is_one_of(g_uri_peek_scheme(address), {"http", "https"});
}

/// Under such a policy the engine runs no script at all, not even ours.
bool forbids_all_scripts(WebKitURIResponse* response) {
  auto* headers = webkit_uri_response_get_http_headers(response);
  // Repeated headers come joined by commas, which is why the pattern takes a comma as a separator
  // too.
  const char* policy = headers ? soup_message_headers_get_list(headers, "Content-Security-Policy") : nullptr;
  // Matches `default-src 'self'; sandbox` and `sandbox allow-forms`, but not `sandbox
  // allow-scripts`. The search for `allow-scripts` stops at the next separator, so the word in a
  // later directive does not count.
  constexpr const char* bare_sandbox = R"((^|[;,])\s*sandbox(?=$|[\s;,])(?![^;,]*allow-scripts))";
  return policy && g_regex_match_simple(bare_sandbox, policy, G_REGEX_CASELESS, G_REGEX_MATCH_DEFAULT);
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
      : request_(std::move(request)),
        view_(make_remote_view(request_.script)),
        // Off the screen rather than unmapped: a page that is not shown gets no animation frames and few timer ticks.
        window_(gtk_offscreen_window_new()) {
    // The scheme and the handlers must be in place before the load at the end, whose first policy
    // decision already needs them.
    serve_capture_scheme();
    follow_loading();
    follow_failures();
    gtk_widget_set_name(window_.get(), request_.label.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_.get()), window_width, window_height);
    gtk_container_add(GTK_CONTAINER(window_.get()), GTK_WIDGET(view_.get()));
    gtk_widget_show_all(window_.get());
    webkit_web_view_load_uri(view_.get(), request_.url.c_str());
  }

  ~HiddenWindow() override {
    *self_ = nullptr;
    // Dropped before the process is ended below, or "web-process-terminated" would report a crash
    // to a caller that is closing the window.
    signals_.clear();
    loads_.clear();
    // A page that is stuck in a loop would never act on a polite request.
    webkit_web_view_terminate_web_process(view_.get());
  }

  [[nodiscard]] std::string url() const override { return shown_url_; }

  // Stays true once a load has finished, even while a later one runs. For a page that is loaded
  // twice it turns true after the first round.
  [[nodiscard]] bool loaded() const override { return loaded_; }

 private:
  /// For callbacks that may come after the end, when it holds null.
  using Self = std::shared_ptr<HiddenWindow*>;

  template <typename Handler>
  void on(const char* signal, Handler handler) {
    signals_.push_back(connect(view_.get(), signal, std::move(handler)));
  }

  void serve_capture_scheme() {
    const auto serve = [](WebKitURISchemeRequest* message, gpointer self) {
      HiddenWindow* window = **static_cast<Self*>(self);
      // The script learns the outcome from whether its request succeeds: an empty reply means idle
      // or message taken, an error means still loading or message not accepted.
      if (window && window->take_message(webkit_uri_scheme_request_get_uri(message), message)) {
        const Ref<GInputStream> nothing(g_memory_input_stream_new());
        webkit_uri_scheme_request_finish(message, nothing.get(), 0, "text/plain");
      } else {
        const Owned<GError, g_error_free> busy(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_BUSY, "busy"));
        webkit_uri_scheme_request_finish_error(message, busy.get());
      }
    };
    auto* context = webkit_web_view_get_context(view_.get());
    // The context gets its own copy of the shared pointer and deletes it itself, so a request that
    // comes after the window is gone finds null instead of a dead object.
    webkit_web_context_register_uri_scheme(context, capture_scheme, serve, new Self(self_),
                                           [](gpointer self) { delete static_cast<Self*>(self); });
    auto* security = webkit_web_context_get_security_manager(context);
    // A page served over HTTPS may not fetch from an insecure scheme, and a cross-origin fetch
    // needs one that is enabled for CORS.
    webkit_security_manager_register_uri_scheme_as_secure(security, capture_scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, capture_scheme);
  }

  bool take_message(std::string_view address, WebKitURISchemeRequest* message) {
    const std::string prefix = fmt::format("{}://", capture_scheme);
    if (!address.starts_with(prefix)) return false;
    address.remove_prefix(prefix.size());
    if (address == "idle") return loads_.empty();
    auto body = read_request_body(message, max_call_bytes);
    if (!body) return false;
    request_.on_message(address, *body);
    return true;
  }

  void follow_loading() {
    on("decide-policy",
       [this](WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) -> gboolean {
         (allows(decision, type) ? webkit_policy_decision_use : webkit_policy_decision_ignore)(decision);
         return TRUE;
       });
    on("load-changed", [this](WebKitWebView* view, WebKitLoadEvent event) {
      if (event == WEBKIT_LOAD_FINISHED) loaded_ = true;
      // The flag is cleared as it is read, so the second load does not set off a third.
      if (event == WEBKIT_LOAD_FINISHED && std::exchange(sandboxed_, false)) show_source_without_scripts();
      if (event != WEBKIT_LOAD_COMMITTED) return;
      shown_url_ = webkit_web_view_get_uri(view);
      // The engine shows a blank page in place of an address that it refuses, such as a mail server's port.
      if (!is_web_address(shown_url_.c_str())) request_.on_failure(unreachable);
    });
    on("resource-load-started", [this](WebKitWebView*, WebKitWebResource* resource, WebKitURIRequest* request) {
      // Requests of the capture scheme are left out. Otherwise the script's "idle" question would
      // count as a load itself and never be answered with yes.
      if (!is_web_address(webkit_uri_request_get_uri(request))) return;
      // "finished" also follows a failed load, so a broken image does not keep the page busy.
      loads_[resource] = connect(resource, "finished", [this](WebKitWebResource* done) { loads_.erase(done); });
    });
  }

  void follow_failures() {
    on("load-failed", [this](WebKitWebView*, WebKitLoadEvent, char*, GError* error) -> gboolean {
      // Refusing a navigation or starting a newer one interrupts a load, which does no harm once a
      // document is shown. Before that it is a failure. A refused response has then already given
      // its own reason, so `on_failure` can be called twice for one load, the precise reason
      // first.
      const bool interrupted = error->domain == WEBKIT_POLICY_ERROR ||
                               g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED);
      if (!interrupted || shown_url_.empty()) request_.on_failure(unreachable);
      // Keeps the engine from loading its own error page.
      return TRUE;
    });
    on("load-failed-with-tls-errors",
       [this](WebKitWebView*, char*, GTlsCertificate*, GTlsCertificateFlags) -> gboolean {
         request_.on_failure("The site's security certificate isn't valid");
         return TRUE;
       });
    on("web-process-terminated", [this](WebKitWebView*, WebKitWebProcessTerminationReason reason) {
      const bool too_large = reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT;
      request_.on_failure(too_large ? "The page is too large to save" : "The page crashed while loading");
    });
  }

  /// Loads the same bytes again without their headers: our script then runs, and the page's still do not.
  void show_source_without_scripts() {
    auto* resource = webkit_web_view_get_main_resource(view_.get());
    if (!resource) return;
    // Captures the shared pointer and not `this`, because the data may arrive after the window is
    // gone.
    const auto show = [self = self_](GObject* source, GAsyncResult* result) {
      auto* loaded = WEBKIT_WEB_RESOURCE(source);
      gsize size = 0;
      const Owned<guchar, g_free> data(webkit_web_resource_get_data_finish(loaded, result, &size, nullptr));
      if (!*self) return;
      if (!data || size == 0) return (*self)->request_.on_failure("No readable text on the page");
      auto* view = (*self)->view_.get();
      // Drops script elements and inline handlers as the markup is parsed, while injected scripts
      // still run.
      webkit_settings_set_enable_javascript_markup(webkit_web_view_get_settings(view), FALSE);
      // The original address serves as the base, so relative links still resolve and `url()` does
      // not change.
      webkit_web_view_load_bytes(view, OwnedBytes(g_bytes_new(data.get(), size)).get(),
                                 webkit_uri_response_get_mime_type(webkit_web_resource_get_response(loaded)), nullptr,
                                 (*self)->shown_url_.c_str());
    };
    webkit_web_resource_get_data(resource, nullptr, on_ready, ready(show));
  }

  bool allows(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return allows_response(WEBKIT_RESPONSE_POLICY_DECISION(decision));
    // The remaining type asks for a new window, which is refused.
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return false;
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    return is_web_address(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
  }

  /// Frames are not captured, so they are not shown. A page that merely offers a file stays the page.
  bool allows_response(WebKitResponsePolicyDecision* decision) {
    if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return false;
    auto* response = webkit_response_policy_decision_get_response(decision);
    const unsigned status = webkit_uri_response_get_status_code(response);
    if (status >= 400) {
      request_.on_failure(status_reason(status));
      return false;
    }
    const bool is_page =
        is_one_of(webkit_uri_response_get_mime_type(response), {"text/html", "application/xhtml+xml", "text/plain"});
    if (!is_page && shown_url_.empty()) request_.on_failure("This link is a file. Download it and drop it here");
    // Acted on when the load finishes. Set again for each main response that gets this far, so a
    // flag from an earlier page does not linger.
    sandboxed_ = is_page && forbids_all_scripts(response);
    return is_page;
  }

  Self self_ = std::make_shared<HiddenWindow*>(this);
  // Must stay above `view_`, whose initialiser reads the script from it.
  CaptureRequest request_;
  Ref<WebKitWebView> view_;
  Owned<GtkWidget, gtk_widget_destroy> window_;
  std::vector<Signal> signals_;
  // Web loads that have started and not finished; "idle" holds when this is empty.
  std::map<WebKitWebResource*, Signal> loads_;
  /// Empty until a document has begun to arrive.
  std::string shown_url_;
  bool sandboxed_ = false;
  bool loaded_ = false;
};

}  // namespace

Result<std::string> address_scheme(const std::string& address) {
  Error error;
  const auto flags = static_cast<GUriFlags>(G_URI_FLAGS_PARSE_RELAXED | G_URI_FLAGS_ENCODED);
  const Owned<GUri, g_uri_unref> uri(g_uri_parse(address.c_str(), flags, error.out()));
  if (!uri) return error.failure();
  return g_uri_get_scheme(uri.get());
}

// The load is already under way on return, and destroying the result stops it.
std::unique_ptr<CaptureWindow> open_capture_window(CaptureRequest request) {
  return std::make_unique<HiddenWindow>(std::move(request));
}

}  // namespace pelmarsh_lib
