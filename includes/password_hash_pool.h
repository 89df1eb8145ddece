// The threads that hash and check passwords. An Argon2id run takes tens of
// milliseconds and 64 MiB; run on the page pool, a flood of logins would
// hold every page thread. Here they run on a few threads of their own, and
// the jobs that may wait for one are bounded: a job that finds the queue
// full is not run, and its caller answers at once.
//
// Logins come first. A password check (a login, a recovery, a member
// confirming the old password) is run before any waiting hash of a new
// password (a registration, a new or reset password), and new passwords
// may take only the threads and half the queue: a flood of registrations,
// from however many addresses, leaves room for the logins of others.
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
  enum class Work {
    kCheck,        // a typed password checked against a stored one
    kNewPassword,  // a password hashed to be stored
  };

  // `threads` at least 1; `queue`: jobs that may wait beyond those running.
  PasswordHashPool(std::size_t threads, std::size_t queue);
  ~PasswordHashPool();
  PasswordHashPool(const PasswordHashPool&) = delete;
  PasswordHashPool& operator=(const PasswordHashPool&) = delete;

  // Runs `work` on a pool thread and waits for it; an exception it throws is
  // thrown here. False, without running it, when the pool has no room for
  // its kind.
  bool Run(const std::function<void()>& work, Work kind = Work::kCheck);

  // Jobs running or waiting.
  std::size_t InFlight() const;
  // Jobs run since the pool started.
  std::size_t Runs() const;

 private:
  struct Job;
  void Serve();

  const std::size_t capacity_;
  const std::size_t new_password_capacity_;  // of capacity_
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> checks_waiting_;
  std::deque<Job*> new_passwords_waiting_;
  std::size_t in_flight_ = 0;
  std::size_t new_passwords_in_flight_ = 0;
  std::size_t runs_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The process's pool, made at first use with the settings
// PasswordHashThreads and PasswordHashQueue.
PasswordHashPool& PasswordHashing();

}  // namespace tarvenix
