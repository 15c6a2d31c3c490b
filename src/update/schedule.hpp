#pragma once

#include "update/updates.hpp"

namespace pelmarsh_lib::update {

/// The update timer: a check and download 15 seconds from now, then one every 24 hours for the life of the process.
/// Any thread; nothing waits for it.
void update_check_schedule(Updates& updates);

}  // namespace pelmarsh_lib::update
