/*
 * Answers a request to the page's scheme from memory: the body becomes an input stream, and the
 * status, type and headers are set before the finished response is handed to WebKit.
 */
#include "platform/linux/page_scheme.hpp"

#include "platform/linux/glib.hpp"

namespace pelmarsh_lib {

void respond(WebKitURISchemeRequest* request, SoupStatus status, const std::string& type, std::string content) {
  // Read before the move below leaves the string unspecified.
  const auto size = static_cast<gint64>(content.size());
  const Ref<GInputStream> stream(g_memory_input_stream_new_from_bytes(to_bytes(std::move(content)).get()));
  const Ref<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), size));
  webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
  // The engine goes by the first, and a script sees only the second.
  webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", type.c_str());
  // The response takes over the headers, so they are not freed here.
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace pelmarsh_lib
