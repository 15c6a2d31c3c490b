/*
 * Runs connect and disconnect on real settings files in a temporary home, then compares the
 * outcome text, the link status and the bytes left on disk. The fixture's helpers turn library
 * calls into strings, so a test reads as a series of steps on one installation. JSON and TOML
 * clients mostly share the same steps, fed from tables of cases. A refused change must leave the
 * file as it was.
 */
#include <gmock/gmock.h>

#include "agent_clients/clients.hpp"
#include "temp_folder.hpp"

namespace pelmarsh_lib::agent_clients {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr const char* desktop_file = ".config/Claude/claude_desktop_config.json";
constexpr const char* code_file = ".claude.json";
constexpr const char* codex_file = ".codex/config.toml";

// `file` is relative to the temporary home, and `text` is what the file holds before the first
// step.
struct Case {
  const char* client;
  const char* file;
  std::string text;
};

class AgentClients : public testing::Test {
 protected:
  // The status of one client out of the full list; a name that is not listed gives an empty
  // string, which matches no expected status.
  std::string link(std::string_view client) {
    for (const auto& status : agent_clients(installation)) {
      if (status.client == client) return status.link;
    }
    return "";
  }
  std::string connect(std::string_view client) { return outcome_of(agent_client_connect(installation, client)); }
  std::string disconnect(std::string_view client) { return outcome_of(agent_client_disconnect(installation, client)); }

  TempFolder home;
  // The executable's path holds a space, both kinds of quote and a non-ASCII letter, so writing it
  // takes correct escaping in JSON and in TOML.
  Installation installation{home.path(), home / ".config", "", "/opt/it's \"é\"/brindle"};
};

TEST_F(AgentClients, ConnectingAndDisconnectingGivesBackEveryByte) {
  // Texts that parsing and writing back could alter: CRLF and tabs, a byte order mark, an integer
  // beyond 64 bits, a lone surrogate, 1.10 and 1E-7, comments, a missing final newline. Some also
  // hold decoys, such as a "brindle" under one project or a table header inside a multi-line
  // string.
  const Case cases[] = {
      {"claude-desktop", desktop_file,
       "{\r\n\t\"mcpServers\": {\r\n\t\t\"files\": {\"command\": \"npx\", \"env\": {\"KEY\": \"}\\\"{\"}}\r\n\t},\r\n"
       "\t\"globalShortcut\": \"\"\r\n}"},
      {"claude-desktop", desktop_file, "\xEF\xBB\xBF{\"mcpServers\":{}}"},
      {"claude-code", code_file, R"({
  "numStartups": 12345678901234567890123,
  "projects": {"/home/a": {"mcpServers": {"brindle": {}}, "history": ["cut \ud83d", "C:\\udir\\"], "cost": 1.10}},
  "mcpServers": {
    "z": {"type": "stdio", "args": []},
    "a": null
  },
  "ratio": 1E-7
}
)"},
      {"codex", codex_file, R"(# My settings
model   = "o3"   # aligned
notes = """
[mcp_servers.brindle]
command = "only a text"
"""

[mcp_servers.docs]
args = [
  "-y", # why
  ["nested"],
]

[projects."/home/a"]
ratio = nan
# the end
)"},
      {"codex", codex_file, "model = 'o3'\r\nmcp_servers.docs.command = 'x'"},
      {"codex", codex_file, "a = 1\n\n"},
      {"codex", codex_file, ""},
  };
  for (const auto& [client, file, text] : cases) {
    SCOPED_TRACE(text);
    put_file(home / file, text);
    // The decoys must not count as a connection.
    EXPECT_EQ(link(client), "not-connected");
    EXPECT_EQ(connect(client), "ok");
    EXPECT_EQ(link(client), "connected");
    EXPECT_EQ(disconnect(client), "ok");
    // Compared byte for byte, so even a changed blank line or line ending fails.
    EXPECT_EQ(file_bytes(home / file), text);
  }
}

TEST_F(AgentClients, CreatesPrivateFilesInTheShapeTheApplicationsRead) {
  // A plain path, so that the expected files below need no escapes.
  installation.executable = "/bin/brindle";
  installation.codex_home = home / "codex-home";
  // Disconnecting with no settings file succeeds and creates none: the status afterwards is still
  // "not-installed".
  EXPECT_EQ(disconnect("claude-code"), "ok");
  EXPECT_EQ(link("claude-code"), "not-installed");
  EXPECT_EQ(connect("claude-code"), "ok");
  EXPECT_EQ(connect("codex"), "ok");
  EXPECT_EQ(file_bytes(home / code_file), R"({
  "mcpServers": {
    "brindle": {
      "command": "/bin/brindle",
      "args": ["--mcp"]
    }
  }
}
)");
  // With codex_home set, the file goes into that folder.
  EXPECT_EQ(file_bytes(home / "codex-home/config.toml"),
            "[mcp_servers.brindle]\ncommand = \"/bin/brindle\"\nargs = [\"--mcp\"]\n");
  EXPECT_EQ(fs::status(home / code_file).permissions(), fs::perms{0600});
  EXPECT_EQ(connect("other"), "not an AI application: other");
}

TEST_F(AgentClients, RepointsAnOldEntryThroughALinkAndKeepsWhatTheUserAdded) {
  // Both entries point at "/old" and carry an environment variable added by hand. The TOML one
  // also quotes its table name and breaks its array over two lines.
  const Case cases[] = {
      {"claude-code", code_file,
       R"({"mcpServers": {"brindle": {"command": "/old", "env": {"MINE": "1"}}, "kept": {}}})"},
      {"codex", codex_file,
       "[mcp_servers.\"brindle\"]\ncommand = '/old'\nargs = [\n'--mcp']\n\n[mcp_servers.brindle.env]\nMINE = '1'\n\n"
       "# kept\n[other]\n"},
  };
  for (const auto& [client, file, text] : cases) {
    const Path real = home / "dotfiles" / client;
    put_file(real, text);
    // 0640 differs from the 0600 of a newly created file, so a replacement that lost the old mode
    // would show.
    fs::permissions(real, fs::perms{0640});
    fs::create_directories((home / file).parent_path());
    fs::create_symlink(real, home / file);

    // An entry exists but runs another executable than this installation's.
    EXPECT_EQ(link(client), "other-copy");
    EXPECT_EQ(connect(client), "ok");
    EXPECT_EQ(link(client), "connected");
    // Connecting again changes the command and keeps the rest of the entry.
    EXPECT_THAT(file_bytes(real), AllOf(HasSubstr("MINE"), Not(HasSubstr("/old"))));
    EXPECT_EQ(disconnect(client), "ok");
    // Disconnecting removes the whole entry, the user's variable with it, but not its neighbours.
    EXPECT_THAT(file_bytes(real), AllOf(HasSubstr("kept"), Not(HasSubstr("brindle")), Not(HasSubstr("MINE"))));
    EXPECT_EQ(link(client), "not-connected");
    // Replacing the link itself with a regular file would leave the real file stale; both are
    // checked.
    EXPECT_TRUE(fs::is_symlink(home / file));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms{0640});
  }
}

TEST_F(AgentClients, SaysWhyAWriteFailedAndLeavesNothingBehind) {
  const std::string settings = R"({"mcpServers": {}})";
  const Path file = home / code_file;
  put_file(file, settings);
  // An immutable file keeps its permissions, and only the write finds that it can't be replaced.
  if (std::system(("chattr +i '" + file.native() + "' 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "no chattr here";
  // The outcome is stored and the flag cleared before anything is compared, because an immutable
  // file can't be deleted either.
  const std::string outcome = connect("claude-code");
  ASSERT_EQ(std::system(("chattr -i '" + file.native() + "'").c_str()), 0);
  EXPECT_EQ(outcome, "Brindle couldn't save this app's settings file, so it changed nothing.\nOperation not permitted");
  EXPECT_EQ(file_bytes(file), settings);
  // The settings file is the folder's only entry, so no temporary file was left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(home.path()), fs::directory_iterator()), 1);
}

TEST_F(AgentClients, LeavesAloneWhatItDoesNotUnderstand) {
  // A trailing comma, a root that is not an object, servers that are not an object, a byte that is
  // not UTF-8, and broken TOML.
  const Case cases[] = {
      {"claude-code", code_file, "{\"a\": 1,}"},
      {"claude-code", code_file, "[]"},
      {"claude-code", code_file, "{\"mcpServers\": []}"},
      {"claude-code", code_file, "{\"a\": \"\xFF\"}"},
      {"codex", codex_file, "[unclosed"},
  };
  for (const auto& [client, file, text] : cases) {
    put_file(home / file, text);
    // Both calls run before the first outcome is compared.
    for (const auto& outcome : {connect(client), disconnect(client)}) {
      EXPECT_EQ(outcome, "Brindle couldn't read this app's settings file, so it changed nothing.") << text;
    }
    EXPECT_EQ(file_bytes(home / file), text);
  }
  // The file still holds the last JSON case, the one with the invalid byte.
  EXPECT_EQ(link("claude-code"), "unreadable");
}

TEST_F(AgentClients, SaysWhyItLeavesAFileAlone) {
  // Valid TOML, yet refused for its layout: the servers share one inline table.
  const std::string inline_servers = "mcp_servers = { docs = {}, brindle = {} }\n";
  put_file(home / codex_file, inline_servers);
  for (const auto& outcome : {connect("codex"), disconnect("codex")}) {
    EXPECT_THAT(outcome, HasSubstr("servers, because its settings file lists them all in one inline table")) << outcome;
  }
  EXPECT_EQ(file_bytes(home / codex_file), inline_servers);

  const std::string settings = R"({"mcpServers": {}})";
  put_file(home / code_file, settings);
  // A rename in a writable folder would succeed over a read-only file, so the refusal has to come
  // from looking at the file's mode.
  fs::permissions(home / code_file, fs::perms::owner_read);
  EXPECT_EQ(connect("claude-code"), "This app's settings file is read-only, so Brindle changed nothing.");
  EXPECT_EQ(file_bytes(home / code_file), settings);
  EXPECT_EQ(fs::status(home / code_file).permissions(), fs::perms::owner_read);
}

}  // namespace
}  // namespace pelmarsh_lib::agent_clients
