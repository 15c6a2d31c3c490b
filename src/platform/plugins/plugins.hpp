#pragma once

#include "platform/command.hpp"

// The platform's own commands, named "plugin:<group>|<name>". A window needs a capability for each.
namespace pelmarsh_lib {

[[nodiscard]] CommandTable file_commands();

[[nodiscard]] CommandTable http_commands();

/// Windows, and the events between them.
[[nodiscard]] CommandTable window_commands();

/// The opener and the tray.
[[nodiscard]] CommandTable desktop_commands();

}  // namespace pelmarsh_lib
