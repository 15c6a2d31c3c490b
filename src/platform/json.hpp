#pragma once

#include <nlohmann/json.hpp>

namespace pelmarsh_lib {

/// Members keep the order in which they were read or added.
using Json = nlohmann::ordered_json;

}  // namespace pelmarsh_lib
