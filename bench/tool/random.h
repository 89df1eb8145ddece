// A small deterministic random source: the same seed gives the same site on
// every machine and compiler (the standard distributions are not portable).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvenix::bench {

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}

  // splitmix64: fast, and every seed gives a full-quality stream.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 <= value < bound (bound > 0).
  uint64_t Below(uint64_t bound) { return static_cast<uint64_t>((static_cast<__uint128_t>(Next()) * bound) >> 64); }
  // lo <= value <= hi.
  int64_t Between(int64_t lo, int64_t hi) { return lo + static_cast<int64_t>(Below(static_cast<uint64_t>(hi - lo + 1))); }
  // True with probability percent / 100.
  bool Percent(double percent) { return static_cast<double>(Below(1'000'000)) < percent * 10'000.0; }

  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[Below(items.size())];
  }
  std::string_view Pick(std::initializer_list<std::string_view> items) { return items.begin()[Below(items.size())]; }

  // `count` decimal digits, the first not zero.
  std::string Digits(int count) {
    std::string out;
    out.push_back(static_cast<char>('1' + Below(9)));
    while (static_cast<int>(out.size()) < count) out.push_back(static_cast<char>('0' + Below(10)));
    return out;
  }

 private:
  uint64_t state_;
};

}  // namespace tarvenix::bench
