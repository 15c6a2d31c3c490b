#pragma once

#include "platform/context.hpp"

namespace pelmarsh_lib {

/// Reads the embedded files of config/.
[[nodiscard]] Result<AppContext> app_context();

}  // namespace pelmarsh_lib
