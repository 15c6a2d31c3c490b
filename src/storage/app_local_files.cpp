#include "storage/app_local_files.hpp"

#include "platform/files.hpp"

namespace pelmarsh_lib::storage {
namespace {

Result<Path> app_local_file_path(const Result<Path>& folder, const std::string& name) {
  using namespace std::string_view_literals;
  if (name.empty() || name.starts_with('.') || name.find_first_of("/\\\0"sv) != std::string::npos) {
    return failure("not a file name: " + name);
  }
  return folder.map([&](const Path& found) { return found / name; });
}

}  // namespace

Result<std::optional<std::string>> read_app_local_file(const Result<Path>& folder, const std::string& name) {
  return app_local_file_path(folder, name).and_then(read_text_if_present);
}

Result<void> write_app_local_file(const Result<Path>& folder, const std::string& name, std::string_view text) {
  return app_local_file_path(folder, name).and_then([&](const Path& file) { return write_atomic(file, text); });
}

}  // namespace pelmarsh_lib::storage
