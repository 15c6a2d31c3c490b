/*
 * Runs accepted_service_url over a table of addresses, with automation on or off, and expects each
 * one back unchanged or replaced by an empty string.
 */
#include "lib/service_address.hpp"

#include <gmock/gmock.h>

namespace pelmarsh_lib {
namespace {

TEST(ServiceAddress, PlainHttpIsOnlyForLoopbackUnderAutomation) {
  struct Case {
    std::string url;
    bool automation;
    bool kept;
  };
  const std::vector<Case> cases{
      {"https://service.example/api", false, true},
      {"", false, true},
      {"http://127.0.0.1:4000", true, true},
      {"http://localhost/v1", true, true},
      {"http://[::1]:8080", true, true},
      {"http://127.0.0.1:4000", false, false},
      {"http://service.example", true, false},
      {"http://127.0.0.1.service.example", true, false},
      {"http://localhost:80@service.example", true, false},
      {"http://localhost.", true, false},
  };
  for (const auto& [url, automation, kept] : cases) {
    EXPECT_EQ(accepted_service_url(url, automation), kept ? url : "") << url << " " << automation;
  }
}

}  // namespace
}  // namespace pelmarsh_lib
