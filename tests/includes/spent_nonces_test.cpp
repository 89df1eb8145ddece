// The spent nonces of one-use values: each spent once within its lifetime,
// and a bounded store that forgets the earliest first, never refusing a
// fresh one.
#include "includes/spent_nonces.h"

#include <gtest/gtest.h>

namespace tarvenix {
namespace {

SpentNonces::Nonce NonceOf(int n) {
  SpentNonces::Nonce nonce{};
  nonce[0] = static_cast<unsigned char>(n);
  nonce[15] = static_cast<unsigned char>(n >> 8);
  return nonce;
}

TEST(SpentNonces, EachOnceWithinItsLifetimeAndBounded) {
  SpentNonces::Clock::time_point now{};
  SpentNonces spent(3, [&] { return now; });
  const std::chrono::seconds lifetime(300);
  EXPECT_TRUE(spent.Spend(NonceOf(1), lifetime));
  EXPECT_FALSE(spent.Spend(NonceOf(1), lifetime));
  now += std::chrono::seconds(299);
  EXPECT_FALSE(spent.Spend(NonceOf(1), lifetime)) << "still within its lifetime";
  EXPECT_TRUE(spent.Spend(NonceOf(2), lifetime));
  now += std::chrono::seconds(1);
  // The first one's lifetime is over: forgotten, and no longer counted.
  EXPECT_TRUE(spent.Spend(NonceOf(3), lifetime));
  EXPECT_EQ(spent.Size(), 2u);
  // At the bound a fresh nonce is taken and the earliest forgotten.
  EXPECT_TRUE(spent.Spend(NonceOf(4), lifetime));
  EXPECT_TRUE(spent.Spend(NonceOf(5), lifetime));
  EXPECT_EQ(spent.Size(), 3u);
  EXPECT_TRUE(spent.Spend(NonceOf(2), lifetime)) << "forgotten at the bound";
  EXPECT_FALSE(spent.Spend(NonceOf(5), lifetime));
}

}  // namespace
}  // namespace tarvenix
