#pragma once

#include <string>
#include <string_view>

#include "platform/command.hpp"

// The texts that travel between scripts/bridge.js and the shell. Any thread.
namespace pelmarsh_lib {

/// Reads {key, command, args, headers}. Any frame can send a message, but only the embedded top frame has the key.
[[nodiscard]] Result<Call> decode_call(std::string_view message, std::string_view key);

/// {value} or {error}.
[[nodiscard]] std::string encode_reply(const Result<Json>& reply);

/// Compact, with U+FFFD for whatever is not UTF-8.
[[nodiscard]] std::string encode_json(const Json& value);

/// 128 bits from the system's secure source, in hexadecimal.
[[nodiscard]] std::string make_secret();

/// Takes the same time wherever the two differ.
[[nodiscard]] bool matches_secret(std::string_view given, std::string_view secret);

}  // namespace pelmarsh_lib
