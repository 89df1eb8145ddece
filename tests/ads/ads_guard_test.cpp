// The advertising module's request guard keeps the site guard's bounds: a
// flood of guard words to its pages stores at most ten rows a minute for
// one address, each value cut to 255 characters, and names the visitor
// behind a trusted proxy; every request of the flood is still refused.
#include <gtest/gtest.h>

#include <string>

#include "ads_fixture.h"
#include "includes/request_guard.h"

namespace tarvenix {
namespace {

using testing::PageResult;

class AdsGuard : public testing::AdsTest {};

struct FloodCase {
  const char* name;
  const char* path;
  const char* peer;
  const char* forwarded_for;  // nullptr: none
  const char* stored_address;
};

TEST_F(AdsGuard, AFloodStoresAtMostTheBoundOfCutRows) {
  SetInstallation("TrustedProxies", "10.0.0.1");
  const FloodCase cases[] = {
      {"openad", "/ads/openad.asp", "10.2.2.2", nullptr, "10.2.2.2"},
      {"ad", "/ads/ad.asp", "10.2.2.3", nullptr, "10.2.2.3"},
      {"behind_the_proxy", "/ads/openad.asp", "10.0.0.1", "203.0.113.9", "203.0.113.9"},
  };
  // A guard word and 16 KB after it.
  const std::string value = "1 and " + std::string(16 * 1024, 'x');
  for (const FloodCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 40; ++i) {
      testing::PageCall call = Get(c.path).Query("adid", value).RemoteAddress(c.peer);
      if (c.forwarded_for != nullptr) call.Header("X-Forwarded-For", c.forwarded_for);
      const PageResult r = call.Send();
      ASSERT_NE(r.body.find("SQL防注入系统提示你"), std::string::npos) << i;
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE Sqlin_IP = ?", {c.stored_address}),
              static_cast<int64_t>(kGuardRowsPerMinute));
    EXPECT_EQ(Count("SELECT MAX(length(SqlIn_SJ)) FROM SqlIn WHERE Sqlin_IP = ?", {c.stored_address}),
              kGuardStoredValueLength);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 3 * static_cast<int64_t>(kGuardRowsPerMinute));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn WHERE Sqlin_IP = '10.0.0.1'"), 0);
  EXPECT_EQ(ErrorLog(), "");
}

// A locked visitor behind the proxy is locked on the module's pages too.
TEST_F(AdsGuard, LocksTheVisitorBehindATrustedProxy) {
  SetInstallation("TrustedProxies", "10.0.0.1");
  Db().Execute("INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ, Kill_ip) "
               "VALUES ('203.0.113.9', '/index.asp', 'GET', 'id', '1''', 1)");
  InsertAd({});
  const auto visit = [&](const char* forwarded_for) {
    return Get("/ads/ad.asp").Query("adid", "ad1").RemoteAddress("10.0.0.1").Header("X-Forwarded-For", forwarded_for).Send().body;
  };
  EXPECT_EQ(visit("203.0.113.9"), GuardLockText(testing::kGuardContactQQ));
  EXPECT_NE(visit("203.0.113.8"), GuardLockText(testing::kGuardContactQQ));
}

}  // namespace
}  // namespace tarvenix
