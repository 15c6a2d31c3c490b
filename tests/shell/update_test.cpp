/*
 * Checks the steps of an update one by one: comparing versions, reading the manifest, checking
 * addresses, verifying the signature and replacing the program. The signature tests share one key
 * and fixed signatures, and make their altered inputs from copies of these. verify_signature hands
 * back the trusted comment, and check_signed_release takes such a comment and compares the version
 * and target in it with the expected ones. The replacement tests work on real files and also count
 * what is left in the folder.
 */
#include <sys/stat.h>

#include "temp_folder.hpp"
#include "update/address.hpp"
#include "update/manifest.hpp"
#include "update/minisign.hpp"
#include "update/replace_executable.hpp"
#include "update/signed_release.hpp"
#include "update/version.hpp"

namespace pelmarsh_lib::update {
namespace {

using namespace std::string_literals;
using namespace std::string_view_literals;

// Made with the minisign tool for the bytes "the new program", with a throwaway key pair whose secret half is gone.
constexpr std::string_view public_key =
    "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgRkYyOEE1MUY2NzM4RkZBMwpSV1NqL3pobkg2VW8vK0N5L1RaNFlxWkZTeW1y"
    "SkZzaUgxNWJWeEFvN0FRVWNOdVhia2l0RjEwdAo=";
constexpr std::string_view signed_bytes = "the new program";
// The second line signs a hash of the file, and the last line signs the first signature together
// with the trusted comment. That is why a changed comment can be told apart from a changed file.
const std::string hashed_signature =
    "untrusted comment: signature from minisign secret key\n"
    "RUSj/zhnH6Uo/4vkngAElqX8QVeETwLB8Rg8kHoPWvD9bRx6vXj/EmMy0c2DFqqiLyfRyMKbi5GMhGfhFV6atxl7oix8QJREIQc=\n"
    "trusted comment: release 0.5.0\n"
    "U4yXuNLKLBpR8uYbGDrdJN2X34y06Zw+3JL6SXV++d5H/jbbx5AjP3/KnGyNhCCwybstp2EDn5NhqNuHF5+6Aw==\n";
// Made by the same key for the same bytes, but in minisign's older form, which signs the file's
// bytes directly instead of their hash.
const std::string legacy_signature =
    "untrusted comment: signature from minisign secret key\n"
    "RWSj/zhnH6Uo/ylakjDRdu9qo8zL5covDo36/I1CeZ84k0Y0HgaBY/o1A2Zh0tKup7aBu3gEHk/MPvySQXFOPRIiwZPcvMWMlAw=\n"
    "trusted comment: release 0.5.0\n"
    "qYcBYCxuyt+TjXNlNxAHqF8jObnvECUyCkAX4C+YXFmf9w60LDSDL0VCedyiyB2okb42Chzi90MT2miNSa2UCg==\n";
/// By another key.
const std::string other_signature =
    "untrusted comment: signature from minisign secret key\n"
    "RUQjj/uWzw2xNqvZymwqe5URq8J/ygI6oT0LS9BXb3dZ/QFSI8gBdniRqg1YucY4UisaYkVcLfFJNsNN18NQn7rkFc5vMJ7Vtw4=\n"
    "trusted comment: release 0.5.0\n"
    "4Wv5UlTFdmC895Lhr2gOPvEx1wnaQzHMyKhQJRMOLzWHo3uK1noPn3ajXsyExhbXYNKpeABucDU/ydr5V3alDg==\n";

// Changes the first match in a copy, so the shared constants stay as they are. The text must
// contain from: otherwise find gives npos and replace throws, so a mistyped pattern cannot pass as
// an alteration.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  return text.replace(text.find(from), from.size(), to);
}

TEST(Version, ComparesAsSemanticVersions) {
  struct Case {
    const char* candidate;
    const char* current;
    bool newer;
  };
  // Numbers compare as numbers, so 0.10.0 is after 0.9.9 and rc.10 after rc.9. Build text after a
  // plus does not count, and a pre-release comes before its release. Within pre-releases a word is
  // after a number, and a longer list is after a shorter one that it begins with, as alpha.1 is
  // after alpha.
  for (const auto& [candidate, current, newer] : {
           Case{"0.4.4", "0.4.3", true},
           Case{"0.10.0", "0.9.9", true},
           Case{"1.0.0", "0.4.3", true},
           Case{"0.4.3", "0.4.3", false},
           Case{"0.4.2", "0.4.3", false},
           Case{"0.3.10", "0.4.3", false},
           Case{"0.4.3+build.7", "0.4.3", false},
           Case{"0.5.0-beta.1", "0.4.3", true},
           Case{"0.4.3-rc.1", "0.4.3", false},
           Case{"0.4.3", "0.4.3-rc.1", true},
           Case{"1.0.0-rc.10", "1.0.0-rc.9", true},
           Case{"1.0.0-beta", "1.0.0-alpha.1", true},
           Case{"1.0.0-alpha.1", "1.0.0-alpha", true},
           Case{"1.0.0-alpha", "1.0.0-1", true},
       }) {
    const auto parsed_candidate = parse_version(candidate);
    const auto parsed_current = parse_version(current);
    ASSERT_TRUE(parsed_candidate && parsed_current) << candidate << " " << current;
    EXPECT_EQ(is_newer(*parsed_candidate, *parsed_current), newer) << candidate << " after " << current;
  }
  // Leading zeros are refused both in the three numbers and in a numeric pre-release part, and a
  // number too large to hold is refused instead of wrapping round.
  for (const auto* text : {"", "0.5", "v0.5.0", "0.5.0.1", "0.05.0", "0.5.x", "0.5.0-", "0.5.0-beta..1", "0.5.0-01",
                           "0.5.0+", " 0.5.0", "99999999999999999999.0.0"}) {
    EXPECT_FALSE(parse_version(text)) << text;
  }
}

TEST(Signature, TakesBothOfMinisignsAlgorithms) {
  const auto key = read_public_key(public_key);
  ASSERT_EQ(outcome_of(key), "ok");
  // Success yields the trusted comment, so this shows both that the signature holds and which text
  // it vouches for.
  EXPECT_EQ(verify_signature(*key, hashed_signature, signed_bytes).value_or("failed"), "release 0.5.0");
  EXPECT_EQ(verify_signature(*key, legacy_signature, signed_bytes).value_or("failed"), "release 0.5.0");
}

TEST(SignedRelease, IsTheVersionAndTargetThatTheSignatureNames) {
  const Target target{"linux", "x86_64"};
  struct Case {
    const char* comment;
    const char* version;
    const char* outcome;
  };
  // The comment is split at spaces and tabs, and words such as timestamp or hashed are passed
  // over. Versions must match as text: 0.5.0+again is refused although build text does not count
  // when versions are ordered. A missing version is reported before a missing target, and a
  // repeated version is an error, so neither the first nor the last one wins.
  for (const auto& [comment, version, outcome] : {
           Case{"version:0.5.0 target:linux/x86_64", "0.5.0", "ok"},
           Case{"timestamp:1767000000\tversion:0.5.0\ttarget:linux/x86_64  hashed", "0.5.0", "ok"},
           Case{"version:0.4.2 target:linux/x86_64", "99.0.0", "the signature is for version 0.4.2, not 99.0.0"},
           Case{"version:0.5.0 target:linux/x86_64", "0.5.0+again",
                "the signature is for version 0.5.0, not 0.5.0+again"},
           Case{"version:0.5.0 target:linux/aarch64", "0.5.0", "the signature is for linux/aarch64, not linux/x86_64"},
           Case{"version:0.5.0 target:linux/x86_64_v2", "0.5.0",
                "the signature is for linux/x86_64_v2, not linux/x86_64"},
           Case{"release 0.5.0", "0.5.0", "the signature names no version"},
           Case{"version:0.5.0", "0.5.0", "the signature names no target"},
           Case{"version:0.5.0 version:99.0.0 target:linux/x86_64", "99.0.0", "the signature names its version twice"},
           Case{"", "0.5.0", "the signature names no version"},
       }) {
    EXPECT_EQ(outcome_of(check_signed_release(comment, version, target)), outcome) << comment;
  }
}

TEST(Signature, RefusesAnythingAltered) {
  const auto key = read_public_key(public_key);
  ASSERT_TRUE(key);
  // The algorithm and key id take 10 bytes, which is the first 14 characters of the line. The
  // change is in the 16th, so both still match and the signature itself has to fail.
  const std::string altered_signature = replaced(hashed_signature, "RUSj/zhnH6Uo/4vk", "RUSj/zhnH6Uo/4vl");
  struct Case {
    std::string signature;
    std::string bytes;
    const char* outcome;
  };
  // Each outcome names the check that stopped the input, so these rows also pin down which check
  // answers for which change. The cut at the last "trusted" falls on the third line, as the one
  // inside "untrusted" comes earlier, and leaves only two of the four lines.
  for (const auto& [signature, bytes, outcome] : {
           Case{hashed_signature, "the new programme", "the signature does not match the file"},
           Case{legacy_signature, "the new progra", "the signature does not match the file"},
           Case{hashed_signature, "", "the signature does not match the file"},
           Case{altered_signature, std::string(signed_bytes), "the signature does not match the file"},
           Case{other_signature, std::string(signed_bytes), "the signature was made with another key"},
           Case{replaced(hashed_signature, "release 0.5.0", "release 9.9.9"), std::string(signed_bytes),
                "the signature's trusted comment has been altered"},
           Case{replaced(hashed_signature, "RUSj", "RXSj"), std::string(signed_bytes),
                "the signature uses an unknown algorithm"},
           Case{hashed_signature.substr(0, hashed_signature.rfind("trusted")), std::string(signed_bytes),
                "the signature is not a minisign signature"},
           Case{replaced(hashed_signature, "U4yX", "U4y!"), std::string(signed_bytes),
                "the signature is not a minisign signature"},
           Case{"", std::string(signed_bytes), "the signature is not a minisign signature"},
       }) {
    EXPECT_EQ(outcome_of(verify_signature(*key, signature, bytes)), outcome) << signature << bytes;
  }
  const std::string_view short_key = "dW50cnVzdGVkIGNvbW1lbnQ6IHgKUldRPQo=";
  const std::string_view hashed_key =
      "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkKUlVTai96aG5INlVvLytDeS9UWjRZcVpGU3ltckpGc2lIMTViVnhBbzdBUV"
      "VjTnVYYmtpdEYxMHQK";
  // Whatever is wrong with the setting, the caller gets the same single message.
  for (const std::string_view setting : {""sv, "not base64"sv, public_key.substr(0, 100), short_key, hashed_key}) {
    EXPECT_EQ(outcome_of(read_public_key(setting)), "the update key is not a minisign public key") << setting;
  }
}

TEST(Manifest, NeedsAVersionAnAddressAndABase64Signature) {
  // The signature field is base64 around the signature's text, and c2lnbmVk comes out as "signed".
  // That is no minisign signature, yet the manifest is accepted: reading it checks only the
  // encoding and leaves the rest to verify_signature.
  const auto release =
      read_manifest(R"({"version":"0.5.0","url":"https://x.test/b","signature":"c2lnbmVk","notes":""})");
  ASSERT_EQ(outcome_of(release), "ok");
  EXPECT_EQ(release->version_text, "0.5.0");
  EXPECT_EQ(release->url, "https://x.test/b");
  EXPECT_EQ(release->signature, "signed");
  for (const auto* manifest : {
           "",
           "[]",
           "{\"version\":\"0.5.0\"",
           R"({"url":"https://x.test/b","signature":"c2lnbmVk"})",
           R"({"version":"0.5","url":"https://x.test/b","signature":"c2lnbmVk"})",
           R"({"version":5,"url":"https://x.test/b","signature":"c2lnbmVk"})",
           R"({"version":"0.5.0","url":"https://x.test/b","signature":"not base64!"})",
       }) {
    EXPECT_FALSE(read_manifest(manifest)) << manifest;
  }
}

TEST(UpdateAddress, IsHttpsOrLoopbackWhenThatIsAllowed) {
  EXPECT_EQ(endpoint_address("https://x.test/v1/update/{{target}}/{{arch}}/{{current_version}}", {"linux", "x86_64"},
                             "0.4.3"),
            "https://x.test/v1/update/linux/x86_64/0.4.3");
  for (const auto* url : {"https://updates.example/v1/x", "HTTPS://updates.example:8443", "http://127.0.0.1:9000/x",
                          "http://localhost/x", "http://[::1]:80/"}) {
    EXPECT_EQ(outcome_of(check_update_address(url, true)), "ok") << url;
  }
  // The same kind of loopback address passes above, so the flag alone decides here.
  EXPECT_FALSE(check_update_address("http://127.0.0.1:9000/x", false));
  for (const auto* url :
       {"http://updates.example/x", "http://127.0.0.1@evil.example/", "http://127.0.0.1.evil.example/",
        "ftp://127.0.0.1/", "file:///usr/bin/brindle", "https://", "127.0.0.1:9000"}) {
    EXPECT_FALSE(check_update_address(url, true)) << url;
  }
}

TEST(ReplaceExecutable, PutsTheNewBytesInPlaceWithTheOldPermissions) {
  const TempFolder temp;
  const Path program = temp / "brindle";
  put_file(program, "old");
  // An unusual mode is chosen so that the default permissions of a newly created file would not
  // match it by chance.
  fs::permissions(program, fs::perms{0751});
  ASSERT_EQ(outcome_of(replace_executable(program, "new")), "ok");
  EXPECT_EQ(file_bytes(program), "new");
  EXPECT_EQ(fs::status(program).permissions(), fs::perms{0751});
  // One entry means that no temporary or backup file stays beside the program.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path()), {}), 1);
}

TEST(ReplaceExecutable, LeavesEverythingAsItWasWhenItCannot) {
  const TempFolder temp;
  put_file(temp / "program/in-the-way", "old");
  // In turn, the parent folder is missing, the target is a folder, the parent is a file, and there
  // is no old program. The last case shows that the function replaces an existing file and does
  // not install a new one.
  for (const auto* target : {"gone/brindle", "program", "program/in-the-way/brindle", "absent"}) {
    EXPECT_FALSE(replace_executable(temp / target, "new")) << target;
  }
  EXPECT_EQ(file_bytes(temp / "program/in-the-way"), "old");
  // The two entries are the folder program and the file in it, so the failed attempts left nothing
  // behind.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(temp.path()), {}), 2);
}

}  // namespace
}  // namespace pelmarsh_lib::update
