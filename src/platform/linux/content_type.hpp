#pragma once

#include <string>

#include "platform/result.hpp"

namespace pelmarsh_lib {

/// The media type for a file's name. Any thread.
[[nodiscard]] std::string content_type_of(const Path& path);

}  // namespace pelmarsh_lib
