/*
 * Opens a web page in a window of its own, collects the content that its script sends in pieces,
 * and replies with the address and the HTML. A capture ends with complete content, a failure or
 * the time limit, whichever comes first, and finish() empties the reply so that the others then do
 * nothing. Only the step from content to HTML runs on a worker.
 */
#include "lib/capture.hpp"

#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "lib/capture_chunks.hpp"
#include "platform/capture_window.hpp"
#include "platform/embedded.hpp"
#include "platform/runtime.hpp"

namespace pelmarsh_lib {
namespace {

constexpr std::chrono::seconds capture_limit{30};

/// One capture under way. Its timer keeps it alive. Event loop only.
class Capture : public std::enable_shared_from_this<Capture> {
 public:
  explicit Capture(Reply reply) : reply_(std::move(reply)) {}

  void start(const std::string& url) {
    // A plain counter is enough, as only the event loop gets here. It gives the labels capture-0,
    // capture-1 and so on.
    static unsigned long long windows_opened = 0;
    // Set before the window opens, since the caller's pointer is gone soon after start() returns.
    // The window's callbacks hold only a bare pointer, which stays valid because the capture owns
    // the window.
    post_to_loop_after(capture_limit, [self = shared_from_this()] { self->fail(self->late_reason()); });
    window_ = open_capture_window({
        .label = fmt::format("capture-{}", windows_opened++),
        .url = url,
        .script = embedded_file("/scripts/capture.js").value_or(""),
        .on_message = [this](std::string_view message, std::string_view body) { receive(message, body); },
        .on_failure = [this](std::string reason) { fail(std::move(reason)); },
    });
  }

 private:
  void receive(std::string_view message, std::string_view body) {
    // The window outlives the reply by a moment, so messages can still arrive after the end.
    if (!reply_) return;
    auto joined = chunks_.add(message, body);
    if (!joined) return fail(joined.error());
    // No error and no content means that more pieces are to come.
    if (!*joined) return;
    // The address is read here on the loop, while the window still exists: finish() only posts its
    // closing.
    spawn_worker([url = window_->url(), content = std::move(**joined), reply = finish()] {
      reply(captured_html(content).map([&](std::string html) {
        return Json{{"url", url}, {"html", std::move(html)}};
      }));
    });
  }

  /// A page that did load was only slow to be read or handed over.
  [[nodiscard]] std::string late_reason() const {
    if (chunks_.started()) return "The page is too large to save";
    // The timer asks for a reason even after a capture has ended, when the window is already gone.
    if (window_ && window_->loaded()) return "The page loaded, but Brindle couldn't read it in time";
    return "The page did not finish loading in time";
  }

  void fail(std::string reason) {
    if (reply_) finish()(failure(std::move(reason)));
  }

  /// Hands out the one reply, and closes the window as soon as the callback that got here has returned.
  Reply finish() {
    chunks_ = {};
    post_to_loop([self = shared_from_this()] { self->window_.reset(); });
    // The exchange leaves the reply empty for certain, which the checks in receive() and fail()
    // depend on.
    return std::exchange(reply_, nullptr);
  }

  Reply reply_;
  CaptureChunks chunks_;
  std::unique_ptr<CaptureWindow> window_;
};

}  // namespace

void capture_page(const Call& call, Reply reply) {
  post_to_loop([url = call.text("url"), reply = std::move(reply)] {
    const auto scheme = address_scheme(url);
    if (!scheme) return reply(failure(scheme.error()));
    if (*scheme != "http" && *scheme != "https") return reply(failure("Only web addresses can be captured"));
    // It has to be owned by a shared pointer before start() runs, because shared_from_this() needs
    // an owner.
    std::make_shared<Capture>(reply)->start(url);
  });
}

}  // namespace pelmarsh_lib
