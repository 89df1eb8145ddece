// Where a writing request came from: Origin first, then Referer, else pass.
#include <gtest/gtest.h>

#include <ostream>

#include "includes/request_origin.h"

namespace tarvenix {
namespace {

struct OriginCase {
  const char* name;
  const char* origin;
  const char* referer;
  bool foreign;
  friend void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.name; }
};

class RequestOrigin : public ::testing::TestWithParam<OriginCase> {};

TEST_P(RequestOrigin, RefusesOnlyAnotherHost) {
  const OriginCase& c = GetParam();
  EXPECT_EQ(NamesForeignHost(c.origin, c.referer, "www.site.cn"), c.foreign);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequestOrigin,
    ::testing::Values(
        OriginCase{"neither_header", "", "", false},
        OriginCase{"own_origin", "http://www.site.cn", "", false},
        OriginCase{"own_origin_other_port_and_case", "https://WWW.Site.CN:8443", "", false},
        OriginCase{"own_referer", "", "http://www.site.cn/user_xxgl.asp?page=2", false},
        OriginCase{"foreign_origin", "http://evil.example", "", true},
        OriginCase{"foreign_origin_wins_over_own_referer", "http://evil.example", "http://www.site.cn/", true},
        OriginCase{"own_origin_wins_over_foreign_referer", "http://www.site.cn", "http://evil.example/", false},
        OriginCase{"foreign_referer", "", "http://evil.example/x?www.site.cn", true},
        OriginCase{"suffix_is_not_the_host", "http://www.site.cn.evil.example", "", true},
        OriginCase{"user_info_is_not_the_host", "", "http://www.site.cn@evil.example/", true},
        OriginCase{"null_origin", "null", "", true},
        OriginCase{"referer_not_an_address", "", "www.site.cn", true}));

TEST(HostOfAddress, TakesTheHostPart) {
  EXPECT_EQ(HostOfAddress("http://a.example:8080/x?y"), "a.example");
  EXPECT_EQ(HostOfAddress("http://[::1]:8080/"), "[::1]");
  EXPECT_EQ(HostOfAddress("http://u:p@a.example"), "a.example");
  EXPECT_EQ(HostOfAddress("a.example/x"), "");
}

}  // namespace
}  // namespace tarvenix
