#pragma once

#include "platform/result.hpp"

// The user's standard folders, which need not exist. Any thread.
namespace pelmarsh_lib {

[[nodiscard]] Result<Path> home_folder();

[[nodiscard]] Result<Path> documents_folder();

[[nodiscard]] Result<Path> local_data_folder();

[[nodiscard]] Result<Path> config_folder();

}  // namespace pelmarsh_lib
