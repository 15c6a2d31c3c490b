#pragma once

#include <functional>

#include "platform/file_descriptor.hpp"
#include "platform/result.hpp"

// The `--mcp` mode: an AI application's lines go to the running application, and its answers come back.
namespace pelmarsh_lib::agent {

/// Gives a socket to the application, or a sentence that says why there is none. May block.
using Connector = std::function<Result<FileDescriptor>()>;

/// Relays until `input` has ended and its requests have been answered. Every request gets an answer, an error if need
/// be; none is ever sent twice, since the application may have carried it out. SIGPIPE must be ignored.
[[nodiscard]] Result<void> relay_lines(int input, int output, const Connector& connect);

/// Relays the standard streams. Returns the process's exit code.
[[nodiscard]] int relay_main();

}  // namespace pelmarsh_lib::agent
