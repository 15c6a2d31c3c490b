#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.hpp"

// The HTTP client. It follows redirects and keeps cookies across runs. Event loop only, callbacks too.
namespace pelmarsh_lib {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

/// Asked before a redirect is followed, with the address that it leads to. A failure ends the exchange there, with
/// its text, and the address is never asked.
using RedirectGuard = std::function<Result<void>(const std::string& url)>;

struct HttpRequest {
  std::string url;
  std::string method = "GET";
  HttpHeaders headers;
  std::string body;
  /// Without one, every redirect is followed.
  RedirectGuard allow_redirect;
};

struct HttpHead {
  unsigned status = 0;
  std::string status_text;
  /// After redirects.
  std::string url;
  HttpHeaders headers;
};

/// One request and its response. Destroying it cancels whatever is under way, whose callback then gets a failure.
class HttpExchange {
 public:
  virtual ~HttpExchange() = default;

  /// The next piece of the body, empty at its end. One read at a time, after the head has come.
  virtual void read(Done<std::string> done) = 0;
};

/// `on_head` is called later, and only when the request could be made.
[[nodiscard]] Result<std::unique_ptr<HttpExchange>> http_send(const HttpRequest& request, Done<HttpHead> on_head);

}  // namespace pelmarsh_lib
