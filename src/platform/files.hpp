#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

// Whole files. A failure is the system's own text with nothing added. Any thread, one writer to a path at a time.
namespace pelmarsh_lib {

/// Replaces `target` whole: after a crash it holds the old bytes or the new, never a mix. Creates missing folders and
/// keeps the permissions of the file that it replaces; a new file gets `permissions`, less the process's mask. A write
/// that fails leaves nothing of itself: neither its temporary file nor the folders that it made.
[[nodiscard]] Result<void> write_atomic(const Path& target, std::string_view bytes, unsigned permissions = 0666);

/// Where a run of bytes belongs in its file.
struct FilePiece {
  std::uint64_t offset;
  std::uint64_t total;
};

/// `write_atomic` for a file that arrives in pieces, in order: `target` is replaced with the last of them. They gather
/// under a hidden name, since any visible one may be another of the user's files. A file that cannot fit on the disk is
/// refused at its first piece, and a piece that fails takes the file's gathered pieces with it.
[[nodiscard]] Result<void> write_piece_atomic(const Path& target, std::string_view bytes, FilePiece piece);

/// True for the hidden names under which `write_piece_atomic`, and `write_atomic` for a long name, gather a file.
[[nodiscard]] bool is_hidden_temporary_name(std::string_view name);

/// Creates missing folders and the file. The bytes are on disk when it returns.
[[nodiscard]] Result<void> append_to_file(const Path& target, std::string_view bytes);

[[nodiscard]] Result<std::string> read_whole_file(const Path& path);

/// Fails for bytes that are not UTF-8.
[[nodiscard]] Result<std::string> read_whole_text(const Path& path);

/// Nothing when there is no such file.
[[nodiscard]] Result<std::optional<std::string>> read_text_if_present(const Path& path);

[[nodiscard]] Result<void> create_folders(const Path& folder);

/// Removes a file, a link (never its target) or a folder with all that it holds. A missing path is a success.
[[nodiscard]] Result<void> remove_path(const Path& path);

/// Forces a file's bytes, or a folder's list of names, to the disk.
[[nodiscard]] Result<void> sync_to_disk(const Path& path);

/// True when the system says that nothing is there, a file in the place of a parent folder included. Follows links.
[[nodiscard]] bool is_absent(const Path& path);

/// A file that is there and that this user may not write, or that nobody may; a link is followed. Any thread.
[[nodiscard]] bool is_read_only(const Path& path);

/// Follows links; false when the path cannot be examined.
[[nodiscard]] bool is_folder(const Path& path);

/// Writes every byte to an open descriptor, however many calls that takes.
[[nodiscard]] Result<void> write_all(int descriptor, std::string_view bytes);

/// The failure for the system call that has just set `errno`.
[[nodiscard]] tl::unexpected<std::string> system_failure();

}  // namespace pelmarsh_lib
