#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/context.hpp"
#include "platform/json.hpp"

// The update state of the process. Any thread; it lives from the setup hook to the end.
namespace pelmarsh_lib::update {

enum class UpdateKind { off, idle, checking, up_to_date, downloading, ready, failed };

struct UpdateState {
  UpdateKind kind = UpdateKind::idle;
  /// The release's, for `downloading` and `ready`.
  std::string version;
};

/// {kind, version?} as the page reads it.
[[nodiscard]] Json state_json(const UpdateState& state);

/// Where releases come from, and what they must be signed with.
struct UpdateSource {
  /// With its placeholders filled in.
  std::string endpoint;
  std::string public_key;
  std::string current_version;
  bool loopback_allowed = false;
};

/// Nothing, and so no update ever asked for, while the context has no endpoint or no key.
[[nodiscard]] std::optional<UpdateSource> update_source(const AppContext& context);

/// A download whose signature has held.
struct ReadyUpdate {
  std::string version;
  std::shared_ptr<const std::string> bytes;
};

class Updates {
 public:
  /// Called once by the setup hook, before any command: with no source the state is `off` for good.
  void configure(std::optional<UpdateSource> source);
  [[nodiscard]] const std::optional<UpdateSource>& source() const { return source_; }

  [[nodiscard]] UpdateState state() const;
  [[nodiscard]] std::optional<ReadyUpdate> ready() const;

  /// Each change is sent to the main window as `update-changed`, under the lock, so that the events keep its order.
  void set_state(UpdateState state);
  void set_ready(ReadyUpdate ready);
  /// Forgets the ready update, if any, with the change.
  void set_failed();

  /// False while another check runs; a true answer must be followed by `end_check`.
  [[nodiscard]] bool begin_check() { return !checking_.exchange(true); }
  void end_check() { checking_ = false; }

 private:
  /// With the lock held.
  void send_state() const;

  std::optional<UpdateSource> source_;
  mutable std::mutex mutex_;
  UpdateState state_;
  std::optional<ReadyUpdate> ready_;
  std::atomic<bool> checking_ = false;
};

}  // namespace pelmarsh_lib::update
