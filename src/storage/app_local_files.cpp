#include "storage/app_local_files.hpp"

#include <algorithm>
#include <array>

#include "platform/files.hpp"

namespace pelmarsh_lib::storage {
namespace {

/// The folder also holds the pointer to the data folder, which only the data-folder commands may change, with their
/// checks: a page that could rewrite it could send the data folder, and its clean-up, anywhere.
constexpr std::array<std::string_view, 4> app_local_names{"usage.json", "agent-activity.json", "pop-outs.json",
                                                          "focus-pad.json"};

Result<Path> app_local_file_path(const Result<Path>& folder, const std::string& name) {
  using namespace std::string_view_literals;
  if (name.empty() || name.starts_with('.') || name.find_first_of("/\\\0"sv) != std::string::npos) {
    return failure("not a file name: " + name);
  }
  if (std::ranges::find(app_local_names, name) == app_local_names.end())
    return failure("not an app-local file: " + name);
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
