#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/result.hpp"

// A window that nobody sees, for loading a remote page. The page runs its scripts and has the network, and nothing
// else: no bridge, no stored data, no local file, no further window, dialog, download or sound.
// Event loop only, callbacks too.
namespace pelmarsh_lib {

/// Requests to this scheme are the only way from a capture window to the shell.
/// The request "idle" fails while the page is waiting for the network; every other is a message, with its body.
inline constexpr const char* capture_scheme = "brindle-capture";

struct CaptureRequest {
  std::string label;
  std::string url;
  /// Runs at the start of each top-level document, out of the page's reach.
  std::string script;
  /// Gets each message: its address without the scheme, and the request's body (empty without one). The page can send
  /// these as well as the script.
  std::function<void(std::string_view address, std::string_view body)> on_message;
  /// Gets a sentence for the user when the page cannot be loaded.
  std::function<void(std::string)> on_failure;
};

/// Destroying it closes the window and ends the page's process. That must not happen inside one of its callbacks.
class CaptureWindow {
 public:
  virtual ~CaptureWindow() = default;

  /// The address of the page shown now, after redirects.
  [[nodiscard]] virtual std::string url() const = 0;

  /// Whether a document has finished loading, after which the page is only being read.
  [[nodiscard]] virtual bool loaded() const = 0;
};

/// In lower case, or the reason why the text is no absolute address.
[[nodiscard]] Result<std::string> address_scheme(const std::string& address);

[[nodiscard]] std::unique_ptr<CaptureWindow> open_capture_window(CaptureRequest request);

}  // namespace pelmarsh_lib
