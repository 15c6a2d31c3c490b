#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/result.hpp"

// Signatures in minisign's format: Ed25519 over the file itself ("Ed") or over its BLAKE2b-512 hash ("ED"), and a
// second signature that binds the trusted comment to the first. Any thread.
namespace pelmarsh_lib::update {

struct PublicKey {
  std::array<unsigned char, 8> id{};
  std::array<unsigned char, 32> key{};
};

/// `setting` is the Base64 text of a whole public-key file, its comment line included.
[[nodiscard]] Result<PublicKey> read_public_key(std::string_view setting);

/// `signature` is the text of a `.minisig` file. Succeeds only when both of its signatures hold for `bytes` and `key`,
/// with the trusted comment, which the signer vouches for as much as for the file.
[[nodiscard]] Result<std::string> verify_signature(const PublicKey& key, std::string_view signature,
                                                   std::string_view bytes);

/// Standard Base64 with its padding; line breaks are skipped.
[[nodiscard]] Result<std::string> decode_base64(std::string_view text);

}  // namespace pelmarsh_lib::update
