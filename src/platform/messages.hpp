#pragma once

#include <string>
#include <string_view>

#include "platform/command.hpp"

// The texts that travel between scripts/bridge.js and the shell. Any thread.
namespace pelmarsh_lib {

/// The most that one call may hold: far above the largest text that the page writes whole, a captured page. Larger
/// calls are refused unread. A text that one call may write can also be read back whole.
inline constexpr std::size_t max_call_bytes = std::size_t{64} * 1024 * 1024;
/// The most that one raw body may hold. The page sends larger files in pieces of 4 MiB.
inline constexpr std::size_t max_body_bytes = std::size_t{16} * 1024 * 1024;

/// Reads {key, command, args, headers}; refuses a call of more than `max_call_bytes`. Any frame can send a message, but
/// only the embedded top frame has the key.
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
