// Two blocks asked for with different values never share a key, whatever
// the values hold.
#include <gtest/gtest.h>

#include "runtime/block_key.h"

namespace tarvenix {
namespace {

TEST(BlockKey, PartsAreToldApartWhateverTheyHold) {
  const std::string split = BlockKey("list").Add("a").Add("b").Text();
  EXPECT_NE(split, BlockKey("list").Add("a|b").Text());
  EXPECT_NE(split, BlockKey("list").Add("a|1:b").Text());
  EXPECT_NE(split, BlockKey("list").Add("ab").Add("").Text());
  EXPECT_NE(BlockKey("list").Add("").Text(), BlockKey("list").Text());
  EXPECT_NE(BlockKey("list").Add(1).Text(), BlockKey("list").Add("1").Text());
  EXPECT_EQ(split, BlockKey("list").Add("a").Add("b").Text());
}

TEST(BlockKey, TypeNamesAreEachAPart) {
  SiteSettings one, other;
  one.leixing[1] = "出售|求购";
  other.leixing[1] = "出售";
  other.leixing[2] = "求购";
  EXPECT_NE(BlockKey("form").AddTypeNames(one).Text(), BlockKey("form").AddTypeNames(other).Text());
}

}  // namespace
}  // namespace tarvenix
