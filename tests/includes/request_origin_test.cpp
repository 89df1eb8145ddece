// Where a writing request came from: Origin first, then Referer, else pass
// (or, for the administration, refuse); an origin is scheme, host and port.
#include <gtest/gtest.h>

#include <ostream>

#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Writes the origin the request reached us at.
class ShowsOwnOrigin : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    const WebOrigin own = OwnOrigin(Request);
    Response.Write(own.scheme + " " + own.host + " " + std::to_string(own.port));
  }
};
// Registers the page under the name that the test requests as /test_own_origin.asp.
TARVENIX_PAGE("test_own_origin", ShowsOwnOrigin);

// Stored in normal form, with scheme and host in lower case and the port spelled out, because a
// header's origin is brought to that form before the two are compared.
const WebOrigin kOwn{"http", "www.site.cn", 80};

struct OriginCase {
  const char* name;
  // An empty string in this field or the next stands for a header that was not sent.
  const char* origin;
  const char* referer;
  // The expected answer under the default rule, where a request with neither header passes.
  bool foreign;
  friend void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.name; }
};

class RequestOrigin : public ::testing::TestWithParam<OriginCase> {};

// Each case is judged under both rules, so a change to the stricter one cannot go unnoticed for
// requests that do send a header.
TEST_P(RequestOrigin, RefusesEveryOtherOrigin) {
  const OriginCase& c = GetParam();
  EXPECT_EQ(NamesForeignOrigin(c.origin, c.referer, kOwn), c.foreign);
  // The administration's rule differs only when neither header is sent.
  const bool neither = std::string_view(c.origin).empty() && std::string_view(c.referer).empty();
  // For "neither_header" foreign is false but neither is true, so the stricter rule has to report
  // it as foreign.
  EXPECT_EQ(NamesForeignOrigin(c.origin, c.referer, kOwn, /*missing_passes=*/false), c.foreign || neither);
}

// 65616 is 65536 + 80, so a port cut down to 16 bits would pass for our own; it has to be refused
// as out of range. Text before "@" is user info, which makes evil.example the host of that
// Referer. A header that is present but cannot be read as an address, such as "null", counts as
// foreign, not as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequestOrigin,
    ::testing::Values(
        OriginCase{"neither_header", "", "", false},
        OriginCase{"own_origin", "http://www.site.cn", "", false},
        OriginCase{"own_origin_letter_case_and_default_port", "HTTP://WWW.Site.CN:80", "", false},
        OriginCase{"own_origin_empty_port", "http://www.site.cn:", "", false},
        OriginCase{"other_port", "http://www.site.cn:8080", "", true},
        OriginCase{"other_scheme", "https://www.site.cn", "", true},
        OriginCase{"other_scheme_own_port", "https://www.site.cn:80", "", true},
        OriginCase{"unknown_scheme_without_port", "ftp://www.site.cn", "", true},
        OriginCase{"port_no_number", "http://www.site.cn:8o", "", true},
        OriginCase{"port_out_of_range", "http://www.site.cn:65616", "", true},
        OriginCase{"own_referer", "", "http://www.site.cn/user_xxgl.asp?page=2", false},
        OriginCase{"referer_other_port", "", "http://www.site.cn:81/user_xxgl.asp", true},
        OriginCase{"foreign_origin", "http://evil.example", "", true},
        OriginCase{"foreign_origin_wins_over_own_referer", "http://evil.example", "http://www.site.cn/", true},
        OriginCase{"own_origin_wins_over_foreign_referer", "http://www.site.cn", "http://evil.example/", false},
        OriginCase{"foreign_referer", "", "http://evil.example/x?www.site.cn", true},
        OriginCase{"suffix_is_not_the_host", "http://www.site.cn.evil.example", "", true},
        OriginCase{"user_info_is_not_the_host", "", "http://www.site.cn@evil.example/", true},
        OriginCase{"null_origin", "null", "", true},
        OriginCase{"referer_not_an_address", "", "www.site.cn", true}));

// The port comes from the scheme when the address names none: 80 for http, 443 for https. An IPv6
// host keeps its brackets, and the colons inside them are not taken for the port's. No scheme, an
// empty host or an unclosed bracket gives no origin at all.
TEST(OriginOfAddress, TakesSchemeHostAndPort) {
  EXPECT_EQ(OriginOfAddress("http://a.example:8080/x?y"), (WebOrigin{"http", "a.example", 8080}));
  EXPECT_EQ(OriginOfAddress("https://A.example/"), (WebOrigin{"https", "a.example", 443}));
  EXPECT_EQ(OriginOfAddress("http://[::1]:8080/"), (WebOrigin{"http", "[::1]", 8080}));
  EXPECT_EQ(OriginOfAddress("http://[::1]/"), (WebOrigin{"http", "[::1]", 80}));
  EXPECT_EQ(OriginOfAddress("http://u:p@a.example"), (WebOrigin{"http", "a.example", 80}));
  EXPECT_EQ(OriginOfAddress("a.example/x"), std::nullopt);
  EXPECT_EQ(OriginOfAddress("http://:80/"), std::nullopt);
  EXPECT_EQ(OriginOfAddress("http://[::1/"), std::nullopt);
}

// Our own origin as the request reached the server: its Host header over
// http, or what a trusted proxy in front says.
class OwnOriginTest : public testing::SiteTest {};

struct OwnCase {
  const char* name;
  // The address the connection comes from. It decides whether the forwarding headers count.
  const char* peer;
  const char* host;  // the Host header
  // Forwarding headers to add to the request, empty for a direct visit.
  std::vector<std::pair<const char*, const char*>> headers;
  WebOrigin own;
};

TEST_F(OwnOriginTest, ComesFromTheHostOrATrustedProxy) {
  SetInstallation("TrustedProxies", "10.0.0.1");
  const OwnCase cases[] = {
      {"host_alone", "127.0.0.1", "Www.Site.cn", {}, {"http", "www.site.cn", 80}},
      {"host_with_port", "127.0.0.1", "www.site.cn:8080", {}, {"http", "www.site.cn", 8080}},
      {"v6_host", "127.0.0.1", "[::1]:8080", {}, {"http", "[::1]", 8080}},
      {"untrusted_forwarding_ignored",
       "127.0.0.1",
       "www.site.cn",
       {{"X-Forwarded-Proto", "https"}, {"X-Forwarded-Host", "evil.example"}, {"X-Forwarded-Port", "1"}},
       {"http", "www.site.cn", 80}},
      {"trusted_proxy_https", "10.0.0.1", "www.site.cn", {{"X-Forwarded-Proto", "https"}}, {"https", "www.site.cn", 443}},
      {"trusted_proxy_host_and_port",
       "10.0.0.1",
       "backend:8080",
       {{"X-Forwarded-Proto", "HTTPS, http"}, {"X-Forwarded-Host", "www.site.cn:8443"}},
       {"https", "www.site.cn", 8443}},
      {"trusted_proxy_port", "10.0.0.1", "www.site.cn", {{"X-Forwarded-Port", "8000"}}, {"http", "www.site.cn", 8000}},
      {"trusted_proxy_odd_proto", "10.0.0.1", "www.site.cn", {{"X-Forwarded-Proto", "gopher"}}, {"http", "www.site.cn", 80}},
  };
  for (const OwnCase& c : cases) {
    // Adds the case's name to a failure message, since all cases share one test body.
    SCOPED_TRACE(c.name);
    // Kept in a variable because the number of headers differs from case to case; Send() comes
    // after the last of them.
    testing::PageCall call = Get("/test_own_origin.asp").ServerName(c.host).RemoteAddress(c.peer);
    for (const auto& [name, value] : c.headers) call.Header(name, value);
    const WebOrigin& o = c.own;
    EXPECT_EQ(call.Send().body, o.scheme + " " + o.host + " " + std::to_string(o.port));
  }
}

}  // namespace
}  // namespace tarvenix
