/*
 * Collects a request's body in chunks of up to 64 KiB until the stream ends, fails or passes the
 * limit; a request without a body has a null stream and skips the loop.
 */
#include "platform/linux/request_body.hpp"

#include <fmt/core.h>

#include <array>

#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {

Result<std::string> read_request_body(WebKitURISchemeRequest* request, std::size_t limit) {
  const Ref<GInputStream> stream(webkit_uri_scheme_request_get_http_body(request));
  std::string body;
  std::array<char, 64 * 1024> buffer;
  while (stream) {
    Error error;
    const gssize count = g_input_stream_read(stream.get(), buffer.data(), buffer.size(), nullptr, error.out());
    if (count < 0) return error.failure();
    if (count == 0) break;
    // Checked before appending, so body never holds more than limit bytes; exactly limit is still
    // accepted.
    if (body.size() + count > limit) return failure(fmt::format("the request is too large: more than {} bytes", limit));
    body.append(buffer.data(), count);
  }
  return body;
}

}  // namespace pelmarsh_lib
