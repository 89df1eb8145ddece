#include "includes/view_flusher.h"

#include <pthread.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/host/thread_priority.h"
#include "platform/settings/installation.h"

namespace tarvenix {

ViewFlusher::ViewFlusher(std::chrono::milliseconds interval) : interval_(interval) {
  thread_ = std::thread([this] { Run(); });
}

ViewFlusher::~ViewFlusher() {
  hurry_.store(true, std::memory_order_relaxed);
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

NoticeViews& ViewFlusher::ViewsOf(const std::string& path, size_t bound) {
  return CountsOf(path, kNoticeViewsColumn, bound);
}

PendingCounts& ViewFlusher::CountsOf(const std::string& path, CountedColumn column, size_t bound) {
  std::string key = path + '\n' + std::string(column.table) + '.' + std::string(column.column);
  std::lock_guard lock(mutex_);
  auto it = views_.find(key);
  if (it == views_.end())
    it = views_.emplace(std::move(key), std::make_unique<PendingCounts>(path, bound, [this] { Wake(); }, column)).first;
  return *it->second;
}

void ViewFlusher::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  wake_.notify_all();
}

void ViewFlusher::StoreAll(bool paced) {
  std::vector<PendingCounts*> all;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [path, views] : views_) all.push_back(views.get());
  }
  for (PendingCounts* views : all) views->Store(paced ? &hurry_ : nullptr);
}

void ViewFlusher::ContentReplaced(const std::string& path) {
  std::vector<PendingCounts*> of_file;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [key, views] : views_) {
      std::error_code ec;
      if (views->Path() == path || std::filesystem::equivalent(views->Path(), path, ec)) of_file.push_back(views.get());
    }
  }
  for (PendingCounts* views : of_file) views->ContentReplaced();
}

void ViewFlusher::Stop() {
  hurry_.store(true, std::memory_order_relaxed);  // a store under way ends at once
  {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  StoreAll();
}

void ViewFlusher::Run() {
  // A store answers nobody. At the pages' priority, each store of views
  // spread over many notices took a core from an I/O thread for a whole
  // time slice, and that thread's connections waited. At the lowest, it
  // held the write turn for as long as it went without the processor, and
  // posts waited for it instead: below the page threads, and paced, it
  // does neither.
  ::pthread_setname_np(::pthread_self(), kThreadName);
  LowerThisThreadsPriority(kNiceness);
  using Clock = std::chrono::steady_clock;
  std::unique_lock lock(mutex_);
  Clock::time_point due = Clock::now() + interval_;
  while (!stopped_) {
    wake_.wait_until(lock, due, [&] { return woken_ || stopped_; });
    if (stopped_) break;
    woken_ = false;
    lock.unlock();
    StoreAll(/*paced=*/true);
    lock.lock();
    due = Clock::now() + interval_;
  }
}

namespace {

std::atomic<ViewFlusher*> g_site_flusher{nullptr};

std::chrono::milliseconds IntervalOfInstallation() {
  const int milliseconds = Installation().GetInt("ViewFlushMilliseconds");
  if (milliseconds < 1) throw std::invalid_argument("setting ViewFlushMilliseconds must be 1 or more");
  return std::chrono::milliseconds(milliseconds);
}

}  // namespace

ViewFlusher& SiteViewFlusher() {
  static ViewFlusher flusher(IntervalOfInstallation());
  g_site_flusher.store(&flusher, std::memory_order_release);
  return flusher;
}

NoticeViews& NoticeViewsOf(const std::string& path) {
  // A page thread views the notices of one file nearly always.
  thread_local std::string last_path;
  thread_local NoticeViews* last = nullptr;
  if (last == nullptr || path != last_path) {
    last = &SiteViewFlusher().ViewsOf(path);
    last_path = path;
  }
  return *last;
}

PendingCounts& PendingCountsOf(const std::string& path, CountedColumn column) {
  return SiteViewFlusher().CountsOf(path, column);
}

void StorePendingViews() {
  if (ViewFlusher* flusher = g_site_flusher.load(std::memory_order_acquire)) flusher->StoreAll();
}

void PendingCountsReplaced(const std::string& path) {
  if (ViewFlusher* flusher = g_site_flusher.load(std::memory_order_acquire)) flusher->ContentReplaced(path);
}

void StopStoringViews() {
  if (ViewFlusher* flusher = g_site_flusher.load(std::memory_order_acquire)) flusher->Stop();
}

}  // namespace tarvenix
