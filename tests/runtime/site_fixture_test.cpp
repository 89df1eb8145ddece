// The page test harness itself: what a built request carries to the page,
// and what a Browser keeps between requests.
#include <gtest/gtest.h>

#include <sodium.h>

#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Writes back what it received, one item a line.
class EchoesRequest : public Page {
 public:
  using Page::Page;
  // Labels each value and ends all but the last line with a newline, so a test can compare the
  // whole body exactly or search it for one item.
  void AspClassInit() override {
    Response.Write("q=" + Request.QueryString("q") + "\n");
    Response.Write("f=" + Request.Form("f") + "\n");
    Response.Write("c=" + Request.Cookies("c") + "\n");
    Response.Write("k=" + Request.Cookies("dick", "k") + "\n");
    Response.Write("server=" + Request.ServerVariables("SERVER_NAME") + "\n");
    Response.Write("remote=" + Request.ServerVariables("REMOTE_ADDR") + "\n");
    Response.Write("referer=" + Request.ServerVariables("HTTP_REFERER") + "\n");
    Response.Write("bytes=" + std::to_string(Request.TotalBytes()));
  }
};
// The name given here, with .asp added, is the path the tests below request.
TARVENIX_PAGE("test_echoes_request", EchoesRequest);

// Counts the visits of one session and names them in a cookie key.
class CountsVisits : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    // A new session holds no visits yet; that must read as 0 for the first request to answer 1.
    const int64_t visits = Session.Get("visits").Integer() + 1;
    Session.Set("visits", visits);
    // The suffix is not ASCII, so reading 2次 back also exercises the encoding of cookie values.
    Response.Cookies("dick", "visits", std::to_string(visits) + "次");
    Response.Write(std::to_string(visits));
  }
};
TARVENIX_PAGE("test_counts_visits", CountsVisits);

using SiteFixture = testing::SiteTest;

TEST_F(SiteFixture, RequestCarriesUtf8ValuesGbkEncodedAndTheChosenPeer) {
  auto r = Post("/test_echoes_request.asp")
               .Query("q", "张三 & 李四")
               .Form("f", "价格=100")
               .Cookie("c", "中文")
               .CookieKeys("dick", {{"k", "值"}})
               .ServerName("www.example.cn")
               .RemoteAddress("10.0.0.7")
               .Referer("http://www.example.cn/index.asp")
               .Send();
  // TotalBytes counts the encoded form body. In GBK 价格 is four bytes, so with the escaped equals
  // sign there are five escapes of three characters: 2 + 15 + 3 = 20. UTF-8 would give 26. The &
  // inside q must arrive escaped too, or the value would end at it.
  EXPECT_EQ(r.body,
            "q=张三 & 李四\nf=价格=100\nc=中文\nk=值\nserver=www.example.cn\nremote=10.0.0.7\n"
            "referer=http://www.example.cn/index.asp\nbytes=" +
                std::to_string(std::string("f=%BC%DB%B8%F1%3D100").size()));
}

TEST_F(SiteFixture, RawBodyReachesThePageUntouched) {
  // The byte \x89 is not valid UTF-8 here, so converting the body as text could change its length.
  const std::string upload = "--b\r\nContent-Disposition: form-data; name=\"file\"\r\n\r\n\x89PNG\r\n--b--\r\n";
  auto r = Post("/test_echoes_request.asp").Body(upload, "multipart/form-data; boundary=b").Send();
  EXPECT_NE(r.body.find("bytes=" + std::to_string(upload.size())), std::string::npos) << r.body;
}

TEST_F(SiteFixture, BrowserKeepsTheSessionAndTheCookiesTheSiteSets) {
  testing::Browser browser = NewBrowser();
  EXPECT_EQ(browser.Get("/test_counts_visits.asp").Send().body, "1");
  auto second = browser.Get("/test_counts_visits.asp").Send();
  EXPECT_EQ(second.body, "2");
  // The first check reads the cookie from this response, the next from the browser's jar.
  EXPECT_EQ(second.CookieKey("dick", "visits"), "2次");
  EXPECT_EQ(browser.CookieKey("dick", "visits"), "2次");
  // A visitor without the jar starts again.
  EXPECT_EQ(Get("/test_counts_visits.asp").Send().body, "1");
}

TEST_F(SiteFixture, InsertedMemberHasAHashedPasswordThatVerifies) {
  const int64_t id = InsertMember("zhang", "secret1", {{"email", "z@example.com"}, {"hb", 25}});
  const std::string stored = Scalar("SELECT password FROM [user] WHERE id = ?", {id}).Text();
  // Searching backwards from position 0 can match only there, which makes this a prefix test.
  EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
  // Each hash has its own random salt, so it is verified rather than compared with a fixed string;
  // 7 is the length of secret1.
  EXPECT_EQ(crypto_pwhash_str_verify(stored.c_str(), "secret1", 7), 0);
  // Finding zhang as ZHANG needs a username column that ignores case. The result is the value of
  // hb, not a number of rows.
  EXPECT_EQ(Count("SELECT hb FROM [user] WHERE username = 'ZHANG'"), 25);
}

}  // namespace
}  // namespace tarvenix
