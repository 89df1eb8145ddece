// Where a page runs: on the I/O thread that read its request, or on the page
// pool.
//
// Running on the I/O thread saves two hand-overs between threads (each the
// wake-up of a sleeping thread), which together cost about as much CPU as a
// cheap page itself; but while a page runs there, the other sockets of that
// thread wait. So a kind of request (method and page address) runs there
// only while its runs are quick on average: a kind not seen yet starts on
// the pool, a kind whose average run time passes the limit goes to the pool,
// and it comes back once its average has fallen to half the limit. Pages
// that are always slow (the keyword search, a password check) never hold an
// I/O thread; one run slow by exception (a wait for the write turn, a busy
// machine) does not move a quick page, a run of them does.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvenix {

class PagePlacement {
 public:
  // `limit`: the longest average run of a page that still runs on an I/O
  // thread; zero runs every page on the pool.
  explicit PagePlacement(std::chrono::microseconds limit);

  // A request kind: its method and page address, reduced to a slot.
  using Kind = std::size_t;
  static Kind KindOf(std::string_view method, std::string_view address);

  bool RunsInline(Kind kind) const;
  // How long a run of that kind took, wherever it ran.
  void Record(Kind kind, std::chrono::steady_clock::duration took);

  // Each run moves the average by this share of its difference to it.
  static constexpr std::int64_t kAveraging = 16;

 private:
  // Kinds share slots by hash: memory stays fixed whatever addresses clients
  // make up, and two kinds in one slot only make the quicker one cautious.
  // A slot holds the kind's average run time in microseconds and, in its top
  // bit, whether the kind runs on the pool.
  static constexpr std::size_t kSlots = 4096;
  static constexpr std::uint32_t kPooled = 0x80000000u;
  static constexpr std::uint32_t kAverageMask = 0x7fffffffu;

  std::int64_t limit_us_;
  std::array<std::atomic<std::uint32_t>, kSlots> slots_;
};

}  // namespace tarvenix
