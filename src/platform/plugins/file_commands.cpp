#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/file_scope.hpp"
#include "platform/files.hpp"
#include "platform/messages.hpp"
#include "platform/paths.hpp"
#include "platform/plugins/plugins.hpp"
#include "platform/stored_record.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib {
namespace {

/// A file in the place of a parent folder reads as a missing file, like any other absence.
Result<Path> existing(Result<Path> real) {
  if (real && is_absent(*real)) return failure(std::generic_category().message(ENOENT));
  return real;
}

Result<Path> existing_path(const std::string& path) {
  return existing(resolve_in_scope(path));
}

Result<Json> exists(const Call& call) {
  return resolve_in_scope(call.text("path")).map([](const Path& path) { return Json(!is_absent(path)); });
}

Result<Json> read_file(const Call& call) {
  return as_bytes_reply(
      existing_path(call.text("path")).and_then([](const Path& path) { return read_whole_file(path); }));
}

Json text_reply(std::string text, bool parsed) {
  if (auto value = parsed ? parse_record(text) : std::nullopt) return Json{{"value", std::move(*value)}};
  return Json{{"text", std::move(text)}};
}

/// A record may be asked for with a smaller bound, under which anything larger reads as damaged. Asked for `parsed`,
/// a file that is JSON answers with its value, so that the page does not parse every record twice.
Result<Json> read_text_files(const Call& call) {
  const auto limit = call.args.contains("limit") ? call.args["limit"].get<std::uint64_t>() : max_call_bytes;
  const bool parsed = call.args.contains("parsed") && call.args["parsed"].get<bool>();
  const auto read = [&](const Path& path) {
    return read_whole_file(path, std::min<std::uint64_t>(limit, max_call_bytes));
  };
  std::vector<Path> paths;
  for (const Json& path : call.args.at("paths")) paths.emplace_back(path.get<std::string>());
  Json replies = Json::array();
  for (auto& real : resolve_all_in_scope(paths)) {
    auto text = existing(std::move(real)).and_then(read).map(decode_text);
    replies.push_back(text ? text_reply(std::move(*text), parsed) : Json{{"error", text.error()}});
  }
  return replies;
}

Result<Json> read_dir(const Call& call) {
  const auto folder = existing_path(call.text("path"));
  if (!folder) return failure(folder.error());
  Json names = Json::array();
  std::error_code error;
  for (std::filesystem::directory_iterator entry(*folder, error), end; !error && entry != end; entry.increment(error)) {
    names.push_back(path_text(entry->path().filename()));
  }
  if (error) return failure(error.message());
  return names;
}

}  // namespace

CommandTable file_commands() {
  return {
      {"plugin:fs|exists", Thread::worker, {{"path"}}, nullptr, exists},
      {"plugin:fs|read_dir", Thread::worker, {{"path"}}, nullptr, read_dir},
      {"plugin:fs|read_file", Thread::worker, {{"path"}}, nullptr, read_file},
      {"plugin:fs|read_text_files",
       Thread::worker,
       {{"paths", Type::texts}, {"limit", Type::unsigned_integer, false}, {"parsed", Type::boolean, false}},
       nullptr,
       read_text_files},
  };
}

}  // namespace pelmarsh_lib
