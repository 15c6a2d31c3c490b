/*
 * Routes SIGINT and SIGTERM to the event loop while the calling thread, and those it starts later,
 * keep them blocked. One detached thread stays open to both, so that GLib's handler can run there
 * and wake the loop.
 */
#include "platform/linux/end_signals.hpp"

#include <glib-unix.h>

#include <thread>

namespace pelmarsh_lib {
namespace {

void mask_end_signals(int how, sigset_t* before = nullptr) {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(how, &signals, before);
}

/// A signal is only ever delivered to a thread that does not block it.
void receive_signals() {
  mask_end_signals(SIG_UNBLOCK);
  for (;;) pause();
}

}  // namespace

void catch_end_signals(void (*handler)()) {
  const auto call = [](gpointer function) -> gboolean {
    reinterpret_cast<void (*)()>(function)();
    return G_SOURCE_CONTINUE;
  };
  for (const int number : {SIGINT, SIGTERM}) g_unix_signal_add(number, call, reinterpret_cast<gpointer>(handler));
  // Blocked before the thread starts, which inherits the mask and then unblocks both for itself
  // alone.
  mask_end_signals(SIG_BLOCK);
  std::thread(receive_signals).detach();
}

EndSignalsUnblocked::EndSignalsUnblocked() {
  mask_end_signals(SIG_UNBLOCK, &before_);
}

// Puts the earlier mask back rather than blocking, so that these may nest.
EndSignalsUnblocked::~EndSignalsUnblocked() {
  pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace pelmarsh_lib
