#pragma once

#include <optional>
#include <string>
#include <string_view>

// Our entry in another program's settings file, as edits of its text. Whatever is not our entry keeps its bytes.
namespace pelmarsh_lib::agent_clients {

inline constexpr const char* server_name = "brindle";
inline constexpr const char* relay_switch = "--mcp";

enum class Entry {
  absent,
  /// It runs the given executable as the relay.
  current,
  /// It runs something else, most likely a copy of the program that has since been moved.
  other,
};

/// Each function answers nothing for a text that it does not understand.
struct SettingsFormat {
  std::optional<Entry> (*find)(std::string_view text, const std::string& executable);
  /// An entry that is there keeps what the user added to it.
  std::optional<std::string> (*add)(std::string_view text, const std::string& executable);
  std::optional<std::string> (*remove)(std::string_view text);
  /// Says what could not be edited in a text that was understood but refused by `add` or `remove`; nothing otherwise.
  const char* (*refusal)(std::string_view text);
};

/// `mcpServers.brindle`
extern const SettingsFormat json_settings;
/// `[mcp_servers.brindle]`
extern const SettingsFormat toml_settings;

[[nodiscard]] inline const char* line_end_of(std::string_view text) {
  return text.find("\r\n") == std::string_view::npos ? "\n" : "\r\n";
}

}  // namespace pelmarsh_lib::agent_clients
