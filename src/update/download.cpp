#include "update/download.hpp"

#include <memory>

namespace pelmarsh_lib::update {
namespace {

constexpr unsigned status_ok = 200;

/// One response on its way in; the callbacks keep it alive.
class WholeResponse : public std::enable_shared_from_this<WholeResponse> {
 public:
  WholeResponse(std::size_t limit, Done<Response> done) : limit_(limit), done_(std::move(done)) {}

  void start(const std::string& url) {
    auto exchange = http_send({.url = url}, [self = shared_from_this()](Result<HttpHead> head) {
      if (!head) return self->finish(failure(head.error()));
      self->response_.head = std::move(*head);
      if (self->response_.head.status != status_ok) return self->finish(std::move(self->response_));
      self->read_on();
    });
    if (!exchange) return finish(failure(exchange.error()));
    exchange_ = std::move(*exchange);
  }

 private:
  void read_on() {
    exchange_->read([self = shared_from_this()](Result<std::string> piece) {
      if (!piece) return self->finish(failure(piece.error()));
      if (piece->empty()) return self->finish(std::move(self->response_));
      if (piece->size() > self->limit_ - self->response_.body.size()) {
        return self->finish(failure("the download is larger than any release"));
      }
      self->response_.body += *piece;
      self->read_on();
    });
  }

  /// The exchange goes once the callback that got here has returned.
  void finish(Result<Response> response) {
    post_to_loop([self = shared_from_this()] { self->exchange_.reset(); });
    if (done_) std::exchange(done_, nullptr)(std::move(response));
  }

  std::size_t limit_;
  Done<Response> done_;
  Response response_;
  std::unique_ptr<HttpExchange> exchange_;
};

}  // namespace

void fetch_whole(const std::string& url, std::size_t limit, Done<Response> done) {
  std::make_shared<WholeResponse>(limit, std::move(done))->start(url);
}

}  // namespace pelmarsh_lib::update
