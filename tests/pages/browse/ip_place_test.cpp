// The IP place lookup: address numbers, the range table, and failures.
#include <gtest/gtest.h>

#include "includes/connection_fragments.h"
#include "pages/browse/ip_place.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix::browse {
namespace {

// Checks how a dotted address becomes a number and how that number finds a place in the ip table.
// The first test calls AddressNumber directly; the others request a small registered page that
// runs GetIPAddressData on the query's ip and writes the outcome. What a request answers depends
// on the ranges its test added before.
struct NumberCase {
  std::string address;
  // No value means the text is not accepted as an address; an overflow throws instead, so it has
  // no row in the table.
  std::optional<int64_t> number;
};

TEST(IpAddressNumber, IsOneLessThanTheUsualValue) {
  const NumberCase cases[] = {
      {"192.168.1.1", 3232235777LL - 1},
      {"255.255.255.255", 4294967296LL - 2},
      {"", 0},
      {"0.0.0.0", -1},
      {"1.2.3.4.5", 16909060LL - 1},  // the fourth field, 4.5, rounds to 4
      {"1.2.3.2.5", 16909058LL - 1},  // 2.5 rounds to even
      {"300.0.0.1", 300LL * 16777216},
      {"10.0.0", std::nullopt},
      {"10", std::nullopt},
      {"a.b.c.d", std::nullopt},
      {"1..2.3", std::nullopt},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(AddressNumber(c.address), c.number) << c.address;
  EXPECT_THROW(AddressNumber("40000.1.1.1"), ScriptError);
}

class LooksUpPlace : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    fragment::conn(*this);
    const std::optional<std::string> place = GetIPAddressData(*this, Request("ip"));
    // The brackets keep an empty place, written as [], apart from a missing one, written as none.
    Response.Write(place ? "[" + *place + "]" : std::string("none"));
  }
};
TARVENIX_PAGE("test_looks_up_place", LooksUpPlace);

class IpPlaceLookup : public testing::SiteTest {
 protected:
  std::string Place(std::string_view ip) { return Get("/test_looks_up_place.asp").Query("ip", ip).Send().body; }
  void AddRange(int64_t from, int64_t to, const Variant& country, const Variant& city) {
    Db().Execute("INSERT INTO ip (ip1, ip2, country, city) VALUES (?, ?, ?, ?)", {from, to, country, city});
  }
};

TEST_F(IpPlaceLookup, ARangeGivesCountryThenCity) {
  AddRange(3232235520LL, 3232301055LL, "局域网", "对方和您在同一内部网");
  AddRange(4294967000LL, 4294967294LL, "保留地址", Variant::Null());
  AddRange(0, 0, "", "");
  EXPECT_EQ(Place("192.168.1.1"), "[局域网对方和您在同一内部网]");
  EXPECT_EQ(Place("255.255.255.255"), "[保留地址]");
  EXPECT_EQ(Place(""), "[δ&#1450;]");  // empty texts on both sides
  EXPECT_EQ(Place("8.8.8.8"), "[δ&#1450;]");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(IpPlaceLookup, TwoMissingTextsGiveNoValue) {
  AddRange(0, 100, Variant::Null(), Variant::Null());
  EXPECT_EQ(Place("0.0.0.50"), "none");
}

TEST_F(IpPlaceLookup, MalformedAddressesGiveNoValueAndOverflowIsLogged) {
  EXPECT_EQ(Place("10.1.1"), "none");
  EXPECT_EQ(ErrorLog(), "");
  // The lookup handles the overflow itself: the page still writes its answer, and the single log
  // entry names GetIPAddressData.
  EXPECT_EQ(Place("40000.1.1.1"), "none");
  const auto entries = ErrorLogEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].rfind("\\test_looks_up_place:GetIPAddressData  ", 0), 0u) << entries[0];
}

}  // namespace
}  // namespace tarvenix::browse
