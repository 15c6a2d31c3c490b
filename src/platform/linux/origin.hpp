#pragma once

#include <string>

namespace pelmarsh_lib {

inline constexpr const char* page_scheme = "brindle";

/// Where the embedded page is served from.
inline const std::string page_origin = std::string(page_scheme) + "://localhost";

}  // namespace pelmarsh_lib
