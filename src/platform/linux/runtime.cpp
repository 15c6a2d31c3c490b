#include "platform/runtime.hpp"

#include <glib.h>
#include <malloc.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

namespace pelmarsh_lib {
namespace {

/// Workers mostly wait for the disk, so their number does not follow the cores.
constexpr int worker_threads = 8;
constexpr int unlimited_threads = -1;
/// How long the workers rest before the memory that they freed is handed back to the system.
constexpr std::chrono::milliseconds trim_after{500};

std::mutex busy_lock;
std::condition_variable workers_idle;
std::size_t unfinished_worker_tasks = 0;
bool trim_planned = false;

void run_owned(gpointer task, gpointer = nullptr) {
  (*std::unique_ptr<Task>(static_cast<Task*>(task)))();
}

gboolean run_once(gpointer task) {
  run_owned(task);
  return G_SOURCE_REMOVE;
}

/// A burst of reads, such as a canvas's thousands of card files, leaves the memory of its replies free in each worker's
/// own heap, where nothing else would reuse it.
void trim_when_resting() {
  {
    const std::lock_guard held(busy_lock);
    trim_planned = false;
    if (unfinished_worker_tasks > 0) return;
  }
  malloc_trim(0);
}

void run_counted(gpointer task, gpointer) {
  run_owned(task);
  const std::lock_guard held(busy_lock);
  if (--unfinished_worker_tasks > 0) return;
  workers_idle.notify_all();
  if (!std::exchange(trim_planned, true)) post_to_loop_after(trim_after, trim_when_resting);
}

}  // namespace

void post_to_loop(Task task) {
  g_idle_add_full(G_PRIORITY_DEFAULT, run_once, new Task(std::move(task)), nullptr);
}

void post_to_loop_after(std::chrono::milliseconds delay, Task task) {
  g_timeout_add(static_cast<guint>(delay.count()), run_once, new Task(std::move(task)));
}

void spawn_worker(Task task) {
  static GThreadPool* const pool = g_thread_pool_new(run_counted, nullptr, worker_threads, FALSE, nullptr);
  {
    const std::lock_guard held(busy_lock);
    ++unfinished_worker_tasks;
  }
  g_thread_pool_push(pool, new Task(std::move(task)), nullptr);
}

void spawn_blocking(Task task) {
  static GThreadPool* const pool = g_thread_pool_new(run_owned, nullptr, unlimited_threads, FALSE, nullptr);
  g_thread_pool_push(pool, new Task(std::move(task)), nullptr);
}

void wait_for_workers(std::chrono::milliseconds limit) {
  std::unique_lock held(busy_lock);
  workers_idle.wait_for(held, limit, [] { return unfinished_worker_tasks == 0; });
}

}  // namespace pelmarsh_lib
