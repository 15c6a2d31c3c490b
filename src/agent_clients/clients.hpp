#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/result.hpp"

// Adding the program to, and removing it from, the settings of the AI applications that it knows. One call at a time.
namespace pelmarsh_lib::agent_clients {

struct Installation {
  Path home;
  /// The user's configuration folder.
  Path config;
  /// The value of CODEX_HOME; empty when that is not set.
  Path codex_home;
  Path executable;
};

struct ClientStatus {
  std::string client;
  /// "connected", "not-connected", "not-installed", "other-copy" (the entry runs something else) or "unreadable".
  std::string link;
};

[[nodiscard]] std::vector<ClientStatus> agent_clients(const Installation& installation);

/// Both change nothing but our entry, and nothing at all in a file that they cannot read.
[[nodiscard]] Result<void> agent_client_connect(const Installation& installation, std::string_view client);
[[nodiscard]] Result<void> agent_client_disconnect(const Installation& installation, std::string_view client);

}  // namespace pelmarsh_lib::agent_clients
