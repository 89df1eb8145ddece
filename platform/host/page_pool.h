// The threads that run the pages too slow to run on an I/O thread.
//
// They run at a lower CPU priority than the I/O threads, so that when slow
// pages keep every core busy, static files and quick pages (answered on the
// I/O threads) still get the processor at once; slow pages take whatever is
// left, which is all of it when nothing else is asked for.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <optional>
#include <thread>
#include <vector>

namespace tarvenix {

class PagePool {
 public:
  // `niceness`: how much lower the threads' priority is than the caller's
  // (0 to 19; Linux niceness steps).
  PagePool(int threads, int niceness);
  ~PagePool();
  PagePool(const PagePool&) = delete;
  PagePool& operator=(const PagePool&) = delete;

  boost::asio::io_context& Context() { return context_; }
  // Waits until the work posted so far is done and the threads have ended.
  void Join();

 private:
  boost::asio::io_context context_;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard_;
  std::vector<std::thread> threads_;
};

}  // namespace tarvenix
