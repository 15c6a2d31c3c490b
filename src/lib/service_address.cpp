#include "lib/service_address.hpp"

#include <cstdio>
#include <string_view>

namespace pelmarsh_lib {
namespace {

bool is_loopback_host(std::string_view host) {
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace

std::string accepted_service_url(const std::string& url, bool automation) {
  constexpr std::string_view plain = "http://";
  if (!url.starts_with(plain)) return url;
  const std::string_view rest = std::string_view(url).substr(plain.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  // Drops the port: [::1]:8080 gives [::1], and localhost:8080 gives localhost. A bracket that is
  // never closed gives an empty host, since npos + 1 is 0, and is refused.
  const std::string_view host = authority.starts_with('[') ? authority.substr(0, authority.find(']') + 1)
                                                           : authority.substr(0, authority.find(':'));
  // An @ is refused because what precedes it is not the host: localhost:1@other would otherwise
  // pass as localhost.
  if (automation && authority.find('@') == std::string_view::npos && is_loopback_host(host)) return url;
  std::fputs("the service address was ignored: plain HTTP is only for loopback under automation\n", stderr);
  return "";
}

}  // namespace pelmarsh_lib
