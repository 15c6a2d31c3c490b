#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace pelmarsh_lib {

inline constexpr const char* page_scheme = "brindle";

/// Where the embedded page is served from.
inline const std::string page_origin = std::string(page_scheme) + "://localhost";

/// Event loop only.
void respond(WebKitURISchemeRequest* request, SoupStatus status, const std::string& type, std::string content);

}  // namespace pelmarsh_lib
