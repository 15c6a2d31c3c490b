/*
 * Finds, adds and removes our entry by cutting and inserting at byte offsets in the JSON text.
 * `Document::read` first lets the library confirm that the text is an object; the scanning after
 * that relies on it and does no bounds checks. `object_at` turns one object into offsets, which
 * `set` and `erase` use to edit. An edit makes earlier Object values stale, so callers look them
 * up again after each one.
 */
#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "agent_clients/server_entry.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib::agent_clients {
namespace {

using Value = nlohmann::json;

constexpr const char* servers_key = "mcpServers";
constexpr const char* json_blanks = " \t\r\n";

/// Offsets into the text.
struct Member {
  // Decoded, so a key written with escapes still matches.
  std::string key;
  // In `{"a": 1 }` the member has begin 1, value 6 and end 7, and the object closes at 8: `end` is
  // one past the value, without blanks or comma.
  std::size_t begin;
  std::size_t value;
  std::size_t end;
};

struct Object {
  std::size_t open;
  std::size_t close;
  std::vector<Member> members;

  /// Of a repeated key the last counts, as it does for the file's owner.
  [[nodiscard]] const Member* find(std::string_view key) const {
    const auto found = std::find_if(members.rbegin(), members.rend(), [&](const Member& m) { return m.key == key; });
    // Points into `members`, so it is valid only as long as this Object, and `erase` can find the
    // neighbours from it.
    return found == members.rend() ? nullptr : &*found;
  }
};

/// A JSON object that is edited where it stands, since reading and writing it would round its numbers.
class Document {
 public:
  /// An empty file counts as an empty object.
  static std::optional<Document> read(std::string_view text) {
    if (text.find_first_not_of(json_blanks) == std::string_view::npos) return Document("{}\n");
    // With exceptions off, a broken text gives a discarded value, which is no object. Only a copy
    // is masked; the document keeps the original bytes.
    const bool holds_object = Value::parse(mask_surrogates(std::string(text)), nullptr, false).is_object();
    return holds_object ? std::optional(Document(text)) : std::nullopt;
  }

  [[nodiscard]] const std::string& text() const { return text_; }
  // Searches for the brace because blanks or a byte order mark may come before it.
  [[nodiscard]] Object root() const { return object_at(text_.find('{')); }

  /// Nothing when the member is missing or holds something else.
  [[nodiscard]] std::optional<Object> child(const Object& parent, std::string_view key) const {
    const Member* member = parent.find(key);
    return member && text_[member->value] == '{' ? std::optional(object_at(member->value)) : std::nullopt;
  }

  [[nodiscard]] Value value_of(const Object& object, std::string_view key) const {
    const Member* member = object.find(key);
    return member ? Value::parse(text_.substr(member->value, member->end - member->value), nullptr, false) : Value();
  }

  /// Only the text after the object's opening brace moves. A new member is laid out like the one before it.
  void set(const Object& object, const std::string& key, const Value& value) {
    if (const Member* member = object.find(key)) {
      text_.replace(member->value, member->end - member->value, value.dump());
      return;
    }
    const std::string member = Value(key).dump() + ": " + value.dump();
    // There is no member to copy the layout from, so the line of the brace sets it: with an indent
    // of 2, `{}` becomes a member indented by 4 and a closing brace indented by 2.
    if (object.members.empty()) {
      const std::string line_start = line_end_of(text_) + indent_at(object.open);
      text_.replace(object.open + 1, object.close - object.open - 1, line_start + "  " + member + line_start);
      return;
    }
    const Member& last = object.members.back();
    // The blanks before the last member are reused: `{"a": 1, "b": 2}` gains `, "c": 3`, and a
    // member on its own line is followed by another with the same indent.
    const std::size_t blanks = end_of_token_before(last.begin);
    text_.insert(last.end, "," + text_.substr(blanks, last.begin - blanks) + member);
  }

  // `member` must be an element of `object.members`, not a copy, since its address tells its
  // place. One comma has to go with it: the first member takes the one after it, a later member
  // the one before it.
  void erase(const Object& object, const Member& member) {
    if (object.members.size() == 1) {
      text_.erase(object.open + 1, object.close - object.open - 1);
    } else if (&member == &object.members.front()) {
      text_.erase(member.begin, object.members[1].begin - member.begin);
    } else {
      const std::size_t from = std::prev(&member)->end;
      text_.erase(from, member.end - from);
    }
  }

 private:
  explicit Document(std::string_view text) : text_(text) {}

  [[nodiscard]] Object object_at(std::size_t open) const {
    Object object{open, text_.find_first_of("\"}", open)};
    while (text_[object.close] == '"') {
      const std::size_t begin = object.close;
      const std::size_t key_end = end_of_string(begin);
      // The search starts after the key's closing quote, so a colon inside the key is not taken
      // for the separator.
      const std::size_t value = text_.find_first_not_of(json_blanks, text_.find(':', key_end) + 1);
      const std::size_t end = end_of_value(value);
      object.members.push_back(
          {Value::parse(mask_surrogates(text_.substr(begin, key_end - begin))), begin, value, end});
      object.close = text_.find_first_of("\"}", end);
    }
    return object;
  }

  [[nodiscard]] std::size_t end_of_string(std::size_t at) const {
    // A backslash skips the byte after it, so an escaped quote does not end the string.
    for (++at; text_[at] != '"'; ++at) at += text_[at] == '\\' ? 1 : 0;
    return at + 1;
  }

  [[nodiscard]] std::size_t end_of_value(std::size_t at) const {
    for (int depth = 0;; ++at) {
      if (text_[at] == '"') at = end_of_string(at);
      const char c = text_[at];
      // Tested before the brackets are counted: at depth 0 a `}` belongs to the enclosing object.
      // In `[1, 2], "b"` the first comma is at depth 1 and is passed over; the second ends the
      // value.
      if (depth == 0 && (c == ',' || c == '}')) return end_of_token_before(at);
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
    }
  }

  [[nodiscard]] std::size_t end_of_token_before(std::size_t at) const {
    return text_.find_last_not_of(json_blanks, at - 1) + 1;
  }

  [[nodiscard]] std::string indent_at(std::size_t at) const {
    // On the first line `rfind` gives npos, and adding 1 wraps it to 0, the start of the text.
    const std::size_t line = text_.rfind('\n', at) + 1;
    return text_.substr(line, text_.find_first_not_of(" \t", line) - line);
  }

  std::string text_;
};

/// A list of servers that is no object is not ours to replace.
std::optional<Document> read_settings(std::string_view text) {
  auto document = Document::read(text);
  if (!document) return std::nullopt;
  const Object root = document->root();
  return root.find(servers_key) && !document->child(root, servers_key) ? std::nullopt : document;
}

std::optional<Object> servers_of(const Document& document) {
  return document.child(document.root(), servers_key);
}

std::optional<Object> entry_of(const Document& document) {
  const auto servers = servers_of(document);
  return servers ? document.child(*servers, server_name) : std::nullopt;
}

std::optional<Entry> find_entry(std::string_view text, const std::string& executable) {
  const auto document = read_settings(text);
  if (!document) return std::nullopt;
  const auto entry = entry_of(*document);
  if (!entry) return Entry::absent;
  // Both members must match exactly, so an additional argument makes the entry `other`. A missing
  // member reads as null and matches neither.
  const bool current = document->value_of(*entry, "command") == executable &&
                       document->value_of(*entry, "args") == Value::array({relay_switch});
  return current ? Entry::current : Entry::other;
}

std::optional<std::string> add_entry(std::string_view text, const std::string& executable) {
  auto document = read_settings(text);
  if (!document) return std::nullopt;
  // Builds from the outside in, since `set` needs an object that is already in the text. From `{}`
  // this makes the list, then an empty entry, then its two members.
  if (!servers_of(*document)) document->set(document->root(), servers_key, Value::object());
  if (!entry_of(*document)) document->set(*servers_of(*document), server_name, Value::object());
  document->set(*entry_of(*document), "command", executable);
  document->set(*entry_of(*document), "args", Value::array({relay_switch}));
  return document->text();
}

std::optional<std::string> remove_entry(std::string_view text) {
  auto document = read_settings(text);
  if (!document) return std::nullopt;
  // Erasing only the last of several entries with our name would bring the one before it into
  // force, so this repeats until none is left.
  for (auto servers = servers_of(*document); servers && servers->find(server_name); servers = servers_of(*document)) {
    document->erase(*servers, *servers->find(server_name));
  }
  return document->text();
}

}  // namespace

// `add_entry` and `remove_entry` fail only on a text that `find_entry` rejects too, so there is
// never a refusal to explain.
const SettingsFormat json_settings{find_entry, add_entry, remove_entry,
                                   [](std::string_view) -> const char* { return nullptr; }};

}  // namespace pelmarsh_lib::agent_clients
