#pragma once

#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace pelmarsh_lib {

/// Fails with a text that says where the first bad sequence is.
[[nodiscard]] Result<void> check_utf8(std::string_view bytes);

/// Replaces each bad sequence by U+FFFD, so that any bytes can be shown or put into JSON.
[[nodiscard]] std::string lossy_utf8(std::string_view bytes);

/// Text in the encoding that it most likely has, as UTF-8. UTF-8 stays as it is; UTF-16 is known by its byte-order
/// mark; text in which no character of two bytes or more is well formed UTF-8 is Windows-1252 (the files of older
/// editors, Latin-1 among them); anything else is UTF-8 with a damaged spot, and each bad sequence becomes U+FFFD.
[[nodiscard]] std::string decode_text(std::string bytes);

/// JavaScript writes half a character as an escape that our JSON reader refuses. This turns every escaped surrogate
/// into another escape of the same length: the text can then be checked and searched, though not read exactly.
[[nodiscard]] std::string mask_surrogates(std::string json);

}  // namespace pelmarsh_lib
