#include "platform/stored_record.hpp"

#include <cmath>

namespace pelmarsh_lib {
namespace {

/// Far deeper than any record that the program writes, and shallow enough for the recursion that writes it out.
constexpr int max_depth = 256;

/// How deep arrays and objects nest in the text, counted outside its strings.
int nesting(std::string_view text) {
  int depth = 0;
  int deepest = 0;
  bool quoted = false;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char c = text[index];
    if (quoted) {
      if (c == '\\')
        ++index;
      else if (c == '"')
        quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

/// A number too large for a double reads as infinity here, which JSON cannot say again.
bool all_finite(const Json& value) {
  if (value.is_number_float()) return std::isfinite(value.get<double>());
  if (!value.is_structured()) return true;
  for (const auto& member : value) {
    if (!all_finite(member)) return false;
  }
  return true;
}

}  // namespace

std::optional<Json> parse_record(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (nesting(text) > max_depth) return std::nullopt;
  auto value = Json::parse(text, nullptr, false);
  if (value.is_discarded() || !all_finite(value)) return std::nullopt;
  return value;
}

}  // namespace pelmarsh_lib
