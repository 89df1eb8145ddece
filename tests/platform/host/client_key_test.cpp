// The key one client is counted under: every spelling of one address
// gives the same key, and values that name no address share one.
#include "platform/host/client_key.h"

#include <gtest/gtest.h>

namespace tarvenix {
namespace {

TEST(ClientKey, EachSpellingOfAnAddressCountsAsTheAddressItNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"10.0.0.1", "10.0.0.1"},
      {" 10.0.0.1\t", "10.0.0.1"},
      {"010.000.0.01", "10.0.0.1"},  // decimal, not octal
      {"10.0.0.1:8080", "10.0.0.1"},
      {"::ffff:10.0.0.1", "10.0.0.1"},
      {"::FFFF:a00:1", "10.0.0.1"},
      {"[::ffff:10.0.0.1]:443", "10.0.0.1"},
      {"::ffff:010.0.0.1", "10.0.0.1"},
      {"2001:db8:1:2:aaaa:bbbb:cccc:dddd", "2001:db8:1:2::/64"},
      {"2001:db8:1:2::1", "2001:db8:1:2::/64"},
      {"2001:0DB8:0001:0002:0000:0000:0000:0001", "2001:db8:1:2::/64"},
      {"[2001:db8:1:2::1]", "2001:db8:1:2::/64"},
      {"[2001:db8:1:2::1]:8080", "2001:db8:1:2::/64"},
      {"fe80::1%eth0", "fe80::/64"},
  };
  for (const auto& [address, key] : cases) EXPECT_EQ(ClientKey(address), key) << address;
}

TEST(ClientKey, ValuesThatNameNoAddressShareOneKey) {
  for (const char* value : {"", "unknown", "not an address", "256.0.0.1", "10.0.0", "10.0.0.1.5", "0x0a.0.0.1",
                            "167772161", "10.0.0.1:", "10.0.0.1:http", "[10.0.0.1]", "[2001:db8::1", "[::1]x",
                            "2001:db8::g", "::ffff:10.0.0.256"})
    EXPECT_EQ(ClientKey(value), kUnreadableAddressKey) << value;
}

}  // namespace
}  // namespace tarvenix
