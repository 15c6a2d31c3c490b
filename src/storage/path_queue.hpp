#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/result.hpp"

namespace pelmarsh_lib::storage {

/// Keeps file work in the order of its calls wherever the order can matter: on one path, and between a folder and
/// what lies below it. All other work runs side by side. Paths are compared as written, without asking the disk.
/// Any thread; it must outlive the work that it is given.
class PathQueue {
 public:
  using Work = std::function<void()>;

  /// `spawn` runs its argument on some other thread.
  explicit PathQueue(std::function<void(Work)> spawn) : spawn_(std::move(spawn)) {}

  void submit(const Path& path, Work work);

 private:
  struct Job {
    /// The path, ending in a slash, so that a folder's key is a prefix of exactly the keys below it.
    std::string key;
    Work work;
    int waits_for = 0;
    std::vector<std::shared_ptr<Job>> followers;
  };

  void start(std::shared_ptr<Job> job);
  [[nodiscard]] std::vector<std::shared_ptr<Job>> finish(Job& job);

  std::function<void(Work)> spawn_;
  std::mutex mutex_;
  /// The last unfinished job of each key.
  std::map<std::string, std::shared_ptr<Job>, std::less<>> latest_;
};

}  // namespace pelmarsh_lib::storage
