#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "platform/result.hpp"

namespace pelmarsh_lib {

/// The whole body of a request to one of our schemes; empty when it has none. Event loop only.
[[nodiscard]] Result<std::string> read_request_body(WebKitURISchemeRequest* request);

}  // namespace pelmarsh_lib
