#pragma once

#include <string>
#include <string_view>

namespace pelmarsh_lib {

/// A "%" without two hexadecimal digits stays as it is. The bytes need not be UTF-8.
[[nodiscard]] std::string percent_decode(std::string_view text);

}  // namespace pelmarsh_lib
