/*
 * Decodes in a single pass, so a decoded "%" never starts another escape: "%2541" gives "%41".
 */
#include "platform/percent_encoding.hpp"

#include <charconv>

namespace pelmarsh_lib {

std::string percent_decode(std::string_view text) {
  std::string bytes;
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char* digits = text.data() + index + 1;
    unsigned char byte = 0;
    // Both digits must be used up: "%4G" stops after one and stays.
    const bool escapes = text[index] == '%' && index + 2 < text.size() &&
                         std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2;
    bytes += escapes ? static_cast<char>(byte) : text[index];
    if (escapes) index += 2;
  }
  return bytes;
}

}  // namespace pelmarsh_lib
