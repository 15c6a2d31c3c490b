#pragma once

#include <string>
#include <variant>

#include "data_folder/data_folder.hpp"
#include "data_folder/folder_copy.hpp"

// What a picked folder means, and carrying that out.
namespace pelmarsh_lib::data_folder {

struct Cancelled {};
struct Current {};
struct Refused {
  /// A sentence for the user.
  std::string reason;
};
struct Chosen {
  Path path;
  /// The text of the target's marker, when it has one: a marker that can't be read is refused.
  std::optional<std::string> manifest;
};
using DataFolderChoice = std::variant<Cancelled, Current, Refused, Chosen>;

/// `status` is the one from before the picker opened. Only a `Chosen` answer replaces the pending choice.
[[nodiscard]] DataFolderChoice choose_data_folder(DataFolder& state, const DataFolderStatus& status,
                                                  const std::optional<Path>& picked);

/// Adopts the pending choice or moves the data there, and uses it up whatever the outcome. After a failure the old
/// folder is whole and still in force. Blocks for as long as a copy takes.
[[nodiscard]] Result<DataFolderStatus> apply_data_folder_choice(DataFolder& state, const ProgressListener& report);

}  // namespace pelmarsh_lib::data_folder
