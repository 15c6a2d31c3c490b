/*
 * Decides from the machine at hand how the web engine runs: sandboxed if a trial run succeeds,
 * accelerated if a GPU device is accessible. The trial runs once per process, while the GPU is
 * looked for at each call for settings.
 */
#include "platform/linux/engine.hpp"

#include <unistd.h>

namespace pelmarsh_lib {
namespace {

/// The engine aborts when its sandbox cannot start, as in a container without user namespaces, so that is tried first.
bool sandbox_works() {
  if (!OwnedText(g_find_program_in_path("xdg-dbus-proxy"))) return false;
  const Ref<GSubprocess> trial(g_subprocess_new(G_SUBPROCESS_FLAGS_STDERR_SILENCE, nullptr, "bwrap", "--unshare-pid",
                                                "--unshare-net", "--unshare-uts", "--ro-bind", "/", "/", "--proc",
                                                "/proc", "--dev", "/dev", "true", nullptr));
  // Waits for the trial to end, so the first call blocks. A program that cannot start, or exits
  // with anything but 0, counts as no sandbox.
  return trial && g_subprocess_wait_check(trial.get(), nullptr, nullptr);
}

bool has_gpu() {
  if (g_getenv("LIBGL_ALWAYS_SOFTWARE")) return false;
  std::error_code error;
  // With `error` passed, a missing folder yields no entries instead of throwing, and the search
  // goes on to the last check.
  for (const auto& device : std::filesystem::directory_iterator("/dev/dri", error)) {
    const bool renders = device.path().filename().string().starts_with("renderD");
    if (renders && access(device.path().c_str(), R_OK | W_OK) == 0) return true;
  }
  return access("/dev/nvidia0", R_OK | W_OK) == 0;
}

}  // namespace

void apply_sandbox(WebKitWebContext* context) {
  static const bool works = sandbox_works();
  webkit_web_context_set_sandbox_enabled(context, works);
}

Ref<WebKitSettings> engine_settings() {
  Ref<WebKitSettings> settings(webkit_settings_new());
  webkit_settings_set_hardware_acceleration_policy(settings.get(), has_gpu()
                                                                       ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS
                                                                       : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  return settings;
}

}  // namespace pelmarsh_lib
