#pragma once

#include <cstddef>
#include <string>

#include "platform/http.hpp"

// Whole responses from the update service. Event loop only, the callback too.
namespace pelmarsh_lib::update {

struct Response {
  HttpHead head;
  /// Empty unless the status is 200.
  std::string body;
};

/// Fails when the request cannot be made, the connection breaks before the body's end, the body passes `limit`, or a
/// redirect leads where `allow_redirect` refuses to go.
void fetch_whole(const std::string& url, std::size_t limit, RedirectGuard allow_redirect, Done<Response> done);

}  // namespace pelmarsh_lib::update
