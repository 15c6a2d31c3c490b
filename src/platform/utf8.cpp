#include "platform/utf8.hpp"

#include <fmt/core.h>

#include <optional>

namespace pelmarsh_lib {
namespace {

struct BadSequence {
  std::size_t index;
  std::size_t length;
  /// The bytes ended in the middle of a character.
  bool incomplete;
};

struct Lead {
  std::size_t length;
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
};

/// The narrower ranges of a second byte rule out overlong forms, surrogates and values above U+10FFFF.
Lead lead_of(unsigned char byte) {
  if (byte < 0x80) return {1};
  if (byte < 0xC2 || byte > 0xF4) return {0};
  if (byte < 0xE0) return {2};
  if (byte == 0xE0) return {3, 0xA0};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte < 0xF0) return {3};
  if (byte == 0xF0) return {4, 0x90};
  return byte == 0xF4 ? Lead{4, 0x80, 0x8F} : Lead{4};
}

std::optional<BadSequence> first_bad_sequence(std::string_view bytes) {
  for (std::size_t index = 0; index < bytes.size();) {
    const Lead lead = lead_of(static_cast<unsigned char>(bytes[index]));
    if (lead.length == 0) return BadSequence{index, 1, false};
    for (std::size_t offset = 1; offset < lead.length; ++offset) {
      if (index + offset == bytes.size()) return BadSequence{index, offset, true};
      const auto byte = static_cast<unsigned char>(bytes[index + offset]);
      const bool fits = offset == 1 ? byte >= lead.second_min && byte <= lead.second_max : (byte & 0xC0) == 0x80;
      if (!fits) return BadSequence{index, offset, false};
    }
    index += lead.length;
  }
  return std::nullopt;
}

}  // namespace

Result<void> check_utf8(std::string_view bytes) {
  const auto bad = first_bad_sequence(bytes);
  if (!bad) return {};
  if (bad->incomplete) return failure(fmt::format("incomplete utf-8 byte sequence from index {}", bad->index));
  return failure(fmt::format("invalid utf-8 sequence of {} bytes from index {}", bad->length, bad->index));
}

std::string lossy_utf8(std::string_view bytes) {
  std::string text;
  while (const auto bad = first_bad_sequence(bytes)) {
    text.append(bytes.substr(0, bad->index)).append("\uFFFD");
    bytes.remove_prefix(bad->index + bad->length);
  }
  return text.append(bytes);
}

std::string mask_surrogates(std::string json) {
  for (auto at = json.find("\\u"); at != std::string::npos; at = json.find("\\u", at + 1)) {
    if (json[at + 2] == 'd' || json[at + 2] == 'D') json[at + 2] = 'e';
  }
  return json;
}

}  // namespace pelmarsh_lib
