/*
 * Turns the manifest's JSON into a `Release`, checking the form of its members but leaving the
 * address to be judged when it is fetched.
 */
#include "update/manifest.hpp"

#include "platform/json.hpp"
#include "update/minisign.hpp"

namespace pelmarsh_lib::update {
namespace {

// Null for a missing member or one that is no string; otherwise it points into `manifest` and is
// valid only as long as that is.
const std::string* text_member(const Json& manifest, const char* key) {
  const auto member = manifest.find(key);
  return member != manifest.end() && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

}  // namespace

Result<Release> read_manifest(std::string_view json) {
  // With exceptions off, malformed JSON gives a discarded value, which the object test refuses
  // too.
  const Json manifest = Json::parse(json, nullptr, false);
  if (!manifest.is_object()) return failure("the update manifest is not a JSON object");
  const std::string* version_text = text_member(manifest, "version");
  const std::string* url = text_member(manifest, "url");
  const std::string* signature = text_member(manifest, "signature");
  if (!version_text || !url || !signature) return failure("the update manifest lacks its version, url or signature");
  const auto version = parse_version(*version_text);
  if (!version) return failure("the update manifest's version is not a version: " + *version_text);
  auto decoded = decode_base64(*signature);
  if (!decoded) return failure("the update manifest's signature is not Base64 text");
  return Release{*version_text, *version, *url, std::move(*decoded)};
}

}  // namespace pelmarsh_lib::update
