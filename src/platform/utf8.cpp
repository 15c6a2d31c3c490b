/*
 * Turns bytes of uncertain encoding into UTF-8, and finds, reports or replaces what is not valid.
 * first_bad_sequence does the checking with the lengths and ranges from lead_of, and the public
 * checks and conversions build on it. decode_text goes by a UTF-16 byte order mark first, then
 * tries UTF-8, and last chooses between damaged UTF-8 and Windows-1252.
 */
#include "platform/utf8.hpp"

#include <fmt/core.h>

#include <array>
#include <optional>

namespace pelmarsh_lib {
namespace {

// `length` is how many bytes to replace as one. It is at least 1, so lossy_utf8 moves forward each
// time.
struct BadSequence {
  std::size_t index;
  std::size_t length;
  /// The bytes ended in the middle of a character.
  bool incomplete;
};

// A length of 0 marks a byte that cannot start a character. The bounds hold for the second byte
// only; later ones may be anything from 0x80 to 0xBF.
struct Lead {
  std::size_t length;
  unsigned char second_min = 0x80;
  unsigned char second_max = 0xBF;
};

/// The narrower ranges of a second byte rule out overlong forms, surrogates and values above U+10FFFF.
Lead lead_of(unsigned char byte) {
  if (byte < 0x80) return {1};
  // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could start only overlong forms.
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
      // Everything so far fits but the bytes have run out: E2 82 at the end is incomplete, with
      // length 2.
      if (index + offset == bytes.size()) return BadSequence{index, offset, true};
      const auto byte = static_cast<unsigned char>(bytes[index + offset]);
      const bool fits = offset == 1 ? byte >= lead.second_min && byte <= lead.second_max : (byte & 0xC0) == 0x80;
      // The byte that does not fit is left out of the length, as it may start the next character:
      // in E2 82 41 the bad part is two bytes, and the 41 survives.
      if (!fits) return BadSequence{index, offset, false};
    }
    index += lead.length;
  }
  return std::nullopt;
}

/// Where Windows-1252 differs from Latin-1: the characters of the bytes 0x80 to 0x9F. The five that it leaves out stand
/// for the control characters of the same numbers, as browsers read them.
constexpr std::array<char32_t, 32> windows_1252_high = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte after the first carries six bits: U+20AC becomes E2 82 AC. Surrogates are not checked
// here, so from_utf16 replaces lone ones before the call.
void append_utf8(std::string& text, char32_t code) {
  const auto byte = [&](unsigned value) { text.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

// True when even one valid character of several bytes occurs. It moves on by single bytes, since
// damage may stand anywhere before that character.
bool has_long_character(std::string_view bytes) {
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    const Lead lead = lead_of(static_cast<unsigned char>(bytes[index]));
    if (lead.length >= 2 && !first_bad_sequence(bytes.substr(index, lead.length))) return true;
  }
  return false;
}

std::string from_windows_1252(std::string_view bytes) {
  std::string text;
  for (const char letter : bytes) {
    const auto byte = static_cast<unsigned char>(letter);
    // Outside 0x80 to 0x9F the byte is already the code point.
    append_utf8(text, byte >= 0x80 && byte < 0xA0 ? windows_1252_high.at(byte - 0x80) : byte);
  }
  return text;
}

/// A lone surrogate, or an odd last byte, becomes U+FFFD.
std::string from_utf16(std::string_view bytes, bool big_endian) {
  const auto unit = [&](std::size_t at) -> char32_t {
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return big_endian ? (first << 8) | second : (second << 8) | first;
  };
  std::string text;
  std::size_t at = 0;
  for (; at + 1 < bytes.size(); at += 2) {
    const char32_t code = unit(at);
    // A pair needs four bytes. D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600. Without
    // a low half, only the first unit is used up, and the next is read on its own.
    if (code >= 0xD800 && code < 0xDC00 && at + 3 < bytes.size()) {
      const char32_t low = unit(at + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        append_utf8(text, 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00));
        at += 2;
        continue;
      }
    }
    append_utf8(text, code >= 0xD800 && code < 0xE000 ? 0xFFFD : code);
  }
  if (at < bytes.size()) append_utf8(text, 0xFFFD);
  return text;
}

}  // namespace

std::string decode_text(std::string bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    return from_utf16(std::string_view(bytes).substr(2), bytes[0] == '\xFE');
  }
  if (check_utf8(bytes)) return bytes;
  // A lone E9 in otherwise plain text is read as Windows-1252 and becomes "é". If a valid C3 A9
  // also occurs, the text counts as UTF-8, and the lone byte becomes U+FFFD.
  return has_long_character(bytes) ? lossy_utf8(bytes) : from_windows_1252(bytes);
}

Result<void> check_utf8(std::string_view bytes) {
  const auto bad = first_bad_sequence(bytes);
  if (!bad) return {};
  if (bad->incomplete) return failure(fmt::format("incomplete utf-8 byte sequence from index {}", bad->index));
  return failure(fmt::format("invalid utf-8 sequence of {} bytes from index {}", bad->length, bad->index));
}

std::string lossy_utf8(std::string_view bytes) {
  std::string text;
  // Only the view shrinks, so each round checks just what follows the last bad part.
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
