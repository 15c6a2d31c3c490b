#pragma once

#include <vector>

#include "data_folder/data_folder.hpp"
#include "temp_folder.hpp"

namespace pelmarsh_lib {

/// A home folder in which the program can be started again and again.
class DataHome : public testing::Test {
 protected:
  data_folder::DataFolderStatus start() {
    granted.clear();
    state.reset(new data_folder::DataFolder{
        {home / "Documents", home / "local", [this](const Path& folder) { granted.push_back(folder); }, home.path()}});
    place_data_folder(*state);
    return data_folder_status(*state).value_or(data_folder::DataFolderStatus{});
  }

  TempFolder home;
  const Path default_folder = home / "Documents/Brindle";
  const Path pointer = home / "local/data-folder.json";
  std::vector<Path> granted;
  std::unique_ptr<data_folder::DataFolder> state;
};

}  // namespace pelmarsh_lib
