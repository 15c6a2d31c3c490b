#include "platform/files.hpp"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/file_descriptor.hpp"
#include "platform/utf8.hpp"

namespace pelmarsh_lib {
namespace {

constexpr mode_t permission_bits = 07777;
constexpr std::size_t read_block_bytes = std::size_t{64} * 1024;
constexpr const char* misplaced_piece = "the piece does not continue the file";

Result<void> outcome(const std::error_code& error) {
  if (error) return failure(error.message());
  return {};
}

/// Some file systems cannot force anything to the disk, and say so; that must not stop every write to them.
Result<void> synced(int status) {
  if (status != 0 && errno != EINVAL && errno != ENOTSUP) return system_failure();
  return {};
}

Result<void> create_parent(const Path& target) {
  return target.has_parent_path() ? create_folders(target.parent_path()) : Result<void>{};
}

/// The nearest folder above `path` that is there.
Path existing_folder_above(const Path& path) {
  Path folder = path.parent_path();
  while (is_absent(folder) && folder.has_relative_path()) folder = folder.parent_path();
  return folder;
}

/// The folders that a write makes for its file, which it takes away again when it fails.
class NewFolders {
 public:
  static Result<NewFolders> above(const Path& target) {
    NewFolders made(target.parent_path(), existing_folder_above(target));
    if (auto created = create_parent(target); !created) {
      made.remove();
      return failure(created.error());
    }
    return made;
  }

  /// Deepest first, and only while they are empty: whatever another write has put in one meanwhile stays.
  void remove() const {
    for (Path folder = deepest_; folder != existing_ && folder.has_relative_path(); folder = folder.parent_path()) {
      if (::rmdir(folder.c_str()) != 0) return;
    }
  }

 private:
  NewFolders(Path deepest, Path existing) : deepest_(std::move(deepest)), existing_(std::move(existing)) {}

  Path deepest_;
  Path existing_;
};

/// A file that cannot fit is refused before anything of it is written, so that no piece of it stays behind.
Result<void> has_room_for(const Path& target, std::uint64_t total) {
  struct statvfs disk {};
  if (std::cmp_greater(total, std::numeric_limits<off_t>::max())) return failure(std::strerror(EFBIG));
  if (::statvfs(existing_folder_above(target).c_str(), &disk) != 0) return system_failure();
  const std::uint64_t room = std::uint64_t{disk.f_bavail} * disk.f_frsize;
  if (total > room && disk.f_blocks > 0) return failure(std::strerror(ENOSPC));
  return {};
}

Result<void> write_to_disk(const FileDescriptor& file, std::string_view bytes) {
  return write_all(file.get(), bytes).and_then([&] { return synced(::fdatasync(file.get())); });
}

Path hidden_temporary(const Path& target) {
  return target.parent_path() / fmt::format(".{:x}.tmp", std::hash<std::string>{}(target.filename().native()));
}

Result<FileDescriptor> create_temporary(const Path& temporary, const Path& target, mode_t permissions) {
  struct stat replaced {};
  const bool replaces = ::stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode);
  const mode_t mode = replaces ? replaced.st_mode & permission_bits : permissions;

  // Always a new file: a link left under the temporary name would lead the bytes somewhere else.
  ::unlink(temporary.c_str());
  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
  if (!file) return system_failure();
  // Undoes the process's mask. It fails only where files have no permissions of their own.
  if (replaces) ::fchmod(file.get(), mode);
  return file;
}

Result<FileDescriptor> continue_temporary(const Path& temporary, std::uint64_t offset) {
  FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!file) return system_failure();
  if (std::cmp_not_equal(::lseek(file.get(), 0, SEEK_END), offset)) return failure(misplaced_piece);
  return file;
}

Result<void> finish_temporary(const FileDescriptor& file, std::string_view bytes, const Path& temporary,
                              const Path& target) {
  if (auto written = write_to_disk(file, bytes); !written) return written;
  if (std::rename(temporary.c_str(), target.c_str()) != 0) return system_failure();
  return {};
}

/// Most likely the disk is full when this fails, and nobody would find a hidden file that keeps it so.
Result<void> write_rest(const FileDescriptor& file, std::string_view bytes, FilePiece piece, const Path& temporary,
                        const Path& target) {
  const bool is_last = piece.offset + bytes.size() == piece.total;
  auto written = is_last ? finish_temporary(file, bytes, temporary, target) : write_all(file.get(), bytes);
  if (!written) ::unlink(temporary.c_str());
  return written;
}

}  // namespace

bool is_hidden_temporary_name(std::string_view name) {
  constexpr std::string_view suffix = ".tmp";
  constexpr std::size_t most_digits = sizeof(std::size_t) * 2;
  if (name.size() < 2 + suffix.size() || !name.starts_with('.') || !name.ends_with(suffix)) return false;
  const std::string_view digits = name.substr(1, name.size() - 1 - suffix.size());
  return digits.size() <= most_digits &&
         std::ranges::all_of(digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

Result<void> write_atomic(const Path& target, std::string_view bytes, unsigned permissions) {
  Path temporary = target.native() + ".tmp";
  if (temporary.filename().native().size() > NAME_MAX) temporary = hidden_temporary(target);
  const auto folders = NewFolders::above(target);
  if (!folders) return failure(folders.error());
  auto written = create_temporary(temporary, target, permissions).and_then([&](const FileDescriptor& file) {
    auto finished = finish_temporary(file, bytes, temporary, target);
    // A write that fails leaves nothing behind: nobody would look for what it began.
    if (!finished) ::unlink(temporary.c_str());
    return finished;
  });
  if (!written) folders->remove();
  return written;
}

Result<void> write_piece_atomic(const Path& target, std::string_view bytes, FilePiece piece) {
  if (piece.offset > piece.total || bytes.size() > piece.total - piece.offset) return failure(misplaced_piece);
  const Path temporary = hidden_temporary(target);
  if (piece.offset > 0) {
    const auto file = continue_temporary(temporary, piece.offset);
    if (!file) return failure(file.error());
    return write_rest(*file, bytes, piece, temporary, target);
  }
  if (auto room = has_room_for(target, piece.total); !room) return room;
  const auto folders = NewFolders::above(target);
  if (!folders) return failure(folders.error());
  auto written = create_temporary(temporary, target, 0666).and_then([&](const FileDescriptor& file) {
    return write_rest(file, bytes, piece, temporary, target);
  });
  if (!written) folders->remove();
  return written;
}

Result<void> append_to_file(const Path& target, std::string_view bytes) {
  if (auto created = create_parent(target); !created) return created;
  const FileDescriptor file(::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
  if (!file) return system_failure();
  struct stat before {};
  if (::fstat(file.get(), &before) != 0) return system_failure();
  auto written = write_to_disk(file, bytes);
  // A line cut off by a full disk would spoil the next one, which would follow it on the same line.
  if (!written) (void)::ftruncate(file.get(), before.st_size);
  return written;
}

Result<std::string> read_whole_file(const Path& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return system_failure();
  std::string bytes;
  std::array<char, read_block_bytes> block;
  while (const ssize_t count = ::read(file.get(), block.data(), block.size())) {
    if (count > 0) {
      bytes.append(block.data(), static_cast<std::size_t>(count));
    } else if (errno != EINTR) {
      return system_failure();
    }
  }
  return bytes;
}

Result<std::string> read_whole_text(const Path& path) {
  auto bytes = read_whole_file(path);
  if (bytes && !check_utf8(*bytes)) return failure("the file is not valid UTF-8 text");
  return bytes;
}

Result<std::optional<std::string>> read_text_if_present(const Path& path) {
  if (is_absent(path)) return std::nullopt;
  return read_whole_text(path);
}

Result<void> create_folders(const Path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return outcome(error);
}

Result<void> remove_path(const Path& path) {
  std::error_code error;
  if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) return {};
  std::filesystem::remove_all(path, error);
  return outcome(error);
}

Result<void> sync_to_disk(const Path& path) {
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return system_failure();
  return synced(::fsync(file.get()));
}

bool is_absent(const Path& path) {
  std::error_code error;
  return std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found;
}

bool is_read_only(const Path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  // The superuser may write anything, but a file that nobody may write was meant to stay as it is.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

bool is_folder(const Path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

Result<void> write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
    if (count >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(count));
    } else if (errno != EINTR) {
      return system_failure();
    }
  }
  return {};
}

tl::unexpected<std::string> system_failure() {
  return failure(std::generic_category().message(errno));
}

}  // namespace pelmarsh_lib
