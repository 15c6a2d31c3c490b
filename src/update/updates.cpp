/*
 * Holds the update state that other code reads and changes, and tells the main window of changes
 * made after configure. The setters change the state and send the event under one lock, while
 * configure only sets the starting state.
 */
#include "update/updates.hpp"

#include "platform/events.hpp"
#include "platform/windows.hpp"
#include "update/address.hpp"

namespace pelmarsh_lib::update {
namespace {

// Indexed by UpdateKind's value, so the order must follow the enum; a new kind needs its name at
// the same place.
constexpr const char* kind_names[] = {"off", "idle", "checking", "upToDate", "downloading", "ready", "failed"};

}  // namespace

Json state_json(const UpdateState& state) {
  Json json{{"kind", kind_names[static_cast<int>(state.kind)]}};
  if (state.kind == UpdateKind::downloading || state.kind == UpdateKind::ready) json["version"] = state.version;
  return json;
}

std::optional<UpdateSource> update_source(const AppContext& context) {
  const auto& [endpoints, public_key] = context.updater;
  // Only the first endpoint is used; later ones are not looked at.
  if (endpoints.empty() || endpoints.front().empty() || public_key.empty()) return std::nullopt;
  return UpdateSource{endpoint_address(endpoints.front(), this_target(), context.version), public_key, context.version,
                      context.automation};
}

void Updates::configure(std::optional<UpdateSource> source) {
  // source() reads this without the lock, so configure must finish before other threads call it.
  source_ = std::move(source);
  const std::lock_guard lock(mutex_);
  state_ = {source_ ? UpdateKind::idle : UpdateKind::off, {}};
}

UpdateState Updates::state() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

std::optional<ReadyUpdate> Updates::ready() const {
  const std::lock_guard lock(mutex_);
  return ready_;
}

// Leaves ready_ alone, so ready() can still return an earlier download while the state says
// otherwise.
void Updates::set_state(UpdateState state) {
  const std::lock_guard lock(mutex_);
  state_ = std::move(state);
  send_state();
}

void Updates::set_ready(ReadyUpdate ready) {
  const std::lock_guard lock(mutex_);
  // The version is copied before the next line moves `ready` away.
  state_ = {UpdateKind::ready, ready.version};
  ready_ = std::move(ready);
  send_state();
}

void Updates::set_failed() {
  const std::lock_guard lock(mutex_);
  state_ = {UpdateKind::failed, {}};
  ready_.reset();
  send_state();
}

void Updates::send_state() const {
  emit_to(std::string(main_window_label), "update-changed", state_json(state_));
}

}  // namespace pelmarsh_lib::update
