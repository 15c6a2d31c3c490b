#pragma once

#include <mutex>
#include <utility>

namespace pelmarsh_lib {

/// A value that any thread may read or replace. Its lock is held for that one step only.
template <typename T>
class Locked {
 public:
  [[nodiscard]] T get() const {
    const std::lock_guard lock(mutex_);
    return value_;
  }

  /// Returns the value that it replaces.
  T exchange(T value) {
    const std::lock_guard lock(mutex_);
    return std::exchange(value_, std::move(value));
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace pelmarsh_lib
