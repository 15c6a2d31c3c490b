/*
 * Each new job is linked behind the unfinished jobs at, above and below its path, and whichever of
 * them finishes last starts it. Links, counts and `latest_` change under `mutex_`; the work and
 * `spawn_` run outside it.
 */
#include "storage/path_queue.hpp"

namespace pelmarsh_lib::storage {

void PathQueue::submit(const Path& path, Work work) {
  auto job = std::make_shared<Job>(Job{(path / "").lexically_normal().native(), std::move(work)});
  const std::string_view key = job->key;
  const auto wait_for = [&](Job& earlier) {
    earlier.followers.push_back(job);
    ++job->waits_for;
  };

  std::unique_lock lock(mutex_);
  // For "/a/b/" this looks up "/" and "/a/"; the job's own key is left to the next loop.
  for (auto slash = key.find('/'); slash < key.size() - 1; slash = key.find('/', slash + 1)) {
    if (const auto above = latest_.find(key.substr(0, slash + 1)); above != latest_.end()) wait_for(*above->second);
  }
  // This job stands in for those at and below its path: whatever comes later there waits for it, and so for them.
  for (auto below = latest_.lower_bound(key); below != latest_.end() && below->first.starts_with(key);) {
    wait_for(*below->second);
    below = latest_.erase(below);
  }
  latest_.emplace(key, job);
  // Read under the lock: afterwards an earlier job may finish, bring the count to zero and start
  // this job itself.
  const bool ready = job->waits_for == 0;
  lock.unlock();

  if (ready) start(std::move(job));
}

void PathQueue::start(std::shared_ptr<Job> job) {
  spawn_([this, job = std::move(job)] {
    job->work();
    for (auto& follower : finish(*job)) start(std::move(follower));
  });
}

std::vector<std::shared_ptr<PathQueue::Job>> PathQueue::finish(Job& job) {
  const std::lock_guard lock(mutex_);
  // A later job may have taken over this key, and its entry must stay.
  if (const auto entry = latest_.find(job.key); entry != latest_.end() && entry->second.get() == &job) {
    latest_.erase(entry);
  }
  auto ready = std::move(job.followers);
  std::erase_if(ready, [](const auto& follower) { return --follower->waits_for > 0; });
  return ready;
}

}  // namespace pelmarsh_lib::storage
