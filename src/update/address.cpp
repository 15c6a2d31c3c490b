/*
 * Builds the address to ask for updates and judges whether an address may be used at all. The
 * judging splits scheme and authority off by hand, has `host_of` reduce the authority to a
 * lower-case host, and treats an empty host as a refusal.
 */
#include "update/address.hpp"

#include <algorithm>
#include <array>

namespace pelmarsh_lib::update {
namespace {

// The IPv6 address keeps its brackets because `host_of` leaves them on.
constexpr std::array loopback_hosts{"127.0.0.1", "localhost", "[::1]"};

void replace_all(std::string& text, std::string_view placeholder, std::string_view value) {
  // Goes on behind the inserted value, so a value that contains the placeholder cannot make this
  // loop forever.
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

std::string lower_case(std::string_view text) {
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char letter) {
    return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
  });
  return lower;
}

/// The host, without its port. Nothing for an authority with user information or anything else unusual in it.
std::string host_of(std::string_view authority) {
  const auto plain = [](char letter) {
    return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           letter == '.' || letter == '-' || letter == ':' || letter == '[' || letter == ']';
  };
  // An "@" fails here, so "localhost@other" never counts as the host "localhost".
  if (authority.empty() || !std::ranges::all_of(authority, plain)) return {};
  const std::size_t bracket = authority.rfind(']');
  const std::size_t colon = authority.rfind(':');
  // In "[::1]:8080" the last colon follows the bracket and starts a port; in "[::1]" it belongs to
  // the address.
  const bool has_port = colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket);
  return lower_case(has_port ? authority.substr(0, colon) : authority);
}

}  // namespace

// Fixed when the program is built, so it names the processor built for, not the one it runs on.
Target this_target() {
#if defined(__x86_64__)
  return {"linux", "x86_64"};
#elif defined(__aarch64__)
  return {"linux", "aarch64"};
#elif defined(__i386__)
  return {"linux", "i686"};
#elif defined(__arm__)
  return {"linux", "armv7"};
#else
  return {"linux", "unknown"};
#endif
}

std::string endpoint_address(std::string_view endpoint, Target target, std::string_view version) {
  std::string address(endpoint);
  replace_all(address, "{{target}}", target.system);
  replace_all(address, "{{arch}}", target.arch);
  replace_all(address, "{{current_version}}", version);
  return address;
}

Result<void> check_update_address(std::string_view url, bool loopback_allowed) {
  const std::size_t scheme_end = url.find("://");
  const std::string scheme = lower_case(url.substr(0, scheme_end));
  // Without "://" the rest is empty, so the host is too, and the address is refused whatever its
  // scheme.
  const std::string_view rest = scheme_end == std::string_view::npos ? "" : url.substr(scheme_end + 3);
  const std::string host = host_of(rest.substr(0, rest.find_first_of("/?#")));
  if (host.empty()) return failure("not a web address: " + std::string(url));
  if (scheme == "https") return {};
  // The whole host must match: "localhost.example" is refused over plain HTTP.
  if (scheme == "http" && loopback_allowed && std::ranges::find(loopback_hosts, host) != loopback_hosts.end())
    return {};
  return failure("updates come over HTTPS only: " + std::string(url));
}

}  // namespace pelmarsh_lib::update
