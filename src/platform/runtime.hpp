#pragma once

#include <chrono>
#include <functional>

#include "platform/result.hpp"

// Where work runs. Any thread may call these; none waits for the task.
namespace pelmarsh_lib {

using Task = std::function<void()>;

/// Receives the outcome of work that ends later.
template <typename T>
using Done = std::function<void(Result<T>)>;

/// Tasks run on the event loop in the order in which they were posted.
void post_to_loop(Task task);

void post_to_loop_after(std::chrono::milliseconds delay, Task task);

/// For short file work. The program waits for these tasks before it ends.
void spawn_worker(Task task);

/// For work that may take minutes. Each task has a thread to itself, and the program may end in the middle of it.
void spawn_blocking(Task task);

/// Returns when no worker task is left, or after `limit`.
void wait_for_workers(std::chrono::milliseconds limit);

}  // namespace pelmarsh_lib
