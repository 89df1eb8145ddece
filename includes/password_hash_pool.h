// The threads that hash and check passwords. An Argon2id run takes tens of
// milliseconds and 64 MiB; run on the page pool, a flood of logins would
// hold every page thread. Here they run on a few threads of their own, and
// the jobs that may wait for one are bounded: a job that finds the queue
// full is not run, and its caller answers at once.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tarvenix {

class PasswordHashPool {
 public:
  // `threads` at least 1; `queue`: jobs that may wait beyond those running.
  PasswordHashPool(std::size_t threads, std::size_t queue);
  ~PasswordHashPool();
  PasswordHashPool(const PasswordHashPool&) = delete;
  PasswordHashPool& operator=(const PasswordHashPool&) = delete;

  // Runs `work` on a pool thread and waits for it; an exception it throws is
  // thrown here. False, without running it, when the pool is full.
  bool Run(const std::function<void()>& work);

  // Jobs running or waiting.
  std::size_t InFlight() const;
  // Jobs run since the pool started.
  std::size_t Runs() const;

 private:
  struct Job;
  void Serve();

  const std::size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> waiting_;
  std::size_t in_flight_ = 0;
  std::size_t runs_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The process's pool, made at first use with the settings
// PasswordHashThreads and PasswordHashQueue.
PasswordHashPool& PasswordHashing();

}  // namespace tarvenix
