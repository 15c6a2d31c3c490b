/*
 * Checks a platform command against the configured capabilities. The first one that covers
 * command, window and url together grants the call; parts of different capabilities do not add up.
 */
#include "platform/capabilities.hpp"

#include <fmt/core.h>
#include <fnmatch.h>

#include <algorithm>

namespace pelmarsh_lib {
namespace {

bool matches_any(const std::vector<std::string>& patterns, const std::string& text, int flags) {
  // `fnmatch` reads up to the first NUL, so a longer text would be judged by its beginning alone.
  if (text.find('\0') != std::string::npos) return false;
  return std::ranges::any_of(patterns,
                             [&](const auto& pattern) { return fnmatch(pattern.c_str(), text.c_str(), flags) == 0; });
}

}  // namespace

Result<void> check_granted(std::span<const Capability> capabilities, const Call& call) {
  // The answer if no capability fits both command and window.
  std::string refusal = fmt::format("{} is not allowed on window {}", call.command, call.window);
  const auto url = call.args.find("url");
  const bool names_url = url != call.args.end() && url->is_string();
  for (const Capability& capability : capabilities) {
    if (std::ranges::count(capability.commands, call.command) == 0) continue;
    if (!matches_any(capability.windows, call.window, 0)) continue;
    if (!names_url || capability.urls.empty()) return {};
    if (matches_any(capability.urls, call.text("url"), FNM_CASEFOLD)) return {};
    // Not final: a later capability may still allow the url. If none does, this says more than the
    // general refusal.
    refusal = "url not allowed: " + call.text("url");
  }
  return failure(std::move(refusal));
}

}  // namespace pelmarsh_lib
