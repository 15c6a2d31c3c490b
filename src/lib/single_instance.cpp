#include "lib/single_instance.hpp"

#include <fmt/core.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "agent/meeting_place.hpp"
#include "platform/app.hpp"
#include "platform/known_folders.hpp"
#include "platform/runtime.hpp"
#include "platform/windows.hpp"

namespace pelmarsh_lib {
namespace {

using Clock = std::chrono::steady_clock;
using agent::MeetingPlace;

/// A program that is ending may take five seconds to let its page finish, and its workers as long again.
constexpr auto patience = std::chrono::seconds(30);
constexpr auto retry_interval = std::chrono::milliseconds(50);
constexpr int answer_limit_ms = 10'000;
constexpr std::string_view shown = "shown\n";

/// Held until the process ends, which lets the lock go.
FileDescriptor& instance_claim() {
  static FileDescriptor claim;
  return claim;
}

/// False when the program that answers is ending, or does not answer in time.
bool was_shown(const FileDescriptor& socket) {
  pollfd answer{.fd = socket.get(), .events = POLLIN};
  if (::poll(&answer, 1, answer_limit_ms) <= 0) return false;
  std::array<char, 16> reply{};
  const ssize_t received = ::recv(socket.get(), reply.data(), reply.size(), 0);
  return received > 0 && std::string_view(reply.data(), static_cast<std::size_t>(received)) == shown;
}

void bring_main_window_forward() {
  Window* main = find_window(main_window_label);
  if (!main) return;
  main->show();
  main->unminimize();
  main->focus();
}

void serve_second_starts(const FileDescriptor& listener) {
  for (;;) {
    pollfd waiting{.fd = listener.get(), .events = POLLIN};
    if (::poll(&waiting, 1, -1) < 0 && errno != EINTR) return;
    auto caller = std::make_shared<FileDescriptor>(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!*caller || !agent::peer_is_this_user(*caller)) continue;
    post_to_loop([caller] {
      // Closing without an answer tells the caller to wait for this program to end, and then to start.
      if (app_is_ending()) return;
      bring_main_window_forward();
      static_cast<void>(::send(caller->get(), shown.data(), shown.size(), MSG_NOSIGNAL));
    });
  }
}

}  // namespace

void become_the_only_instance() {
  // Without a home folder there is nowhere to meet, and nothing of the user's to guard.
  const auto place = home_folder().and_then(MeetingPlace::open);
  if (!place) return;
  for (const auto deadline = Clock::now() + patience; Clock::now() < deadline;) {
    if (FileDescriptor claim = place->claim_instance()) {
      instance_claim() = std::move(claim);
      return;
    }
    if (const FileDescriptor running = place->connect_for_start(); running && was_shown(running)) {
      std::_Exit(EXIT_SUCCESS);
    }
    std::this_thread::sleep_for(retry_interval);
  }
  fmt::print(stderr, "Brindle is already running, but its window did not come forward.\n");
  std::_Exit(EXIT_FAILURE);
}

void answer_second_starts() {
  if (!instance_claim()) return;
  auto listener = home_folder().and_then(MeetingPlace::open).and_then(&MeetingPlace::listen_for_starts);
  if (!listener) {
    fmt::print(stderr, "a second start could not be answered: {}\n", listener.error());
    return;
  }
  std::thread([listener = std::move(*listener)] { serve_second_starts(listener); }).detach();
}

}  // namespace pelmarsh_lib
