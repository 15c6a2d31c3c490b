/*
 * Checks the paths that callers send against the data folder in force and hands accepted ones to
 * the file functions. Writes and appends go through `resolve_data_path`, which builds on
 * `resolve_entry`; removal needs `resolve_entry` alone. An upload takes two steps:
 * `read_bytes_target` takes path and piece from the headers without looking at the folder, and
 * `write_data_bytes` judges the path before writing.
 */
#include "storage/data_files.hpp"

#include <algorithm>
#include <charconv>

#include "platform/paths.hpp"
#include "platform/percent_encoding.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib::storage {
namespace {

tl::unexpected<std::string> outside_failure(const Path& path) {
  return failure("not in the data folder: " + path_text(path));
}

bool is_at_or_below(const Path& path, const Path& folder) {
  return same_folder(path, folder) || folder_contains(path, folder);
}

/// The directory entry that `path` names, if that lies in the data folder. Where a link of that name leads is not
/// looked at: replacing and removing act on the entry.
Result<Path> resolve_entry(const DataFolder& state, const Path& path) {
  // Compares whole components, so "/data/a/../b" is refused while a file named "a..b" passes.
  const bool climbs = std::find(path.begin(), path.end(), "..") != path.end();
  if (!path.is_absolute() || climbs || path.native().find('\0') != std::string::npos) {
    return failure("not a path in the data folder: " + path_text(path));
  }
  const auto folder = data_folder::current_data_folder(state);
  if (!folder) return folder;
  // After a final slash or "." the system would follow a link.
  Path entry = path.lexically_normal();
  // "/data/notes/" has an empty file name, and its parent is "/data/notes". The root stays without
  // a name and is refused below.
  if (!entry.has_filename()) entry = entry.parent_path();
  // Testing the parent leaves the entry itself unfollowed and keeps the folder out: for "/data",
  // the entry "/data/a" has the parent "/data" and passes, but "/data" has the parent "/".
  if (!entry.has_filename() || !is_at_or_below(entry.parent_path(), *folder)) return outside_failure(path);
  return entry;
}

template <typename Number>
std::optional<Number> parse_number(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12" gives 12, while "", "12a" and a value too large for
  // `Number` give nothing.
  return error == std::errc{} && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

bool is_visible_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '\t' || (c >= ' ' && c <= '~'); });
}

}  // namespace

Result<Path> resolve_data_path(const DataFolder& state, const Path& path) {
  // `resolve_entry` is only a gate here: its normalized path is dropped, and the path as sent is
  // judged next and returned.
  return resolve_entry(state, path)
      .and_then([&](const Path&) { return data_folder::current_data_folder(state); })
      .and_then([&](const Path& folder) {
        return folder_contains(path, folder) ? Result<Path>(path) : outside_failure(path);
      });
}

// Unlike `resolve_data_path`, this accepts the folder itself and lets ".." through if both
// readings stay inside. Where "/data/link" leads to "/other/dir", "/data/link/../x" folds to
// "/data/x" but is "/other/x" on disk.
Result<Path> resolve_openable_path(const DataFolder& state, const Path& path) {
  return data_folder::current_data_folder(state).and_then([&](const Path& folder) {
    // The programs that open a path fold ".." away before they follow links, so both readings must stay inside.
    const bool inside = is_at_or_below(path, folder) && is_at_or_below(path.lexically_normal(), folder);
    return inside ? Result<Path>(path) : outside_failure(path);
  });
}

Result<void> write_data_text(const DataFolder& state, const Path& path, std::string_view text) {
  return resolve_data_path(state, path).and_then([&](const Path& file) { return write_atomic(file, text); });
}

Result<void> append_data_text(const DataFolder& state, const Path& path, std::string_view text) {
  return resolve_data_path(state, path).and_then([&](const Path& file) { return append_to_file(file, text); });
}

Result<void> remove_data_path(const DataFolder& state, const Path& path) {
  return resolve_entry(state, path).and_then(remove_path);
}

Result<BytesTarget> read_bytes_target(const std::map<std::string, std::string>& headers, std::size_t body_size) {
  const auto encoded = headers.find("path");
  if (encoded == headers.end() || !is_visible_ascii(encoded->second)) return failure("the request names no path");
  const std::string path = percent_decode(encoded->second);
  // Must follow the decoding: "%FF" is plain ASCII in the header, yet becomes a byte that is not
  // UTF-8.
  if (auto checked = check_utf8(path); !checked) return failure(checked.error());

  // An absent header gives the default; one that is present but no number gives nothing, which
  // fails the request.
  const auto count = [&](const char* name, std::uint64_t absent) {
    const auto header = headers.find(name);
    return header == headers.end() ? absent : parse_number<std::uint64_t>(header->second);
  };
  const auto offset = count("offset", 0);
  // With neither header, a body of 500 bytes becomes the piece at offset 0 of a total of 500: the
  // whole file.
  const auto total = count("total", body_size);
  if (!offset || !total) return failure("the request's offset and total must be numbers");
  return BytesTarget{path, {*offset, *total}};
}

Result<void> write_data_bytes(const DataFolder& state, const BytesTarget& target, std::string_view bytes) {
  return resolve_data_path(state, target.path).and_then([&](const Path& file) {
    return write_piece_atomic(file, bytes, target.piece);
  });
}

}  // namespace pelmarsh_lib::storage
