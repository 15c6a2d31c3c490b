#pragma once

#include "update/updates.hpp"

// Installing the ready update. Here that means putting the verified download in the place of the running executable,
// which the caller then restarts.
namespace pelmarsh_lib::update {

/// A worker thread. Fails with "no update is ready", or with "the update could not be installed" after writing the
/// reason to standard error; the running executable's file is then as it was, and the state is `failed`.
[[nodiscard]] Result<void> install_update(Updates& updates);

}  // namespace pelmarsh_lib::update
