#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/result.hpp"

namespace pelmarsh_lib {

/// The whole body of a request to one of our schemes; empty when it has none. A body of more than `limit` bytes is
/// refused before the rest is read, so that its size cannot decide how much memory the shell takes. Event loop only.
[[nodiscard]] Result<std::string> read_request_body(WebKitURISchemeRequest* request, std::size_t limit);

}  // namespace pelmarsh_lib
