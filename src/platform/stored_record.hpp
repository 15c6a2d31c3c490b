#pragma once

#include <optional>
#include <string_view>

#include "platform/json.hpp"

namespace pelmarsh_lib {

/// The value of a stored record's text, where the page's own parse would give the same value from the text; none
/// for anything else (not JSON, nested very deep, a number beyond a double, a string with half of a surrogate pair),
/// which the page then parses itself. One byte order mark before it is no part of it.
[[nodiscard]] std::optional<Json> parse_record(std::string_view text);

}  // namespace pelmarsh_lib
