/*
 * Runs update checks from a loop timer that fires once and is then posted again by its own task.
 */
#include "update/schedule.hpp"

#include <chrono>

#include "platform/runtime.hpp"
#include "update/check.hpp"

namespace pelmarsh_lib::update {
namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds first_check = 15s;
constexpr std::chrono::milliseconds between_checks = 24h;

void check_after(Updates& updates, std::chrono::milliseconds delay) {
  // `updates` is captured by reference and must outlive the loop. The next 24 hours count from
  // when the check call returns.
  post_to_loop_after(delay, [&updates] {
    check_for_update(updates, [](const UpdateState&) {});
    check_after(updates, between_checks);
  });
}

}  // namespace

void update_check_schedule(Updates& updates) {
  check_after(updates, first_check);
}

}  // namespace pelmarsh_lib::update
