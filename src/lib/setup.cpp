/*
 * Fills in the parts of the state that depend on the running application, then prepares the main
 * window. Each part is configured before it is used: the host folders before the data folder is
 * placed, the update source before the checks are scheduled.
 */
#include "lib/setup.hpp"

#include "lib/single_instance.hpp"
#include "platform/app.hpp"
#include "platform/file_scope.hpp"
#include "platform/known_folders.hpp"
#include "platform/windows.hpp"
#include "update/schedule.hpp"

namespace pelmarsh_lib {
namespace {

constexpr TitleBarSettings title_bar{.height = 40, .button_width = 46};

}  // namespace

Result<void> setup(AppState& state) {
  // Without a home folder nothing is announced, and the start goes on.
  if (const auto home = home_folder()) state.connections.announce(*home);
  state.data_folder.host = {documents_folder(), app_local_data_folder(), allow_folder_in_scope, home_folder()};
  place_data_folder(state.data_folder);
  state.updates.configure(update::update_source(running_context()));
  update::update_check_schedule(state.updates);

  Window* main_window = find_window(main_window_label);
  if (!main_window) return failure("the main window exists");
  main_window->add_title_bar(title_bar);
  // Left until the window has been found, as a second start is answered by bringing it forward.
  answer_second_starts();
  return {};
}

}  // namespace pelmarsh_lib
