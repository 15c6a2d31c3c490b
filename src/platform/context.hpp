#pragma once

#include <string>
#include <vector>

#include "platform/capabilities.hpp"
#include "platform/windows.hpp"

namespace pelmarsh_lib {

struct UpdaterSettings {
  /// Addresses that hold {{target}}, {{arch}} and {{current_version}}.
  std::vector<std::string> endpoints;
  /// The Base64 text of a minisign public-key file.
  std::string public_key;
};

/// The maker's legal pages, opened from the first-run welcome. Each empty when not set.
struct LegalPages {
  std::string terms;
  std::string license_agreement;
  std::string privacy;
};

/// The fixed configuration: the files of config/, which the build embeds.
struct AppContext {
  std::string product_name;
  std::string version;
  std::string identifier;
  WindowOptions main_window;
  /// Embedded paths of the icon's sizes.
  std::vector<std::string> icons;
  std::vector<Capability> capabilities;
  /// Empty when this build has no service to talk to. Plain HTTP only to loopback, and only under automation.
  std::string service_url;
  std::string trakt_key;
  LegalPages legal_pages;
  UpdaterSettings updater;
  /// BRINDLE_AUTOMATION=1: WebDriver may drive the windows, and the environment may override service settings.
  bool automation = false;
};

}  // namespace pelmarsh_lib
