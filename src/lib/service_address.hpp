#pragma once

#include <string>

namespace pelmarsh_lib {

/// The maker's service address as configured, or empty when it may not be used. Plain HTTP could be read and changed
/// on the way, so it is taken only for a loopback host under automation, where a stand-in serves the tests. Any thread.
[[nodiscard]] std::string accepted_service_url(const std::string& url, bool automation);

}  // namespace pelmarsh_lib
