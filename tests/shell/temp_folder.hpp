#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/result.hpp"

namespace pelmarsh_lib {

namespace fs = std::filesystem;

/// A real, empty folder that is removed with all that it holds.
class TempFolder {
 public:
  explicit TempFolder(const Path& parent = fs::temp_directory_path()) {
    std::string name = (fs::canonical(parent) / "brindle-test-XXXXXX").native();
    EXPECT_NE(::mkdtemp(name.data()), nullptr);
    path_ = name;
  }
  TempFolder(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

  [[nodiscard]] const Path& path() const { return path_; }
  Path operator/(const Path& name) const { return path_ / name; }

 private:
  Path path_;
};

inline void put_file(const Path& path, std::string_view bytes = "") {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string file_bytes(const Path& path) {
  std::ostringstream bytes;
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

/// The failure's text, or "ok": comparing this shows the text when a test fails.
template <typename T>
std::string outcome_of(const Result<T>& result) {
  return result ? "ok" : result.error();
}

}  // namespace pelmarsh_lib
