/*
 * Writes the ready update's bytes over the running executable, keeping the detailed reason for
 * standard error and a short one for the caller.
 */
#include "update/install.hpp"

#include <fmt/core.h>

#include "platform/app.hpp"
#include "update/replace_executable.hpp"

namespace pelmarsh_lib::update {

Result<void> install_update(Updates& updates) {
  const auto ready = updates.ready();
  // Leaves before `set_failed`, so a call with nothing ready does not change the state.
  if (!ready) return failure("no update is ready");
  const auto replaced = current_executable().and_then(
      [&](const Path& executable) { return replace_executable(executable, *ready->bytes); });
  if (replaced) return {};
  fmt::print(stderr, "the update could not be installed: {}\n", replaced.error());
  updates.set_failed();
  return failure("the update could not be installed");
}

}  // namespace pelmarsh_lib::update
