// The message page: its frame, its message table's ends, ids outside it.
#include <gtest/gtest.h>

#include "includes/errdick.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Writes the messages of every `id` key, then ends, as the form handlers do.
class ShowsMessages : public Page {
 public:
  using Page::Page;
  void AspClassInit() override {
    // Repeated keys arrive joined by ", ", so id=1&id=19 reads as "1, 19" and makes two calls in
    // that order.
    for (const auto& id : Split(Request.QueryString("id"), ", ")) errdick(CLng(id));
    // End stops the page here, so the answer holds the frames and nothing after them.
    Response.End();
  }

 private:
  void errdick(int64_t id) { fragment::errdick(*this, id); }
};
TARVENIX_PAGE("test_shows_messages", ShowsMessages);
// The same class sits at a second address inside a folder, so a difference between the two answers
// can only come from where the page lives.
TARVENIX_PAGE("admin/test_shows_messages", ShowsMessages);

// `root`: the way from the page's folder to the site root, whose files the
// frame names.
std::string Frame(std::string_view message, const std::string& root = "") {
  // The tests compare the whole body with this text, so each blank and CRLF counts. The root goes
  // before four file names: two style sheets and two images. The message is inserted as it stands,
  // including its own <li> markup.
  return "<link href=\"" + root + "1.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
         "<title>错误页面</title>\r\n"
         "<style type=\"text/css\">\r\n"
         "<!--\r\n"
         ".STYLE1 {color: #DB0000}\r\n"
         "-->\r\n"
         "</style>\r\n"
         "<link href=\"" + root + "css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
         "<div>\r\n"
         "<center>\r\n"
         "<table width=\"550\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
         "  <tr>\r\n"
         "    <td width=\"338\"><div align=\"center\"><img src=\"" + root + "images/ereer.gif\" width=\"338\" "
         "height=\"268\"></div></td>\r\n"
         "    <td width=\"320\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
         "      <tr>\r\n"
         "        <td>　</td>\r\n"
         "      </tr>\r\n"
         "      <tr>\r\n"
         "        <td><span class=\"STYLE1\">    " +
         std::string(message) +
         "    </span></td>\r\n"
         "      </tr>\r\n"
         "      <tr>\r\n"
         "        <td>　</td>\r\n"
         "      </tr>\r\n"
         "      <tr>\r\n"
         "        <td><div align=\"center\"><a href=\"javascript:history.back(-1);\"><img src=\"" + root +
         "images/_back.gif\" width=\"56\" height=\"15\" border=\"0\"></a></div></td>\r\n"
         "      </tr>\r\n"
         "    </table></td>\r\n"
         "  </tr>\r\n"
         "</table>\r\n"
         "</center>\r\n"
         "</div>\r\n";
}

using Errdick = testing::SiteTest;

// Ids 0 and 32 are the two ends of the table, so a table shifted by one entry would show up here.
TEST_F(Errdick, WritesTheMessageOfTheIdInTheFrame) {
  EXPECT_EQ(Get("/test_shows_messages.asp").Query("id", "0").Send().body, Frame("<li>非法提交！"));
  EXPECT_EQ(Get("/test_shows_messages.asp").Query("id", "7").Send().body, Frame("<li>用户不存在或密码错误！"));
  EXPECT_EQ(Get("/test_shows_messages.asp").Query("id", "32").Send().body, Frame("<li>请输入你的详细地址！"));
}

// The ids 33 and -1 lie directly beyond the ends, and 100 lies far outside. The frame is still
// written whole, and the empty log shows that such an id is not treated as an error.
TEST_F(Errdick, IdOutsideTheTableGivesTheFrameWithAnEmptyMessage) {
  for (const char* id : {"33", "-1", "100"})
    EXPECT_EQ(Get("/test_shows_messages.asp").Query("id", id).Send().body, Frame("")) << id;
  EXPECT_EQ(ErrorLog(), "");
}

// The second call repeats the links, the title and the style as well, so a call must not skip
// parts because an earlier one wrote them.
TEST_F(Errdick, TwoCallsWriteTwoWholeFrames) {
  EXPECT_EQ(Get("/test_shows_messages.asp").Query("id", "1").Query("id", "19").Send().body,
            Frame("<li>邮件地址错误！") + Frame("<li>请检查你的邮件地址！"));
}

// The administration's form handlers show it too: its files are named from
// their folder, not looked for in it.
TEST_F(Errdick, APageInAFolderNamesTheSiteRootsFiles) {
  // Seen from /admin/, "../1.CSS" leads to /1.CSS. The loop below then requests the four files at
  // the root, so the names in the frame are shown to point at files the site really serves.
  EXPECT_EQ(Get("/admin/test_shows_messages.asp").Query("id", "0").Send().body, Frame("<li>非法提交！", "../"));
  for (const char* file : {"/1.CSS", "/css.CSS", "/images/ereer.gif", "/images/_back.gif"})
    EXPECT_EQ(Get(file).Send().status, 200) << file;
}

// The address /err.asp answers with status 200 and an empty body; the message frame appears only
// when a page calls errdick.
TEST_F(Errdick, ErrAsAPageWritesNothing) {
  auto r = Get("/err.asp").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "");
}

}  // namespace
}  // namespace tarvenix
