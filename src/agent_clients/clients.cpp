/*
 * Reports, adds or removes our entry in the settings of each known application. The public
 * functions walk the table from `known_clients`, which pairs paths with a SettingsFormat.
 * `read_settings` finds the state of the entry; `change_entry` then edits the text in memory and
 * writes it only if that state is not the wanted one. Nothing is remembered between calls, so the
 * files are read afresh.
 */
#include "agent_clients/clients.hpp"

#include <array>

#include "agent_clients/server_entry.hpp"
#include "platform/files.hpp"
#include "platform/paths.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib::agent_clients {
namespace {

constexpr const char* unreadable = "Brindle couldn't read this app's settings file, so it changed nothing.";
constexpr const char* read_only = "This app's settings file is read-only, so Brindle changed nothing.";
/// These files come to hold secrets.
constexpr unsigned new_file_permissions = 0600;
/// A failed write leaves nothing of itself. The system's reason follows on a line of its own.
constexpr const char* unsaved = "Brindle couldn't save this app's settings file, so it changed nothing.\n";

struct Client {
  std::string_view id;
  Path settings_file;
  /// Exists once the application has run.
  Path folder;
  // Refers to a global format, so copying a Client is cheap and leaves nothing dangling.
  const SettingsFormat& format;
};

std::array<Client, 3> known_clients(const Installation& installation) {
  const Path desktop = installation.config / "Claude";
  const Path codex = installation.codex_home.empty() ? installation.home / ".codex" : installation.codex_home;
  return {{
      {"claude-desktop", desktop / "claude_desktop_config.json", desktop, json_settings},
      {"claude-code", installation.home / ".claude.json", installation.home / ".claude", json_settings},
      {"codex", codex / "config.toml", codex, toml_settings},
  }};
}

struct Settings {
  std::string text;
  Entry entry;
};

// A missing file counts as empty text, which lets a first connection create it. Nothing comes back
// both for a failed read and for a text that the format does not understand.
std::optional<Settings> read_settings(const Client& client, const Path& executable) {
  const auto file = read_text_if_present(client.settings_file);
  if (!file) return std::nullopt;
  const std::string text = file->value_or("");
  const auto entry = client.format.find(text, executable);
  return entry ? std::optional(Settings{text, *entry}) : std::nullopt;
}

const char* link_of(const Client& client, const Path& executable) {
  // Both must be missing: a folder without a settings file still gives "not-connected".
  if (is_absent(client.settings_file) && is_absent(client.folder)) return "not-installed";
  const auto settings = read_settings(client, executable);
  if (!settings) return "unreadable";
  if (settings->entry == Entry::absent) return "not-connected";
  return settings->entry == Entry::current ? "connected" : "other-copy";
}

// `wanted` is either `current` or `absent`. An entry in state `other` equals neither, so
// connecting rewrites it and disconnecting removes it.
Result<void> change_entry(const Installation& installation, std::string_view id, Entry wanted) {
  for (const Client& client : known_clients(installation)) {
    if (client.id != id) continue;
    const auto settings = read_settings(client, installation.executable);
    if (!settings) return failure(unreadable);
    // Comes before the read-only check, so asking for what is already there succeeds even on a
    // read-only file.
    if (settings->entry == wanted) return {};
    // Replacing it whole would go past the read-only mark, which the user set to keep it as it is.
    if (is_read_only(client.settings_file)) return failure(read_only);
    const auto edited = wanted == Entry::absent ? client.format.remove(settings->text)
                                                : client.format.add(settings->text, installation.executable);
    if (!edited) {
      // The format may know a more exact reason; a null answer falls back to the general sentence.
      const char* refusal = client.format.refusal(settings->text);
      return failure(refusal ? refusal : unreadable);
    }
    // A settings file is often a link into a repository of them, and must stay one.
    const auto written = write_atomic(normalize_path(client.settings_file), *edited, new_file_permissions);
    if (!written) return failure(unsaved + written.error());
    return {};
  }
  return failure("not an AI application: " + std::string(id));
}

}  // namespace

std::vector<ClientStatus> agent_clients(const Installation& installation) {
  std::vector<ClientStatus> statuses;
  for (const Client& client : known_clients(installation)) {
    statuses.push_back({std::string(client.id), link_of(client, installation.executable)});
  }
  return statuses;
}

Result<void> agent_client_connect(const Installation& installation, std::string_view client) {
  // The path becomes a string in the settings, and the JSON library throws when it writes invalid
  // UTF-8.
  if (!check_utf8(installation.executable.native())) return failure("path contains invalid UTF-8 characters");
  return change_entry(installation, client, Entry::current);
}

// The executable is only compared here, not written, so its encoding needs no check.
Result<void> agent_client_disconnect(const Installation& installation, std::string_view client) {
  return change_entry(installation, client, Entry::absent);
}

}  // namespace pelmarsh_lib::agent_clients
