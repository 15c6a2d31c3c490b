#pragma once

#include <string>

#include "platform/result.hpp"

// Local files by address. The engine's media elements refuse a custom scheme, so this is HTTP on the loopback
// interface, on a thread of its own. A secret in the address keeps other programs out, and the file scope holds as for
// any read. Ranges are answered, and a file is never held in memory.
namespace pelmarsh_lib {

/// Once, before any window.
[[nodiscard]] Result<void> start_asset_server();

/// A file's address is this followed by its percent-encoded absolute path.
[[nodiscard]] const std::string& asset_base();

}  // namespace pelmarsh_lib
