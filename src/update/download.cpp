/*
 * Collects one HTTP response in memory and reports it once. `start` sends the request, `read_on`
 * asks for one piece after another until an empty one marks the end, and `finish` delivers the
 * result. Beside them `watch` wakes at intervals and ends a response that has made no progress,
 * which it tells from `progress_`, raised by the head and each piece.
 */
#include "update/download.hpp"

#include <chrono>
#include <memory>

namespace pelmarsh_lib::update {
namespace {

using namespace std::chrono_literals;

constexpr unsigned status_ok = 200;
/// A server that accepts the connection and then goes quiet would otherwise hold the check, and every later one, for
/// ever.
constexpr std::chrono::milliseconds most_silence = 60s;

/// One response on its way in; the callbacks keep it alive.
class WholeResponse : public std::enable_shared_from_this<WholeResponse> {
 public:
  WholeResponse(std::size_t limit, Done<Response> done) : limit_(limit), done_(std::move(done)) {}

  void start(const std::string& url, RedirectGuard allow_redirect) {
    const HttpRequest request{.url = url, .allow_redirect = std::move(allow_redirect)};
    auto exchange = http_send(request, [self = shared_from_this()](Result<HttpHead> head) {
      ++self->progress_;
      if (!head) return self->finish(failure(head.error()));
      self->response_.head = std::move(*head);
      // Any other status ends here with the body unread.
      if (self->response_.head.status != status_ok) return self->finish(std::move(self->response_));
      self->read_on();
    });
    if (!exchange) return finish(failure(exchange.error()));
    exchange_ = std::move(*exchange);
    watch(progress_);
  }

 private:
  void read_on() {
    exchange_->read([self = shared_from_this()](Result<std::string> piece) {
      ++self->progress_;
      if (!piece) return self->finish(failure(piece.error()));
      if (piece->empty()) return self->finish(std::move(self->response_));
      // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 10 and 8
      // bytes held, a piece of 2 fits and one of 3 fails.
      if (piece->size() > self->limit_ - self->response_.body.size()) {
        return self->finish(failure("the download is larger than any release"));
      }
      self->response_.body += *piece;
      self->read_on();
    });
  }

  void watch(unsigned long seen) {
    // A weak pointer, so that a waiting timer does not keep a finished response in memory.
    post_to_loop_after(most_silence, [weak = weak_from_this(), seen] {
      const auto self = weak.lock();
      if (!self || !self->done_) return;
      // Progress is compared only every 60 seconds, so a silence is noticed after 60 to 120
      // seconds.
      if (self->progress_ == seen) return self->finish(failure("the update service stopped answering"));
      self->watch(self->progress_);
    });
  }

  /// The exchange goes once the callback that got here has returned.
  void finish(Result<Response> response) {
    post_to_loop([self = shared_from_this()] { self->exchange_.reset(); });
    // `done_` is emptied before the call, so a second `finish` reports nothing and `watch` stops.
    if (done_) std::exchange(done_, nullptr)(std::move(response));
  }

  std::size_t limit_;
  Done<Response> done_;
  Response response_;
  std::unique_ptr<HttpExchange> exchange_;
  unsigned long progress_ = 0;
};

}  // namespace

void fetch_whole(const std::string& url, std::size_t limit, RedirectGuard allow_redirect, Done<Response> done) {
  std::make_shared<WholeResponse>(limit, std::move(done))->start(url, std::move(allow_redirect));
}

}  // namespace pelmarsh_lib::update
