#pragma once

#include <functional>

#include "update/updates.hpp"

// Asking the update service for a newer release, and downloading it.
namespace pelmarsh_lib::update {

/// Any thread. `done` gets the state that the check ends in, on the event loop or a worker thread: at once when
/// updates are off, an update is ready or another check runs; else once a newer release is ready, or none was found,
/// or the check failed, which is also written to standard error. Nothing is ready unless its signature holds and names
/// the version offered and this target.
void check_for_update(Updates& updates, std::function<void(const UpdateState&)> done);

}  // namespace pelmarsh_lib::update
