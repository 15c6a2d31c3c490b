#pragma once

#include "agent/connections.hpp"
#include "data_folder/data_folder.hpp"
#include "platform/runtime.hpp"
#include "storage/path_queue.hpp"
#include "update/updates.hpp"

namespace pelmarsh_lib {

/// What the commands share, from the start to the end of the process. Each member guards its own fields.
struct AppState {
  agent::Connections connections;
  data_folder::DataFolder data_folder;
  storage::PathQueue file_queue{spawn_worker};
  update::Updates updates;
};

}  // namespace pelmarsh_lib
