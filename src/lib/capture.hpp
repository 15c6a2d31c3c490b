#pragma once

#include "platform/command.hpp"

namespace pelmarsh_lib {

/// Loads `url` in a hidden window and replies {url, html} as the page stands after its scripts ran. The window is
/// closed whatever the outcome, after 30 seconds at the latest. Any thread.
void capture_page(const Call& call, Reply reply);

}  // namespace pelmarsh_lib
