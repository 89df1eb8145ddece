/*
 * Writes to a Response the way a page does and inspects the HttpResponse that Finish makes of it.
 * Text goes in as UTF-8 and leaves as GBK, while BinaryWrite passes its bytes through unchanged.
 * End and Redirect leave the page by throwing PageEndedSignal, so the tests catch that signal
 * before calling Finish. Once the page has ended, further writes, headers, cookies and redirects
 * have no effect on the answer.
 */
#include "platform/host/response.h"

#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/text/gbk.h"

namespace tarvenix {
namespace {

TEST(ResponseBody, TextLeavesAsGbkWithReferencesForWhatGbkLacks) {
  Response response;
  response.Write("<b>");
  response.Write(std::string("你好·ⅹ"));
  response.Write(Variant(42));
  response.Write("😀");
  HttpResponse answer = response.Finish();
  // The literal is split before "42" because a hex escape takes in all hex digits that follow, and
  // \xAA would swallow them. The emoji, U+1F600, has no GBK form and becomes its decimal
  // reference, 128512.
  EXPECT_EQ(answer.body, "<b>\xC4\xE3\xBA\xC3\xA1\xA4\xA2\xAA" "42&#128512;");
  // Reading the body back gives UTF-8 again, but the reference stays a reference: the emoji itself
  // is already gone.
  EXPECT_EQ(response.BodyText(), "<b>你好·ⅹ42&#128512;");
}

TEST(ResponseBody, DefaultsAndContentType) {
  Response plain;
  EXPECT_EQ(plain.Finish().Header("Content-Type"), "text/html; charset=gb2312");

  Response image;
  image.ContentType("image/gif");
  image.CharSet("");
  // The length of 5 counts the zero byte, which together with 0xFF must arrive without conversion.
  image.BinaryWrite(std::string("GIF\0\xFF", 5));
  HttpResponse answer = image.Finish();
  EXPECT_EQ(answer.Header("Content-Type"), "image/gif");
  EXPECT_EQ(answer.body, std::string("GIF\0\xFF", 5));
}

TEST(ResponseBody, ClearDropsTheBodyOnly) {
  Response response;
  response.Write("gone");
  response.AddHeader("X-Kept", "1");
  response.Clear();
  response.Write("kept");
  HttpResponse answer = response.Finish();
  EXPECT_EQ(answer.body, "kept");
  EXPECT_EQ(answer.Header("X-Kept"), "1");
}

// A page writes thousands of pieces; the body grows past its first room
// several times, and a cleared body starts again at the front.
TEST(ResponseBody, ManyPiecesGiveTheirConcatenation) {
  Response response;
  response.Write("dropped");
  response.Clear();
  std::string expected;
  for (int i = 0; i < 5000; ++i) {
    // Takes turns between plain ASCII, Chinese text and a character that grows into a reference,
    // so a piece's length in the body often differs from its length as written.
    const std::string piece = i % 3 == 0 ? "<td>" + std::to_string(i) + "</td>" : i % 3 == 1 ? "中文·" : "😀x";
    response.Write(piece);
    expected += Utf8ToGbk(piece);
    if (i % 1000 == 0) {
      // Raw bytes land between the text pieces, at runs 0, 1000, 2000, 3000 and 4000, and are
      // added to the expected body without conversion.
      const std::string bytes("\0\xFF", 2);
      response.BinaryWrite(bytes);
      expected += bytes;
    }
  }
  EXPECT_EQ(response.Finish().body, expected);
  // Finish on an lvalue must leave the body intact for this second call. The call on the moved
  // response comes last, since nothing may be relied on in it afterwards.
  EXPECT_EQ(std::move(response).Finish().body, expected);
}

TEST(ResponseEnd, EndThrowsTheSignalAndLaterWritesAreDropped) {
  Response response;
  response.Write("before");
  EXPECT_THROW(response.End(), PageEndedSignal);
  EXPECT_TRUE(response.Ended());
  // A page in resume mode goes on after the end; nothing of it is sent.
  response.Write("after");
  response.Cookies("dick", "errs", "1");
  response.AddHeader("X-After", "1");
  // A redirect after the end still throws, so the page is stopped again, but the answer keeps
  // status 200 and gets no Location.
  EXPECT_THROW(response.Redirect("elsewhere.asp"), PageEndedSignal);
  HttpResponse answer = response.Finish();
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, "before");
  EXPECT_TRUE(answer.Headers("Set-Cookie").empty());
  EXPECT_EQ(answer.Header("X-After"), "");
  EXPECT_EQ(answer.Header("Location"), "");
}

TEST(ResponseRedirect, DropsTheBodyKeepsCookiesAndHeaders) {
  Response response;
  response.Write("<html>header written before the check</html>");
  response.Cookies("dick", "username", "abc");
  response.AddHeader("X-Extra", "yes");
  EXPECT_THROW(response.Redirect("login.asp?from=user_xxgl&x=a b"), PageEndedSignal);
  HttpResponse answer = response.Finish();
  EXPECT_EQ(answer.status, 302);
  // The target goes out as the page gave it: still relative, and with its space not encoded.
  EXPECT_EQ(answer.Header("Location"), "login.asp?from=user_xxgl&x=a b");
  EXPECT_EQ(answer.body, "");
  EXPECT_EQ(answer.Header("X-Extra"), "yes");
  ASSERT_EQ(answer.Headers("Set-Cookie").size(), 1u);
  EXPECT_EQ(answer.Headers("Set-Cookie")[0], "dick=username=abc; Path=/; HttpOnly; SameSite=Lax");
}

TEST(ResponseHeaders, LineBreaksCannotStartAHeaderOfTheirOwn) {
  Response response;
  // The CR and LF are taken out and the rest stays as one value, so what looks like a second
  // header ends up inside X-Name.
  response.AddHeader("X-Name", "a\r\nSet-Cookie: evil=1");
  // A name with a space and a colon cannot stand in a header line, so this header is left out
  // altogether.
  response.AddHeader("Bad Name:", "x");
  EXPECT_THROW(response.Redirect("x.asp\r\nX-Injected: 1"), PageEndedSignal);
  HttpResponse answer = response.Finish();
  EXPECT_EQ(answer.Header("X-Name"), "aSet-Cookie: evil=1");
  EXPECT_EQ(answer.Header("Location"), "x.aspX-Injected: 1");
  EXPECT_TRUE(answer.Headers("Set-Cookie").empty());
  for (const auto& [name, value] : answer.headers) {
    EXPECT_NE(name, "Bad Name:");
    EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos);
  }
}

TEST(ResponseHeaders, CachingHeaders) {
  Response response;
  // Zero gives the start of 1970, a moment long past, so the page counts as expired on arrival.
  response.Expires(0);
  response.CacheControl("no-cache");
  HttpResponse answer = response.Finish();
  EXPECT_EQ(answer.Header("Expires"), "Thu, 01 Jan 1970 00:00:00 GMT");
  EXPECT_EQ(answer.Header("Cache-Control"), "no-cache");

  Response absolute;
  absolute.ExpiresAbsolute(DateTime{2030, 1, 2, 3, 4, 5});
  // Looks for the year alone; the exact hour is not pinned down here.
  EXPECT_NE(absolute.Finish().Header("Expires").find("2030 "), std::string::npos);
}

TEST(ResponseCookies, CookieHoldsExactlyTheKeysWrittenInThisResponse) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*write)(Response&);
    std::vector<std::string> expected;
  } cases[] = {
      {"one key", [](Response& r) { r.Cookies("dick", "errs", "1"); }, {"dick=errs=1; Path=/; HttpOnly; SameSite=Lax"}},
      {"keys in order, last write of a key wins",
       [](Response& r) {
         r.Cookies("dick", "username", "abc");
         r.Cookies("dick", "id", "3");
         // Matches the first key in spite of its case and replaces the value alone: place and
         // spelling stay, giving "username=xyz&id=3".
         r.Cookies("DICK", "Username", "xyz");
       },
       {"dick=username=xyz&id=3; Path=/; HttpOnly; SameSite=Lax"}},
      {"whole cookie emptied", [](Response& r) { r.Cookies("dick", ""); }, {"dick=; Path=/; HttpOnly; SameSite=Lax"}},
      {"keys after emptying",
       [](Response& r) {
         r.Cookies("dick", "");
         // Writing a key after emptying fills the cookie again. In the value "-" becomes %2D, the
         // space a plus and ":" %3A.
         r.Cookies("dick", "reg1", "2024-05-03 09:07:02");
       },
       {"dick=reg1=2024%2D05%2D03+09%3A07%3A02; Path=/; HttpOnly; SameSite=Lax"}},
      {"emptying after keys",
       [](Response& r) {
         r.Cookies("dick", "username", "abc");
         // Emptying the cookie drops the keys written before it.
         r.Cookies("dick", "");
       },
       {"dick=; Path=/; HttpOnly; SameSite=Lax"}},
      {"two cookies",
       [](Response& r) {
         r.Cookies("dick", "errs", "2");
         r.Cookies("ershou", "dick", "1");
       },
       {"dick=errs=2; Path=/; HttpOnly; SameSite=Lax", "ershou=dick=1; Path=/; HttpOnly; SameSite=Lax"}},
      {"Chinese value in GBK", [](Response& r) { r.Cookies("dick", "username", "张三"); },
       {"dick=username=%D5%C5%C8%FD; Path=/; HttpOnly; SameSite=Lax"}},
  };
  for (const Case& c : cases) {
    // A fresh response for each row, or cookies of earlier rows would show up in later ones.
    Response response;
    c.write(response);
    EXPECT_EQ(response.Finish().Headers("Set-Cookie"), c.expected) << c.what;
  }
}

TEST(ResponseCookies, CookieKeyReadsWhatWasWritten) {
  Response response;
  response.Cookies("dick", "username", "abc");
  // A key can be read back before Finish, in either case; an unknown key or cookie gives an empty
  // string.
  EXPECT_EQ(response.CookieKey("dick", "USERNAME"), "abc");
  EXPECT_EQ(response.CookieKey("dick", "id"), "");
  EXPECT_EQ(response.CookieKey("other", "username"), "");
}

}  // namespace
}  // namespace tarvenix

namespace tarvenix {
namespace {

TEST(ResponseHeaders, EveryAnswerForbidsFramingByOtherSitesUnlessThePageSaysOtherwise) {
  Response plain;
  plain.Write("x");
  EXPECT_EQ(plain.Finish().Header("X-Frame-Options"), "SAMEORIGIN");
  Response redirected;
  EXPECT_THROW(redirected.Redirect("index.asp"), PageEndedSignal);
  EXPECT_EQ(redirected.Finish().Header("X-Frame-Options"), "SAMEORIGIN");
  Response own;
  // The lower-case name must replace the default and not stand beside it, hence the count of 1
  // below.
  own.AddHeader("x-frame-options", "DENY");
  const HttpResponse answer = own.Finish();
  EXPECT_EQ(answer.Headers("X-Frame-Options").size(), 1u);
  EXPECT_EQ(answer.Header("X-Frame-Options"), "DENY");
}

}  // namespace
}  // namespace tarvenix
