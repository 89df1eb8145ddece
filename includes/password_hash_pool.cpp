/*
 * Hands a caller's function to a fixed set of threads and blocks the caller until it has run. Run
 * queues a Job by its kind, Serve runs it with the mutex released, and one condition variable
 * wakes workers and callers alike.
 */
#include "includes/password_hash_pool.h"

#include <algorithm>

#include "platform/settings/installation.h"

namespace tarvenix {

// Lives on the stack of Run, which leaves only after `done` is set, so the queues can hold bare
// pointers.
struct PasswordHashPool::Job {
  const std::function<void()>* work;
  Work kind;
  std::exception_ptr failure;
  bool done = false;
};

// With 2 threads and a queue of 8, 10 jobs fit in all, of which at most 6 are new passwords.
PasswordHashPool::PasswordHashPool(std::size_t threads, std::size_t queue)
    : capacity_(std::max<std::size_t>(threads, 1) + queue),
      new_password_capacity_(std::max<std::size_t>(threads, 1) + queue / 2) {
  for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) threads_.emplace_back([this] { Serve(); });
}

PasswordHashPool::~PasswordHashPool() {
  {
    // Jobs already queued still run: Serve returns only when both queues are empty.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

bool PasswordHashPool::Run(const std::function<void()>& work, Work kind) {
  Job job{&work, kind, nullptr, false};
  const bool new_password = kind == Work::kNewPassword;
  std::unique_lock lock(mutex_);
  if (stopping_ || in_flight_ >= capacity_) return false;
  if (new_password && new_passwords_in_flight_ >= new_password_capacity_) return false;
  ++in_flight_;
  if (new_password) ++new_passwords_in_flight_;
  (new_password ? new_passwords_waiting_ : checks_waiting_).push_back(&job);
  // Waiting callers share this condition variable, so notify_one could wake one of them instead of
  // a worker.
  wake_.notify_all();
  wake_.wait(lock, [&] { return job.done; });
  if (job.failure) std::rethrow_exception(job.failure);
  return true;
}

std::size_t PasswordHashPool::InFlight() const {
  std::lock_guard lock(mutex_);
  return in_flight_;
}

std::size_t PasswordHashPool::Runs() const {
  std::lock_guard lock(mutex_);
  return runs_;
}

void PasswordHashPool::Serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !checks_waiting_.empty() || !new_passwords_waiting_.empty(); });
    std::deque<Job*>& waiting = !checks_waiting_.empty() ? checks_waiting_ : new_passwords_waiting_;
    if (waiting.empty()) return;  // stopping, nothing left
    Job* job = waiting.front();
    waiting.pop_front();
    ++runs_;
    lock.unlock();
    try {
      (*job->work)();
    } catch (...) {
      // An exception leaving the thread's function would end the process.
      job->failure = std::current_exception();
    }
    lock.lock();
    // Once the lock is released after this, Run may return and the job is gone.
    job->done = true;
    --in_flight_;
    if (job->kind == Work::kNewPassword) --new_passwords_in_flight_;
    wake_.notify_all();
  }
}

PasswordHashPool& PasswordHashing() {
  // Clamped before the cast, which would turn a negative setting into a huge size.
  static PasswordHashPool pool(static_cast<std::size_t>(std::max(Installation().GetInt("PasswordHashThreads"), 1)),
                               static_cast<std::size_t>(std::max(Installation().GetInt("PasswordHashQueue"), 0)));
  return pool;
}

}  // namespace tarvenix
