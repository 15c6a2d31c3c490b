/*
 * Runs the program from start to end: `run_app` stores the definition that the other functions
 * read, prepares the environment, opens the display, server and main window, and then stays in the
 * GTK loop. Calls from the pages come in through `route`. Quitting and restarting both pass
 * through `finish_and_end` on the loop, which asks the main page to finish, waits for the workers
 * and ends the process.
 */
#include "platform/app.hpp"

#include <fmt/core.h>
#include <gtk/gtk.h>

#include "platform/known_folders.hpp"
#include "platform/linux/app_window.hpp"
#include "platform/linux/asset_server.hpp"
#include "platform/linux/bridge.hpp"
#include "platform/linux/end_signals.hpp"
#include "platform/linux/icons.hpp"
#include "platform/plugins/plugins.hpp"
#include "platform/runtime.hpp"

namespace pelmarsh_lib {
namespace {

using Clock = std::chrono::steady_clock;

// One limit for the page and the workers together: when the page answers after 2 seconds, the
// workers have 3 left.
constexpr std::chrono::seconds finish_limit{5};

enum class Ending { quit, restart };

AppDefinition app;
// Set when an ending begins and never cleared.
bool is_ending = false;

// Only "plugin:" commands are checked against the capabilities here; others go straight to the
// application's handler.
void route(Call call, const Reply& reply) {
  if (call.command.starts_with("plugin:")) {
    if (const auto granted = check_granted(app.context.capabilities, call); !granted) {
      return reply(failure(granted.error()));
    }
    // Built at the first plugin call and kept for the run, because workers hold references to the
    // rows.
    static const std::array plugins{file_commands(), window_commands(), http_commands(), desktop_commands()};
    for (const CommandTable& table : plugins) {
      if (dispatch(table, call, reply)) return;
    }
  } else if (app.invoke_handler(call, reply)) {
    return;
  }
  reply(failure(fmt::format("Command {} not found", call.command)));
}

Result<void> start_again() {
  const auto executable = current_executable();
  if (!executable) return failure(executable.error());
  std::string program = executable->string();
  // These pointers lead into `program` and `app.arguments`, so both must stay unchanged until the
  // spawn; the null marks the end.
  std::vector<char*> command{program.data()};
  for (std::string& argument : app.arguments) command.push_back(argument.data());
  command.push_back(nullptr);
  Error error;
  if (g_spawn_async(nullptr, command.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, error.out()))
    return {};
  return error.failure();
}

/// Other threads are still running, so no destructor may.
[[noreturn]] void end_process(Ending ending) {
  // The loop does not turn again, so the flush is what sends the hiding to the display before the
  // process ends.
  for (const std::string& label : window_labels()) find_window(label)->hide();
  gdk_display_flush(gdk_display_get_default());
  const Result<void> started = ending == Ending::restart ? start_again() : Result<void>();
  if (!started) fmt::print(stderr, "the program could not be restarted: {}\n", started.error());
  std::quick_exit(started ? EXIT_SUCCESS : EXIT_FAILURE);
}

void finish_and_end(Ending ending) {
  // The first ending wins: a restart asked for while quitting is dropped.
  if (std::exchange(is_ending, true)) return;
  const auto deadline = Clock::now() + finish_limit;
  ask(find_app_window(main_window_label)->view(), "shell:finish-requested", nullptr, finish_limit, [=](bool) {
    wait_for_workers(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    end_process(ending);
  });
}

/// Asset addresses must not be sent to a proxy. Before any thread exists, since it changes the environment.
void bypass_proxy_for_loopback() {
  if (!g_getenv("http_proxy") && !g_getenv("all_proxy")) return;
  const std::string hosts = g_getenv("no_proxy") ? g_getenv("no_proxy") : "";
  if (hosts == "*" || hosts.find("127.0.0.1") != std::string::npos) return;
  g_setenv("no_proxy", (hosts.empty() ? "127.0.0.1" : hosts + ",127.0.0.1").c_str(), TRUE);
}

Result<void> open_display() {
  g_set_prgname("brindle");
  g_set_application_name(app.context.product_name.c_str());
  // Wayland lets no window place itself or stay on top.
  gdk_set_allowed_backends("x11,*");
  // The choice of backends counts only when made before this call, which reports a missing display
  // instead of ending the process.
  if (!gtk_init_check(nullptr, nullptr))
    return failure("no display could be opened; Brindle needs a graphical desktop");
  const auto icons = load_icons();
  Owned<GList, g_list_free> list;
  // The list owns its links only; GTK takes its own references to the icons.
  for (const auto& icon : icons) list.reset(g_list_prepend(list.release(), icon.get()));
  gtk_window_set_default_icon_list(list.get());
  set_theme(Theme::system);
  return {};
}

}  // namespace

std::string run_app(AppDefinition definition) {
  app = std::move(definition);
  // Called for its side effect: it fixes the path before the file can be replaced.
  static_cast<void>(current_executable());
  bypass_proxy_for_loopback();
  if (!app.context.automation) g_unsetenv("WEBKIT_INSPECTOR_SERVER");
  catch_end_signals(quit_app);
  route_calls_to(route);
  // Each step runs only if the one before succeeded, and the first failure's text is returned.
  // Without a failure this function never returns.
  const auto started = open_display()
                           .and_then(start_asset_server)
                           .and_then([] { return create_window(app.context.main_window); })
                           .and_then(app.setup);
  if (!started) return started.error();
  for (;;) gtk_main();
}

const AppContext& running_context() {
  return app.context;
}

Result<Path> app_local_data_folder() {
  return local_data_folder().map([](const Path& folder) { return folder / app.context.identifier; });
}

// A failure is kept too, so later calls repeat it.
Result<Path> current_executable() {
  // Read once, at the start: when the file is replaced, the link goes on naming the deleted one.
  static const Result<Path> executable = []() -> Result<Path> {
    std::error_code error;
    Path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return failure(error.message());
    return path;
  }();
  return executable;
}

// Goes through the loop because the ending touches windows and `is_ending`, which turns true only
// when the posted work runs.
void quit_app() {
  post_to_loop([] { finish_and_end(Ending::quit); });
}

bool app_is_ending() {
  return is_ending;
}

void restart_app() {
  post_to_loop([] { finish_and_end(Ending::restart); });
}

}  // namespace pelmarsh_lib
