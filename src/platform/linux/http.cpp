/*
 * Sends web requests through one libsoup session that all of them share, with its connections and
 * cookies. A request is first checked and turned into a message, and one that fails the checks is
 * never sent. The exchange then reports the head through a callback, after which the body is read
 * piece by piece on demand. Destroying the exchange cancels what is still under way.
 */
#include "platform/http.hpp"

#include <libsoup/soup.h>

#include <algorithm>
#include <optional>

#include "platform/app.hpp"
#include "platform/files.hpp"
#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {
namespace {

constexpr gsize piece_bytes = 256 * 1024;
constexpr int max_connections = 64;
constexpr int max_connections_per_host = 12;

// Without a data folder, or when the file cannot be made, cookies live in memory and end with the
// process.
Ref<SoupCookieJar> open_cookie_jar() {
  const auto file = app_local_data_folder().map([](const Path& folder) { return folder / ".cookies"; });
  // Made here so that only its owner can read it.
  if (!file || (is_absent(*file) && !write_atomic(*file, "", 0600))) return Ref<SoupCookieJar>(soup_cookie_jar_new());
  return Ref<SoupCookieJar>(soup_cookie_jar_text_new(file->c_str(), FALSE));
}

SoupSession* session() {
  static const Ref<SoupSession> shared = [] {
    Ref<SoupSession> made(soup_session_new_with_options("max-conns", max_connections, "max-conns-per-host",
                                                        max_connections_per_host, nullptr));
    soup_session_add_feature(made.get(), SOUP_SESSION_FEATURE(open_cookie_jar().get()));
    return made;
  }();
  return shared.get();
}

// Visible ASCII without a colon, at least one character: "GET" passes, "GE T" and "A:" do not.
// This keeps line breaks and separators out of methods and header names.
bool is_token(std::string_view text) {
  return !text.empty() &&
         std::ranges::all_of(text, [](char letter) { return g_ascii_isgraph(letter) && letter != ':'; });
}

Result<Ref<SoupMessage>> make_message(const HttpRequest& request) {
  if (!is_token(request.method)) return failure("not an HTTP method: " + request.method);
  const Owned<GUri, g_uri_unref> uri(
      g_uri_parse(request.url.c_str(), GUriFlags(SOUP_HTTP_URI_FLAGS | G_URI_FLAGS_PARSE_RELAXED), nullptr));
  const std::string_view scheme = uri ? g_uri_get_scheme(uri.get()) : "";
  const char* host = uri ? g_uri_get_host(uri.get()) : nullptr;
  // Parsing also accepts other schemes and a missing host, so both are checked here.
  if ((scheme != "http" && scheme != "https") || !host || !*host) return failure("not a web address: " + request.url);
  Ref<SoupMessage> message(soup_message_new_from_uri(request.method.c_str(), uri.get()));
  SoupMessageHeaders* headers = soup_message_get_request_headers(message.get());
  for (const auto& [name, value] : request.headers) {
    // A line break in a value would start a new header line.
    if (!is_token(name) || value.find_first_of("\r\n") != std::string::npos)
      return failure("not an HTTP header: " + name);
    soup_message_headers_append(headers, name.c_str(), value.c_str());
  }
  if (!soup_message_headers_get_one(headers, "User-Agent")) {
    const AppContext& context = running_context();
    soup_message_headers_append(headers, "User-Agent", (context.product_name + "/" + context.version).c_str());
  }
  if (!request.body.empty()) {
    const char* given = soup_message_headers_get_one(headers, "Content-Type");
    // Copied, because setting the body replaces the header that `given` points into.
    const std::string type = given ? given : "text/plain;charset=UTF-8";
    soup_message_set_request_body_from_bytes(message.get(), type.c_str(), to_bytes(request.body).get());
  }
  return message;
}

HttpHead head_of(SoupMessage* message) {
  const char* reason = soup_message_get_reason_phrase(message);
  // The address is the message's current one, which redirects change, so it tells where the answer
  // came from and not what was asked for.
  HttpHead head{soup_message_get_status(message), reason ? reason : "",
                OwnedText(g_uri_to_string(soup_message_get_uri(message))).get()};
  const auto add = [](const char* name, const char* value, gpointer headers) {
    static_cast<HttpHeaders*>(headers)->emplace_back(name, value);
  };
  soup_message_headers_foreach(soup_message_get_response_headers(message), add, &head.headers);
  return head;
}

/// The address that a redirect answer leads to, or nothing when it is not one.
std::optional<std::string> redirect_target(SoupMessage* message) {
  if (!SOUP_STATUS_IS_REDIRECTION(soup_message_get_status(message))) return std::nullopt;
  const char* location = soup_message_headers_get_one(soup_message_get_response_headers(message), "Location");
  if (!location) return std::nullopt;
  const Owned<GUri, g_uri_unref> target(
      g_uri_parse_relative(soup_message_get_uri(message), location, GUriFlags(SOUP_HTTP_URI_FLAGS), nullptr));
  // A relative target is resolved against the current address: "/b" in an answer from "/a/c"
  // becomes "/b" on the same host. What cannot be parsed is passed on as it came, so the guard
  // still gets to judge it.
  return target ? std::string(OwnedText(g_uri_to_string(target.get())).get()) : std::string(location);
}

class SoupExchange final : public HttpExchange {
 public:
  SoupExchange(SoupMessage* message, Done<HttpHead> on_head, RedirectGuard allow_redirect) {
    if (allow_redirect) guard_redirects(message, std::move(allow_redirect));
    // Captures the shared parts and not the exchange, which may be gone when the head or an error
    // arrives; `done` is called even then.
    const auto opened = [body = body_, refusal = refusal_, done = std::move(on_head)](GObject*, GAsyncResult* result) {
      Error error;
      body->reset(soup_session_send_finish(session(), result, error.out()));
      // Comes before `error`: a refused redirect ends as a cancellation, and the caller is to get
      // the reason for the refusal instead.
      if (*refusal) return done(failure(**refusal));
      if (error) return done(error.failure());
      done(head_of(soup_session_get_async_result_message(session(), result)));
    };
    soup_session_send_async(session(), message, G_PRIORITY_DEFAULT, cancellable_.get(), on_ready, ready(opened));
  }

  /// Cancelling may run a callback at once, and our owner is in the middle of letting go of us.
  ~SoupExchange() override {
    post_to_loop([cancellable = cancellable_, body = body_] { g_cancellable_cancel(cancellable.get()); });
  }

  // To be called after the head has come, and one read at a time: the stream rejects a second
  // while the first is pending. A piece holds at most 256 KiB and may be shorter; an empty one
  // means the end of the body.
  void read(Done<std::string> done) override {
    if (!*body_) return post_to_loop([done] { done(failure("the response has not begun")); });
    const auto arrived = [done](GObject* stream, GAsyncResult* result) {
      Error error;
      const OwnedBytes piece(g_input_stream_read_bytes_finish(G_INPUT_STREAM(stream), result, error.out()));
      if (error) return done(error.failure());
      done(from_bytes(piece.get()));
    };
    g_input_stream_read_bytes_async(body_->get(), piece_bytes, G_PRIORITY_DEFAULT, cancellable_.get(), on_ready,
                                    ready(arrived));
  }

 private:
  /// The session follows a redirect as soon as its head has come: a refused one is called off right there.
  void guard_redirects(SoupMessage* message, RedirectGuard allow) {
    connect_for_life(message, "got-headers",
                     [allow = std::move(allow), refusal = refusal_, cancellable = cancellable_](SoupMessage* got) {
                       const auto target = redirect_target(got);
                       // The first refusal stands; later heads do not overwrite it.
                       if (!target || *refusal) return;
                       if (auto allowed = allow(*target); !allowed) {
                         *refusal = allowed.error();
                         g_cancellable_cancel(cancellable.get());
                       }
                     });
  }

  std::shared_ptr<GCancellable> cancellable_ = Ref<GCancellable>(g_cancellable_new());
  /// Why a redirect was not followed.
  std::shared_ptr<std::optional<std::string>> refusal_ = std::make_shared<std::optional<std::string>>();
  /// Shared with the callback that fills it, which may come after we are gone.
  std::shared_ptr<Ref<GInputStream>> body_ = std::make_shared<Ref<GInputStream>>();
};

}  // namespace

// `on_head` is used only if this returns an exchange; a request that fails here is answered by the
// result alone. The exchange has to be kept for as long as the body is wanted.
Result<std::unique_ptr<HttpExchange>> http_send(const HttpRequest& request, Done<HttpHead> on_head) {
  const auto message = make_message(request);
  if (!message) return failure(message.error());
  return std::make_unique<SoupExchange>(message->get(), std::move(on_head), request.allow_redirect);
}

}  // namespace pelmarsh_lib
