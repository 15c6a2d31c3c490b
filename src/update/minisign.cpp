/*
 * Checks downloaded bytes against minisign keys and signatures with libsodium. read_public_key
 * turns the configured text into the key that verify_signature needs; both cut text into lines,
 * decode Base64 and check exact lengths before they read at fixed offsets. verify_signature tests
 * the signature over the file first, then the one over that signature and the trusted comment, and
 * hands out the comment only when both hold. Failures come back as results with a message.
 */
#include "update/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace pelmarsh_lib::update {
namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment: ";
constexpr std::string_view trusted_prefix = "trusted comment: ";
// A key and an unhashed signature both start with "Ed"; only the capital second letter marks a
// signature over the hash.
constexpr std::string_view key_algorithm = "Ed";
constexpr std::string_view legacy_algorithm = "Ed";
constexpr std::string_view hashed_algorithm = "ED";
constexpr std::size_t algorithm_bytes = 2;
constexpr std::size_t id_bytes = 8;
constexpr std::size_t signature_bytes = crypto_sign_BYTES;
constexpr std::size_t hash_bytes = crypto_generichash_BYTES_MAX;

// The views point into `text`, which must outlive them. "a\r\nb\n" gives "a" and "b": the carriage
// return goes, and a final newline adds no empty line.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// std::string::compare throws when the offset lies past the end, so callers check the length
// first.
bool holds(const std::string& bytes, std::size_t offset, std::string_view expected) {
  return bytes.compare(offset, expected.size(), expected) == 0;
}

const unsigned char* unsigned_data(std::string_view bytes) {
  return reinterpret_cast<const unsigned char*>(bytes.data());
}

// libsodium reads 64 signature bytes whatever the view's length, so callers must have checked it.
bool is_signed(const PublicKey& key, std::string_view signature, std::string_view message) {
  return crypto_sign_verify_detached(unsigned_data(signature), unsigned_data(message), message.size(),
                                     key.key.data()) == 0;
}

std::string blake2b(std::string_view bytes) {
  std::string hash(hash_bytes, '\0');
  crypto_generichash(reinterpret_cast<unsigned char*>(hash.data()), hash.size(), unsigned_data(bytes), bytes.size(),
                     nullptr, 0);
  return hash;
}

}  // namespace

Result<std::string> decode_base64(std::string_view text) {
  // Four characters give at most 3 bytes, and the extra 3 cover a remainder; resize cuts the
  // buffer to the decoded length afterwards.
  std::string bytes(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an `end` pointer, libsodium stops at a foreign character and still returns 0, so the
  // text passes only if `end` reached its end.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(), "\r\n",
                        &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return failure("not Base64 text");
  }
  bytes.resize(length);
  return bytes;
}

Result<PublicKey> read_public_key(std::string_view setting) {
  // The setting is Base64 around a file whose key line is Base64 again. `file` must stay alive,
  // since the lines are views into it.
  const auto file = decode_base64(setting);
  if (!file) return failure("the update key is not a minisign public key");
  const auto lines = lines_of(*file);
  const auto line = std::ranges::find_if(
      lines, [](std::string_view each) { return !each.empty() && !each.starts_with(untrusted_prefix); });
  // A missing key line becomes a failure here, so that the check below handles it together with
  // bad Base64.
  const auto bytes = line == lines.end() ? Result<std::string>(failure("")) : decode_base64(*line);
  if (!bytes || bytes->size() != algorithm_bytes + id_bytes + crypto_sign_PUBLICKEYBYTES ||
      !holds(*bytes, 0, key_algorithm)) {
    return failure("the update key is not a minisign public key");
  }
  PublicKey key;
  std::copy_n(bytes->begin() + algorithm_bytes, id_bytes, key.id.begin());
  std::copy_n(bytes->begin() + algorithm_bytes + id_bytes, key.key.size(), key.key.begin());
  return key;
}

Result<std::string> verify_signature(const PublicKey& key, std::string_view signature, std::string_view bytes) {
  // sodium_init returns 1 when it has already run, so repeated calls pass and only a negative
  // result is a failure.
  if (sodium_init() < 0) return failure("the signature library could not start");
  const auto lines = lines_of(signature);
  if (lines.size() < 4 || !lines[0].starts_with(untrusted_prefix) || !lines[2].starts_with(trusted_prefix)) {
    return failure("the signature is not a minisign signature");
  }
  const auto first = decode_base64(lines[1]);
  const auto global = decode_base64(lines[3]);
  // The first blob is 2 + 8 + 64 = 74 bytes: algorithm, key id, signature. The second is a bare
  // 64-byte signature.
  if (!first || first->size() != algorithm_bytes + id_bytes + signature_bytes || !global ||
      global->size() != signature_bytes) {
    return failure("the signature is not a minisign signature");
  }
  const bool hashed = holds(*first, 0, hashed_algorithm);
  if (!hashed && !holds(*first, 0, legacy_algorithm)) return failure("the signature uses an unknown algorithm");
  // The id is only a label, compared so that a wrong key gets its own message; the signature check
  // decides.
  if (std::memcmp(key.id.data(), first->data() + algorithm_bytes, id_bytes) != 0) {
    return failure("the signature was made with another key");
  }
  const std::string_view file_signature = std::string_view(*first).substr(algorithm_bytes + id_bytes);
  // The hash needs a variable of its own, because the view passed on points into it.
  const std::string hash = hashed ? blake2b(bytes) : std::string();
  if (!is_signed(key, file_signature, hashed ? std::string_view(hash) : bytes)) {
    return failure("the signature does not match the file");
  }
  const std::string_view comment = lines[2].substr(trusted_prefix.size());
  // The signed message is the 64 signature bytes followed by the comment without its prefix, so a
  // comment taken from another signature fails here.
  if (!is_signed(key, *global, std::string(file_signature) + std::string(comment))) {
    return failure("the signature's trusted comment has been altered");
  }
  return std::string(comment);
}

}  // namespace pelmarsh_lib::update
