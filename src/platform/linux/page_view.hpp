#pragma once

#include <webkit2/webkit2.h>

#include "platform/linux/glib.hpp"
#include "platform/windows.hpp"

namespace pelmarsh_lib {

/// A view that has the bridge and can show nothing but the embedded page. It has loaded nothing yet. All of them share
/// the first one's web process. Event loop only.
[[nodiscard]] Ref<WebKitWebView> make_page_view(const std::string& label);

/// The address of the embedded page that `url` names, with its query; nothing when it names anything else.
[[nodiscard]] std::optional<std::string> page_address(const std::string& url);

}  // namespace pelmarsh_lib
