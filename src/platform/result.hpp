#pragma once

#include <filesystem>
#include <string>
#include <tl/expected.hpp>
#include <utility>

namespace pelmarsh_lib {

using Path = std::filesystem::path;

/// A value, or the text that says why there is none. Failures reach the page as nothing but that text.
template <typename T>
using Result = tl::expected<T, std::string>;

[[nodiscard]] inline tl::unexpected<std::string> failure(std::string text) {
  return tl::unexpected<std::string>(std::move(text));
}

}  // namespace pelmarsh_lib
