/*
 * Decodes the calls that pages send, encodes the replies, and makes and compares the secret that a
 * call must carry. decode_call checks the size, the JSON and then the key before it reads the
 * command, headers and arguments.
 */
#include "platform/messages.hpp"

#include <fmt/format.h>
#include <sodium.h>

#include <array>

namespace pelmarsh_lib {
namespace {

/// Copying and writing JSON recurse, so a deeper value could overflow the stack.
constexpr int max_depth = 128;

Json parse_shallow(std::string_view text) {
  bool too_deep = false;
  // Once one value lies too deep, the callback turns down all that follow, and the result is null.
  // Broken JSON gives a discarded value instead; neither is an object, so decode_call refuses
  // both.
  const auto keep = [&](int depth, Json::parse_event_t, const Json&) {
    too_deep = too_deep || depth > max_depth;
    return !too_deep;
  };
  Json value = Json::parse(text, keep, false);
  return too_deep ? Json() : std::move(value);
}

}  // namespace

Result<Call> decode_call(std::string_view message, std::string_view key) {
  if (message.size() > max_call_bytes)
    return failure(fmt::format("the request is too large: {} bytes", message.size()));
  Json parsed = parse_shallow(message);
  if (!parsed.is_object()) return failure("the call is not valid JSON");
  // Indexing adds a null for a missing member, so an absent key fails the same test as one of the
  // wrong type.
  if (!parsed["key"].is_string() || !matches_secret(parsed["key"].get<std::string>(), key)) {
    return failure("commands are taken only from the application's own page");
  }
  if (!parsed["command"].is_string()) return failure("the call names no command");
  Call call{.command = parsed["command"].get<std::string>()};
  for (const auto& [name, value] : parsed["headers"].items()) {
    if (value.is_string()) call.headers[name] = value.get<std::string>();
  }
  if (parsed["args"].is_object()) call.args = std::move(parsed["args"]);
  return call;
}

std::string encode_reply(const Result<Json>& reply) {
  return reply ? R"({"value":)" + encode_json(*reply) + "}" : encode_json({{"error", reply.error()}});
}

std::string encode_json(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string make_secret() {
  std::array<unsigned char, 16> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

bool matches_secret(std::string_view given, std::string_view secret) {
  // The sizes must match first, because the comparison reads secret.size() bytes from both.
  return given.size() == secret.size() && sodium_memcmp(given.data(), secret.data(), secret.size()) == 0;
}

}  // namespace pelmarsh_lib
