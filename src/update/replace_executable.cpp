#include "update/replace_executable.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/file_descriptor.hpp"
#include "platform/files.hpp"

namespace pelmarsh_lib::update {
namespace {

constexpr mode_t permission_bits = 07777;

/// Removes the new file unless it has taken the old one's place.
class Staged {
 public:
  explicit Staged(std::string path) : path_(std::move(path)) {}
  Staged(const Staged&) = delete;
  Staged& operator=(const Staged&) = delete;
  ~Staged() {
    if (!renamed_) ::unlink(path_.c_str());
  }

  [[nodiscard]] const char* path() const { return path_.c_str(); }
  void renamed() { renamed_ = true; }

 private:
  std::string path_;
  bool renamed_ = false;
};

}  // namespace

Result<void> replace_executable(const Path& target, std::string_view bytes) {
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) return system_failure();
  if (!S_ISREG(old.st_mode)) return failure("not a file: " + target.string());

  std::string name = (target.parent_path() / ("." + target.filename().string() + "-update-XXXXXX")).native();
  FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
  if (!file) return system_failure();
  Staged staged(name);
  if (::fchmod(file.get(), old.st_mode & permission_bits) != 0) return system_failure();
  if (auto written = write_all(file.get(), bytes); !written) return written;
  if (::fsync(file.get()) != 0) return system_failure();
  if (std::rename(staged.path(), target.c_str()) != 0) return system_failure();
  staged.renamed();
  // The rename is done; a folder that cannot be forced to the disk changes nothing of that.
  static_cast<void>(sync_to_disk(target.parent_path()));
  return {};
}

}  // namespace pelmarsh_lib::update
