#pragma once

#include <signal.h>

// Ctrl+C in a terminal, or the end of a login, signals the engine's processes along with ours. The page's would die
// with its writes unfinished, so they are started with SIGINT and SIGTERM blocked; they end when we do.
namespace pelmarsh_lib {

/// Has the event loop call `handler` for either signal, and blocks both for this thread and all that it starts.
/// To be called first, on the event loop's thread.
void catch_end_signals(void (*handler)());

/// While one lives, programs started from this thread get both signals as usual.
class EndSignalsUnblocked {
 public:
  EndSignalsUnblocked();
  EndSignalsUnblocked(const EndSignalsUnblocked&) = delete;
  EndSignalsUnblocked& operator=(const EndSignalsUnblocked&) = delete;
  ~EndSignalsUnblocked();

 private:
  sigset_t before_{};
};

}  // namespace pelmarsh_lib
