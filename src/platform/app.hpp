#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/command.hpp"
#include "platform/context.hpp"

// The life of the desktop application.
namespace pelmarsh_lib {

struct AppDefinition {
  AppContext context;
  /// The command line less the program's path, for a restart.
  std::vector<std::string> arguments;
  /// Gets every call that is not one of the platform's; false for a name that it does not know.
  std::function<bool(Call&, const Reply&)> invoke_handler;
  /// Runs once on the event loop, when the main window exists and before any command.
  std::function<Result<void>()> setup;
};

/// Runs the event loop and ends the process from there. Returns only with the reason why it could not start.
[[nodiscard]] std::string run_app(AppDefinition definition);

/// Any thread, once `run_app` has been called.
[[nodiscard]] const AppContext& running_context();

/// The application's own folder in the user's local data folder. It need not exist. Any thread.
[[nodiscard]] Result<Path> app_local_data_folder();

/// The path that the program was started from, also after an update has replaced the file. Any thread.
[[nodiscard]] Result<Path> current_executable();

/// Lets the main page finish its writes, for five seconds at most, and ends the process with code 0. Any thread.
void quit_app();

/// True once the program has begun to end. Event loop only.
[[nodiscard]] bool app_is_ending();

/// As `quit_app`, and starts the program again with the same arguments. The code is 1 when that fails.
void restart_app();

}  // namespace pelmarsh_lib
