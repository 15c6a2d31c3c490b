#pragma once

#include <string>

#include "platform/json.hpp"

// Events to the pages. Any thread; they arrive in the order in which they were sent, and before a later reply.
namespace pelmarsh_lib {

void emit(std::string event, const Json& payload);

/// Nothing happens when no window has that label.
void emit_to(std::string label, std::string event, const Json& payload);

}  // namespace pelmarsh_lib
