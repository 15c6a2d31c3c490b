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

/// Fails when the request cannot be made, the connection breaks before the body's end, or the body passes `limit`.
void fetch_whole(const std::string& url, std::size_t limit, Done<Response> done);

}  // namespace pelmarsh_lib::update
