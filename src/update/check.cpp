/*
 * Runs one update check from the manifest to a verified download. `check_for_update` claims the
 * check and posts `ask` to the event loop; `ask` fetches the manifest, `offered` compares versions
 * and fetches the release, and `verify` examines it on a worker thread. Every step holds the
 * `Check` through a shared pointer, and each way out goes through `finish_`, which settles the
 * state and ends the claim.
 */
#include "update/check.hpp"

#include <fmt/core.h>

#include <memory>

#include "platform/runtime.hpp"
#include "update/address.hpp"
#include "update/download.hpp"
#include "update/manifest.hpp"
#include "update/minisign.hpp"
#include "update/signed_release.hpp"

namespace pelmarsh_lib::update {
namespace {

constexpr unsigned status_ok = 200;
constexpr unsigned status_no_content = 204;
// 1 MiB for the manifest and 1 GiB for the release; a longer body makes the fetch fail.
constexpr std::size_t most_manifest_bytes = std::size_t{1} << 20;
constexpr std::size_t most_download_bytes = std::size_t{1} << 30;

using Finish = std::function<void(Result<UpdateState>)>;

/// The check's steps; each failure ends it.
class Check : public std::enable_shared_from_this<Check> {
 public:
  Check(const UpdateSource& source, PublicKey key, Updates& updates, Finish finish)
      : source_(source), key_(key), updates_(updates), finish_(std::move(finish)) {}

  /// Event loop only, like the steps after it.
  void ask() {
    fetch(source_.endpoint, most_manifest_bytes, [self = shared_from_this()](Response response) {
      if (response.head.status == status_no_content) return self->finish_(UpdateState{UpdateKind::up_to_date, {}});
      auto release = read_manifest(response.body);
      if (!release) return self->finish_(failure(release.error()));
      self->offered(std::move(*release));
    });
  }

 private:
  void offered(Release release) {
    const auto current = parse_version(source_.current_version);
    // A current version that cannot be parsed also ends as up to date, not as a failure.
    if (!current || !is_newer(release.version, *current)) return finish_(UpdateState{UpdateKind::up_to_date, {}});
    updates_.set_state({UpdateKind::downloading, release.version_text});
    // A copy, because `release` is moved into the callback while `fetch` still needs the address.
    const std::string url = release.url;
    fetch(url, most_download_bytes, [self = shared_from_this(), release = std::move(release)](Response response) {
      // `fetch` also lets 204 through, which is an answer to the manifest request but brings no
      // file here.
      if (response.head.status != status_ok) return self->finish_(failure("the update service sent no download"));
      spawn_worker([self, release, bytes = std::move(response.body)]() mutable { self->verify(release, bytes); });
    });
  }

  /// On a worker thread: the hash of a large file takes a while.
  void verify(const Release& release, std::string& bytes) {
    const auto comment = verify_signature(key_, release.signature, bytes);
    if (!comment) return finish_(failure(comment.error()));
    // A valid signature shows only that the key signed these bytes. The comment must also name the
    // offered version and this target, or an older release could be offered under a newer number.
    if (auto bound = check_signed_release(*comment, release.version_text, this_target()); !bound) {
      return finish_(failure(bound.error()));
    }
    // Must come before `finish_`, which sets no state for a ready outcome and reports what
    // `updates_` holds.
    updates_.set_ready({release.version_text, std::make_shared<const std::string>(std::move(bytes))});
    finish_(UpdateState{UpdateKind::ready, release.version_text});
  }

  /// Only a complete 200 or 204 answer from an address that updates may come from goes on to `next`.
  void fetch(const std::string& url, std::size_t limit, std::function<void(Response)> next) {
    // Covers the manifest's address and the download address that the manifest names.
    if (auto allowed = check_update_address(url, source_.loopback_allowed); !allowed) {
      return finish_(failure(allowed.error()));
    }
    // Each redirect is checked before it is followed, so that nothing is asked of an address updates can't come from.
    const RedirectGuard allowed = [loopback = source_.loopback_allowed](const std::string& next_url) {
      return check_update_address(next_url, loopback);
    };
    fetch_whole(url, limit, allowed, [self = shared_from_this(), next = std::move(next)](Result<Response> response) {
      if (!response) return self->finish_(failure(response.error()));
      const HttpHead& head = response->head;
      if (head.status != status_ok && head.status != status_no_content) {
        return self->finish_(failure(fmt::format("the update service answered {} {}", head.status, head.status_text)));
      }
      next(std::move(*response));
    });
  }

  const UpdateSource& source_;
  PublicKey key_;
  // Held by reference through callbacks on both threads, so it must outlive the check.
  Updates& updates_;
  Finish finish_;
};

}  // namespace

void check_for_update(Updates& updates, std::function<void(const UpdateState&)> done) {
  const auto& source = updates.source();
  // `begin_check` comes last so that it claims the check only when one will run; `finish` makes
  // the matching `end_check`.
  if (!source || updates.ready() || !updates.begin_check()) return done(updates.state());
  Finish finish = [&updates, done = std::move(done)](Result<UpdateState> outcome) {
    if (outcome) {
      if (outcome->kind != UpdateKind::ready) updates.set_state(*outcome);
    } else {
      fmt::print(stderr, "the update check failed: {}\n", outcome.error());
      updates.set_failed();
    }
    // Read before `end_check`, since another check may then begin and change the state.
    const UpdateState state = updates.state();
    updates.end_check();
    done(state);
  };
  updates.set_state({UpdateKind::checking, {}});
  const auto key = read_public_key(source->public_key);
  // Goes through `finish` as well, so that the claim is given up; `done` then runs on the caller's
  // thread.
  if (!key) return finish(failure(key.error()));
  post_to_loop([check = std::make_shared<Check>(*source, *key, updates, std::move(finish))] { check->ask(); });
}

}  // namespace pelmarsh_lib::update
