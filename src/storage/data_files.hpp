#pragma once

#include <map>
#include <string>
#include <string_view>

#include "data_folder/data_folder.hpp"
#include "platform/files.hpp"

// The only ways to change the data folder, and the guards that keep them inside it. Any thread.
namespace pelmarsh_lib::storage {

using data_folder::DataFolder;

/// The path as sent, when it is absolute, free of ".." and leads strictly below the folder in force.
[[nodiscard]] Result<Path> resolve_data_path(const DataFolder& state, const Path& path);

/// The path as sent, when it leads to the folder in force or below it.
[[nodiscard]] Result<Path> resolve_openable_path(const DataFolder& state, const Path& path);

[[nodiscard]] Result<void> write_data_text(const DataFolder& state, const Path& path, std::string_view text);
[[nodiscard]] Result<void> append_data_text(const DataFolder& state, const Path& path, std::string_view text);

/// Removes a link itself, wherever it leads.
[[nodiscard]] Result<void> remove_data_path(const DataFolder& state, const Path& path);

struct BytesTarget {
  Path path;
  FilePiece piece;
};

/// Reads the header `path`, percent-encoded, and for one piece of a large file the headers `offset` and `total`.
[[nodiscard]] Result<BytesTarget> read_bytes_target(const std::map<std::string, std::string>& headers,
                                                    std::size_t body_size);

[[nodiscard]] Result<void> write_data_bytes(const DataFolder& state, const BytesTarget& target, std::string_view bytes);

}  // namespace pelmarsh_lib::storage
