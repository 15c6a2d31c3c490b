#pragma once

namespace pelmarsh_lib {

/// What the commands share, from the start to the end of the process. Each member guards its own fields.
struct AppState {};

}  // namespace pelmarsh_lib
