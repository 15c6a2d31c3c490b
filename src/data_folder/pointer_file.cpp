/*
 * Keeps the choice of data folder in a small JSON file, where a missing file stands for the
 * default folder. Reading is strict about the path and rejects the whole file when it is unusable,
 * but drops a removal path that can't be used. Writing either deletes the file or replaces it, and
 * syncs the parent folder afterwards.
 */
#include "data_folder/pointer_file.hpp"

#include <unistd.h>

#include <set>

#include "platform/files.hpp"
#include "platform/json.hpp"
#include "platform/paths.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib::data_folder {
namespace {

Result<Path> data_folder_pointer_path(const Host& host) {
  return host.app_local.map([](const Path& folder) { return folder / "data-folder.json"; });
}

// System calls end a path at its first NUL, so text with one inside would name a different,
// shorter path.
bool is_absolute_path(const std::string& text) {
  return text.starts_with('/') && text.find('\0') == std::string::npos;
}

std::optional<DataFolderPointer> parse_pointer(const std::string& text) {
  std::set<std::string> keys;
  bool repeats_a_member = false;
  const auto note_key = [&](int depth, Json::parse_event_t event, Json& key) {
    // The parser alone would accept two "path" members without a word. The second insert of the
    // same key returns false, which marks the record as ambiguous. Nested members are not looked
    // at.
    if (depth == 1 && event == Json::parse_event_t::key) repeats_a_member |= !keys.insert(key).second;
    return true;
  };
  // With exceptions turned off, malformed text gives a discarded value, which the test for an
  // object turns away.
  Json record = Json::parse(text, note_key, false);
  if (!record.is_object() || repeats_a_member) return std::nullopt;

  // Indexing adds a null for a member that isn't there, so a missing "cleanup" passes the check
  // below just as a null one does.
  const Json path = record["path"];
  const Json cleanup = record["cleanup"];
  if (!path.is_string() || !is_absolute_path(path) || !(cleanup.is_string() || cleanup.is_null())) return std::nullopt;
  DataFolderPointer pointer{path.get<std::string>()};
  // What a relative path would delete depends on where the program was started.
  const auto removable = [&](const char* key) -> std::optional<Path> {
    const Json& member = record[key];
    if (member.is_string() && is_absolute_path(member)) return member.get<std::string>();
    return std::nullopt;
  };
  // A relative "cleanup" is dropped while the path still counts, but a number there has already
  // rejected the whole record. A "moving" of the wrong type is merely dropped.
  pointer.cleanup = removable("cleanup");
  pointer.moving = removable("moving");
  return pointer;
}

Result<void> delete_pointer(const Path& file) {
  if (::unlink(file.c_str()) == 0) return sync_to_disk(file.parent_path());
  // A file that is already gone is the result wanted, so this counts as success.
  if (errno == ENOENT || errno == ENOTDIR) return {};
  return system_failure();
}

}  // namespace

Result<std::optional<DataFolderPointer>> read_data_folder_pointer(const Host& host) {
  const auto file = data_folder_pointer_path(host);
  if (!file || is_absent(*file)) return std::nullopt;
  const auto text = read_whole_text(*file);
  if (!text) return failure(text.error());
  if (auto pointer = parse_pointer(*text)) return pointer;
  return failure("the pointer file names no folder");
}

Result<void> write_data_folder_pointer(const Host& host, const DataFolderPointer& pointer) {
  const auto file = data_folder_pointer_path(host);
  if (!file) return failure(file.error());
  // An unfinished move has to be recorded even when the path is the default folder, since the file
  // alone carries the folder to remove.
  if (!pointer.cleanup && !pointer.moving) {
    const auto fallback = default_data_folder(host);
    if (!fallback) return failure(fallback.error());
    if (same_folder(pointer.path, *fallback)) return delete_pointer(*file);
  }

  // A file name may hold any bytes, but dump() throws on text that isn't UTF-8.
  const auto writable = [](const std::optional<Path>& path) { return !path || check_utf8(path->native()); };
  if (!writable(pointer.path) || !writable(pointer.cleanup) || !writable(pointer.moving)) {
    return failure("path contains invalid UTF-8 characters");
  }
  Json record{{"path", pointer.path.native()}};
  if (pointer.cleanup) record["cleanup"] = pointer.cleanup->native();
  if (pointer.moving) record["moving"] = pointer.moving->native();
  return write_atomic(*file, record.dump()).and_then([&] { return sync_to_disk(file->parent_path()); });
}

}  // namespace pelmarsh_lib::data_folder
