#pragma once

#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace pelmarsh_lib {

/// Fails with a text that says where the first bad sequence is.
[[nodiscard]] Result<void> check_utf8(std::string_view bytes);

/// Replaces each bad sequence by U+FFFD, so that any bytes can be shown or put into JSON.
[[nodiscard]] std::string lossy_utf8(std::string_view bytes);

}  // namespace pelmarsh_lib
