#pragma once

#include "agent/meeting_place.hpp"

namespace pelmarsh_lib::agent {

/// Connects to the application, starting `executable` first when none is running. Blocks for up to 30 seconds. The
/// failure is a sentence for the AI application's user.
[[nodiscard]] Result<FileDescriptor> reach_application(const MeetingPlace& place, const Path& executable);

}  // namespace pelmarsh_lib::agent
