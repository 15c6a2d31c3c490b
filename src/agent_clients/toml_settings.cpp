#include <toml++/toml.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>

#include "agent_clients/server_entry.hpp"

// toml++ reads TOML but would lose its comments and layout in writing it. So the text is edited in whole statements,
// and the library is asked what each of them means and whether the result still says the same.
namespace pelmarsh_lib::agent_clients {
namespace {

constexpr const char* servers_key = "mcp_servers";
constexpr const char* inline_servers =
    "Brindle can't edit this app's servers, because its settings file lists them all in one inline table, so it "
    "changed nothing.";

std::optional<toml::table> parse(std::string_view text) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
}

/// A table header, a key with its value, a comment or a blank line, with its line end.
struct Statement {
  std::string text;
  bool is_header = false;
  bool is_blank = false;
  bool is_ours = false;
  /// It sets `command` or `args` of our entry.
  bool sets_command = false;
  /// It is the header of our entry itself, not of a table inside it.
  bool opens_entry = false;
};

/// For a valid text. A statement is the shortest run of whole lines that parses by itself.
std::vector<Statement> split_statements(std::string_view text) {
  std::vector<Statement> statements;
  std::string header;
  while (!text.empty()) {
    std::size_t length = 0;
    do {
      length = std::min(text.find('\n', length), text.size() - 1) + 1;
    } while (length < text.size() && !parse(text.substr(0, length)));
    Statement& statement = statements.emplace_back(Statement{std::string(text.substr(0, length))});
    text.remove_prefix(length);

    const auto first = statement.text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    statement.is_blank = first == std::string::npos;
    if (statement.is_blank || statement.text[first] == '#') continue;
    statement.is_header = statement.text[first] == '[';
    if (statement.is_header) header = statement.text;
    const auto meaning = parse(statement.is_header ? header : header + statement.text).value_or(toml::table{});
    const auto entry = meaning[servers_key][server_name];
    statement.is_ours = static_cast<bool>(entry);
    statement.sets_command = entry["command"] || entry["args"];
    statement.opens_entry = statement.is_header && entry.is_table() && entry.as_table()->empty();
  }
  return statements;
}

std::string join(const std::vector<Statement>& statements) {
  std::string text;
  for (const Statement& statement : statements) text += statement.text;
  return text;
}

/// The blank line above one of our headers goes with it. Comments stay: they may be about what follows.
void erase_entry(std::vector<Statement>& statements) {
  for (std::size_t index = 1; index < statements.size(); ++index) {
    Statement& above = statements[index - 1];
    if (statements[index].is_header && statements[index].is_ours && above.is_blank) above.is_ours = true;
  }
  std::erase_if(statements, [](const Statement& statement) { return statement.is_ours; });
}

std::optional<toml::table> everything_else(std::string_view text) {
  auto settings = parse(text);
  if (auto* servers = settings ? (*settings)[servers_key].as_table() : nullptr) {
    servers->erase(server_name);
    if (servers->empty()) settings->erase(servers_key);
  }
  return settings;
}

/// Gives `change` statements that all end their line, and refuses a result that differs in more than our entry, as
/// when all servers stand in one inline table.
template <typename Change>
std::optional<std::string> edit(std::string_view text, Change change) {
  const auto before = everything_else(text);
  if (!before) return std::nullopt;
  const std::string line_end = line_end_of(text);
  const bool lacks_line_end = !text.empty() && !text.ends_with('\n');
  auto statements = split_statements(std::string(text) + (lacks_line_end ? line_end : ""));
  change(statements, line_end);
  std::string edited = join(statements);
  if (lacks_line_end && edited.ends_with(line_end)) edited.resize(edited.size() - line_end.size());
  return everything_else(edited) == before ? std::optional(edited) : std::nullopt;
}

std::string quoted(const std::string& text) {
  std::ostringstream out;
  out << toml::toml_formatter(toml::value<std::string>(text), toml::format_flags::allow_unicode_strings);
  return out.str();
}

std::optional<Entry> find_entry(std::string_view text, const std::string& executable) {
  const auto settings = parse(text);
  if (!settings) return std::nullopt;
  const auto entry = (*settings)[servers_key][server_name];
  if (!entry) return Entry::absent;
  const bool current = entry["command"] == executable && entry["args"] == toml::array{relay_switch};
  return current ? Entry::current : Entry::other;
}

std::optional<std::string> add_entry(std::string_view text, const std::string& executable) {
  return edit(text, [&](std::vector<Statement>& statements, const std::string& line_end) {
    const std::string keys =
        "command = " + quoted(executable) + line_end + "args = [" + quoted(relay_switch) + "]" + line_end;
    const auto header = std::find_if(statements.begin(), statements.end(), std::mem_fn(&Statement::opens_entry));
    if (header != statements.end()) {
      header->text += keys;
      std::erase_if(statements, std::mem_fn(&Statement::sets_command));
      return;
    }
    erase_entry(statements);
    const std::string gap = statements.empty() ? "" : line_end;
    statements.push_back({gap + "[" + servers_key + "." + server_name + "]" + line_end + keys});
  });
}

std::optional<std::string> remove_entry(std::string_view text) {
  return edit(text, [](std::vector<Statement>& statements, const std::string&) { erase_entry(statements); });
}

/// Lines of their own are what can be edited without touching the rest.
const char* refusal(std::string_view text) {
  const auto settings = parse(text);
  const auto* servers = settings ? (*settings)[servers_key].as_table() : nullptr;
  return servers && servers->is_inline() ? inline_servers : nullptr;
}

}  // namespace

const SettingsFormat toml_settings{find_entry, add_entry, remove_entry, refusal};

}  // namespace pelmarsh_lib::agent_clients
