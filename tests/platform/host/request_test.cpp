/*
 * Checks how Request turns an HttpRequest and a page path into what a page reads: query, form,
 * cookies, server variables and raw body. The tests build the request with Get or PostForm, or
 * fill in the fields by hand, and compare the decoded answers. Query, cookie and server variable
 * names match in either case, an unknown name gives an empty string, and percent-encoded bytes are
 * read as GBK.
 */
#include "platform/host/request.h"

#include <gtest/gtest.h>

#include "host_test_support.h"

namespace tarvenix {
namespace {

using testing_host::Get;
using testing_host::PostForm;

// 你好 and 张三 as GBK bytes, percent-encoded the way the site's forms send them.
constexpr const char* kNiHaoGbk = "%C4%E3%BA%C3";
constexpr const char* kZhangSanGbk = "%D5%C5%C8%FD";

TEST(RequestLookup, TakesQueryThenFormThenCookieThenServerVariable) {
  // The names overlap so that each step of the order shows: "both" is in query, form and cookie,
  // "inform" in form and cookie, and "URL" is a form field as well as a server variable.
  HttpRequest http = PostForm("/page.asp?both=query&onlyquery=q", "both=form&inform=f&URL=formurl",
                              {{"Cookie", "both=cookie; incookie=c; inform=cookie"}});
  Request request(http, "/page.asp");

  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"both", "query"},       {"onlyquery", "q"},          {"inform", "f"},
      {"incookie", "c"},       {"URL", "formurl"},          {"SERVER_NAME", "www.example.cn"},
      {"REMOTE_ADDR", "127.0.0.1"}, {"nowhere", ""},       {"BOTH", "query"},
  };
  for (const Case& c : cases) EXPECT_EQ(request(c.name), c.expected) << c.name;
}

TEST(RequestLookup, KeyPresentWithEmptyValueStillWins) {
  // The search stops at the first source that has the key, not at the first with text in it;
  // asking the form directly still finds its own value.
  Request request(PostForm("/p.asp?key=", "key=form"), "/p.asp");
  EXPECT_EQ(request("key"), "");
  EXPECT_EQ(request.Form("key"), "form");
}

TEST(RequestItems, RepeatedKeysJoinInOrderOfTheRawText) {
  // The B=3 in the middle joins the b values, "c" without an equals sign is an item with an empty
  // value, and the gap in "&&" is no item. That leaves three items, each placed and spelled as at
  // its first appearance.
  Request request(Get("/p.asp?b=2&a=1&B=3&c&a=4&&b=5"), "/p.asp");
  EXPECT_EQ(request.QueryString("b"), "2, 3, 5");
  EXPECT_EQ(request.QueryString("A"), "1, 4");
  EXPECT_EQ(request.QueryString("c"), "");
  ASSERT_EQ(request.QueryItems().size(), 3u);
  EXPECT_EQ(request.QueryItems()[0].first, "b");
  EXPECT_EQ(request.QueryItems()[1].first, "a");
  EXPECT_EQ(request.QueryItems()[2].first, "c");
  // Without a name the query comes back as sent, neither joined nor decoded.
  EXPECT_EQ(request.QueryString(), "b=2&a=1&B=3&c&a=4&&b=5");
}

TEST(RequestItems, ManyKeysStillJoinRepeats) {
  // Past the size where the parser starts indexing keys.
  std::string query;
  for (int i = 0; i < 100; ++i) query += "k" + std::to_string(i) + "=" + std::to_string(i) + "&";
  // These repeats arrive after 100 different keys, one of them in the other case, and must still
  // find the items made early on.
  query += "K7=again&k99=last";
  Request request(Get("/p.asp?" + query), "/p.asp");
  EXPECT_EQ(request.QueryItems().size(), 100u);
  EXPECT_EQ(request.QueryString("k7"), "7, again");
  EXPECT_EQ(request.QueryString("k99"), "99, last");
  // Joining a repeat does not move the item or take over the spelling "K7".
  EXPECT_EQ(request.QueryItems()[7].first, "k7");
}

TEST(RequestItems, PercentBytesAndPlusAreReadAsGbk) {
  // The second query item has its name encoded as well. A plain plus becomes a space while %2B
  // stays a plus, so "1%2B1" reads as "1+1".
  Request request(PostForm(std::string("/p.asp?name=") + kNiHaoGbk + "+x&%C4%E3%BA%C3=key",
                           std::string("who=") + kZhangSanGbk + "&sum=1%2B1"),
                  "/p.asp");
  EXPECT_EQ(request.QueryString("name"), "你好 x");
  EXPECT_EQ(request.QueryString("你好"), "key");
  EXPECT_EQ(request.Form("who"), "张三");
  EXPECT_EQ(request.Form("sum"), "1+1");
}

TEST(RequestItems, FormOnlyFromUrlEncodedBodies) {
  HttpRequest http = Get("/p.asp");
  http.method = "POST";
  // The body looks like form text, but its type says otherwise, so no form items come of it; its 7
  // bytes are counted all the same.
  http.headers.emplace_back("Content-Type", "multipart/form-data; boundary=x");
  http.body = "a=1&b=2";
  Request request(http, "/p.asp");
  EXPECT_TRUE(request.FormItems().empty());
  EXPECT_EQ(request.TotalBytes(), 7u);

  HttpRequest charset = PostForm("/p.asp", "a=1");
  // The media type is matched without regard to case, and the charset parameter behind it does not
  // get in the way.
  charset.headers.back().second = "Application/X-WWW-Form-Urlencoded; charset=gb2312";
  EXPECT_EQ(Request(charset, "/p.asp").Form("a"), "1");
}

TEST(RequestBody, BinaryReadWalksThroughTheBody) {
  HttpRequest http = Get("/upfile.asp");
  http.method = "POST";
  // The explicit length keeps the zero byte and what follows it; built from the bare literal, the
  // string would end after "ab".
  http.body = std::string("ab\0cdef", 7);
  Request request(http, "/upfile.asp");
  EXPECT_EQ(request.TotalBytes(), 7u);
  EXPECT_EQ(request.BinaryRead(3), std::string("ab\0", 3));
  // Each read goes on where the last one stopped. Asking for 100 bytes with 4 left gives those 4,
  // and a read at the end gives an empty string.
  EXPECT_EQ(request.BinaryRead(100), "cdef");
  EXPECT_EQ(request.BinaryRead(1), "");
}

TEST(RequestCookies, CookieHoldsKeys) {
  // One header with three shapes of cookie: plain text, a set of keys, and a value whose equals
  // sign is encoded.
  Request request(Get("/p.asp", {{"Cookie", std::string("other=plain; dick=username=") + kZhangSanGbk +
                                                "&id=3&domain=www.example.cn; last=x%3Dy"}}),
                  "/p.asp");
  EXPECT_TRUE(request.HasCookieKeys("dick"));
  EXPECT_EQ(request.Cookies("dick", "username"), "张三");
  EXPECT_EQ(request.Cookies("DICK", "ID"), "3");
  EXPECT_EQ(request.Cookies("dick", "missing"), "");
  // Asked for without a key, the cookie comes back whole, with its percent bytes decoded.
  EXPECT_EQ(request.Cookies("dick"), "username=张三&id=3&domain=www.example.cn");
  EXPECT_FALSE(request.HasCookieKeys("other"));
  EXPECT_EQ(request.Cookies("other"), "plain");
  // "plain" is the value of this cookie and not a key in it.
  EXPECT_EQ(request.Cookies("other", "plain"), "");
  // The %3D does not split the value, so keys are looked for before decoding; "x%3Dy" is the text
  // "x=y".
  EXPECT_FALSE(request.HasCookieKeys("last"));
  EXPECT_EQ(request.Cookies("last"), "x=y");
  EXPECT_EQ(request.Cookies("absent", "id"), "");
}

TEST(RequestCookies, FirstOfTwoSameNamedCookiesCounts) {
  // The second "dick" is passed over, but the rest of its header is still read, as "more" shows.
  Request request(Get("/p.asp", {{"Cookie", "dick=id=1"}, {"Cookie", "dick=id=2; more=1"}}), "/p.asp");
  EXPECT_EQ(request.Cookies("dick", "id"), "1");
  EXPECT_EQ(request.Cookies("more"), "1");
}

TEST(RequestServerVariables, KnownNamesAndHeaders) {
  HttpRequest http = Get("/admin/x.asp?a=%41", {{"User-Agent", "Mozilla/5.0"},
                                                {"Referer", "http://www.example.cn/index.asp"},
                                                {"X-Forwarded-For", "10.0.0.1"},
                                                {"X-Forwarded-For", "10.0.0.2"}});
  // Get has already put in a Host header, so its value is replaced in place; adding another would
  // leave two.
  for (auto& [name, value] : http.headers)
    if (name == "Host") value = "www.example.cn:8080";
  // REMOTE_ADDR must come from this field and not from the X-Forwarded-For headers above.
  http.remote_address = "192.0.2.7";
  http.local_address = "192.0.2.1";
  http.local_port = 8080;
  Request request(http, "/admin/x.asp");

  // SERVER_NAME loses the port that HTTP_HOST keeps, QUERY_STRING stays encoded as "a=%41", and
  // repeated headers are joined with a comma. An HTTP_ name is matched to its header with
  // underscores standing for hyphens.
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"SERVER_NAME", "www.example.cn"},
      {"HTTP_HOST", "www.example.cn:8080"},
      {"REMOTE_ADDR", "192.0.2.7"},
      {"LOCAL_ADDR", "192.0.2.1"},
      {"SERVER_PORT", "8080"},
      {"URL", "/admin/x.asp"},
      {"SCRIPT_NAME", "/admin/x.asp"},
      {"PATH_INFO", "/admin/x.asp"},
      {"QUERY_STRING", "a=%41"},
      {"REQUEST_METHOD", "GET"},
      {"HTTP_USER_AGENT", "Mozilla/5.0"},
      {"http_referer", "http://www.example.cn/index.asp"},
      {"HTTP_X_FORWARDED_FOR", "10.0.0.1, 10.0.0.2"},
      {"CONTENT_LENGTH", "0"},
      {"CONTENT_TYPE", ""},
      {"SERVER_PROTOCOL", "HTTP/1.1"},
      {"HTTP_ACCEPT", ""},
      {"NO_SUCH_VARIABLE", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(request.ServerVariables(c.name), c.expected) << c.name;
  EXPECT_FALSE(request.ServerVariables("SERVER_SOFTWARE").empty());
}

TEST(RequestServerVariables, ServerNameWithoutHostHeaderOrWithIpv6) {
  // With no Host header to read, the name falls back to the local address of the connection.
  HttpRequest none;
  none.local_address = "192.0.2.1";
  EXPECT_EQ(Request(none, "/").ServerVariables("SERVER_NAME"), "192.0.2.1");

  HttpRequest v6;
  // The colons inside the brackets belong to the address; just the ":8080" after them is a port.
  v6.headers = {{"Host", "[::1]:8080"}};
  EXPECT_EQ(Request(v6, "/").ServerVariables("SERVER_NAME"), "[::1]");
}

}  // namespace
}  // namespace tarvenix
