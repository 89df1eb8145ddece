// The administrators' reply popup and members' mail popup: both serve only
// an administrator who also holds a member state this site signed for this
// host.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "admin/notices/notices_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

// The reply popup closes after one second and the mail popup after two; the delay is part of each
// expected answer.
const std::string kClose1000 = "<body onload=\"setTimeout(window.close, 1000)\">\r\n";
const std::string kClose2000 = "<body onload=\"setTimeout(window.close, 2000)\">\r\n";

class AdminReplyPopup : public testing::AdminNoticesTest {
 protected:
  void SetUp() override {
    // The base part runs first, because the member and the notice are inserted into the database
    // it provides.
    AdminNoticesTest::SetUp();
    li_id = std::to_string(InsertMember("li", "secret2", {{"email", "li@example.com"}}));
    notice = NewNotice({{"email", "poster@example.com"}});
  }
  // Returns the call unsent, so a test can add a header to it or build one request for many
  // threads. It carries both logins the page asks for: the administrator's browser and the member
  // state.
  testing::PageCall Reply(std::string_view text) {
    return admin.Post("/admin/xinxi_hf.asp")
        .Query("id", notice)
        .Query("dick", "chk")
        .MemberLogin("li", li_id)
        .Form("neirong", text);
  }
  // The count is stored with the notice, apart from the reply rows, so tests check both to see
  // that they move together.
  int64_t Hfcs() { return Scalar("SELECT hfcs FROM xinxi WHERE id = ?", {notice}).Integer(); }
  std::string li_id, notice;
};

TEST_F(AdminReplyPopup, ShowsTheFormAndStoresAReplyWithItsCount) {
  const auto form = admin.Get("/admin/xinxi_hf.asp").Query("id", " " + notice + " ").MemberLogin("li", li_id).Send();
  EXPECT_TRUE(Has(form.body, "<form method=\"POST\" action=\"xinxi_hf.asp?id=" + notice + "&dick=chk\">"));
  EXPECT_TRUE(Has(form.body, "<textarea rows=\"16\" name=\"neirong\" cols=\"37\"></textarea>"));

  // The blanks are trimmed before storing, as the query below finds the bare text. The later " 好 "
  // is one character after trimming and is refused as not filled in, so the count stays at 1.
  EXPECT_EQ(Reply("  还在吗？ ").Send().body, "<li>回复成功！" + kClose1000);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM hf WHERE xxid = ? AND username = 'li' AND neirong = '还在吗？'", {notice}), 1);
  EXPECT_EQ(Hfcs(), 1);
  EXPECT_EQ(Reply(" 好 ").Send().body, "<li>恢复内容没有填写！" + kClose1000);
  EXPECT_EQ(Hfcs(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminReplyPopup, RefusesWithoutASignedMemberOfThisHostOrANotice) {
  struct Case {
    const char* what;
    testing::KeyValues keys;
    std::string answer;
  };
  // Each case breaks one part of the member state. The second takes a genuine signature, the
  // fourth key, made for "li" and puts it beside "wang", so the signature must cover the name. The
  // third is signed correctly but for a different host.
  const Case cases[] = {
      {"unsigned", {{"username", "li"}, {"id", li_id}, {"domain", "localhost"}}, "<br><li>你还没有登陆！"},
      {"signed for another name",
       {{"username", "wang"}, {"id", li_id}, {"domain", "localhost"}, {"sig", MemberLoginKeys("li", li_id)[3].second}},
       "<br><li>你还没有登陆！"},
      {"another host", MemberLoginKeys("li", li_id, "evil.example"), "<br><li>你还没有登陆！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = admin.Post("/admin/xinxi_hf.asp")
                       .Query("id", notice)
                       .Query("dick", "chk")
                       .CookieKeys("dick", c.keys)
                       .Form("neirong", "还在吗？")
                       .Send();
    EXPECT_EQ(r.body, c.answer + kClose1000);
  }
  // The login is valid here, so the different message shows that the id alone is refused.
  for (const char* id : {"", "x", "1 or 1=1"}) {
    EXPECT_EQ(admin.Get("/admin/xinxi_hf.asp").Query("id", id).MemberLogin("li", li_id).Send().body,
              "<li>参数错误！" + kClose1000);
  }
  const auto no_notice = admin.Post("/admin/xinxi_hf.asp")
                             .Query("id", "999999")
                             .Query("dick", "chk")
                             .MemberLogin("li", li_id)
                             .Form("neirong", "还在吗？")
                             .Send();
  EXPECT_EQ(no_notice.body, "<li>参数错误！" + kClose1000);
  EXPECT_EQ(Reply("还在吗？").Header("Origin", "http://evil.example").Send().body, "<li>请求不是来自本站的管理页面，操作没有完成！" + kClose1000);
  // One check at the end covers all the refusals above, since a reply stored by one of them would
  // still be in the table.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM hf"), 0);
  EXPECT_EQ(Hfcs(), 0);
}

TEST_F(AdminReplyPopup, ConcurrentRepliesAreAllCounted) {
  // Built once and then only read, so all threads can share it.
  const HttpRequest request = Reply("同时回复").Build();
  constexpr int kReplies = 10;
  std::vector<HttpResponse> answers(kReplies);
  std::vector<std::thread> threads;
  // `t` is captured by copy because the loop goes on changing it. Each thread writes its own slot
  // of a vector that was sized beforehand, so the answers need no lock.
  for (int t = 0; t < kReplies; ++t) threads.emplace_back([&, t] { answers[t] = host().Handle(request); });
  // Joining comes before reading: until then a thread may still be writing its answer.
  for (std::thread& thread : threads) thread.join();
  for (const HttpResponse& answer : answers) EXPECT_TRUE(Has(testing::ParseAnswer(answer).body, "回复成功"));
  EXPECT_EQ(Replies(notice), kReplies);
  // Ten rows alone would not be enough. If two requests both read 3 and both wrote 4, a reply
  // would be stored but not counted.
  EXPECT_EQ(Hfcs(), kReplies);
}

TEST_F(AdminReplyPopup, TheMailPopupOffersTheMembersAndTheNoticesAddresses) {
  // The two addresses have different sources: the sender's comes from the member row, the
  // recipient's from the notice.
  const auto r = admin.Get("/admin/xinxi_mail.asp").Query("id", notice).MemberLogin("li", li_id).Send();
  EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"xinxi_mailchk.asp?id=" + notice + "\">"));
  EXPECT_TRUE(Has(r.body, "name=\"maildizhi\" size=\"15\" maxlength=\"40\" value=\"li@example.com\">"));
  EXPECT_TRUE(Has(r.body, "name=\"emailto\" size=\"15\" maxlength=\"40\" value=\"poster@example.com\">"));

  // The administrator's login alone does not open the popup; the next request shows that an
  // unsigned member state does not help either.
  EXPECT_EQ(admin.Get("/admin/xinxi_mail.asp").Query("id", notice).Send().body,
            "<br><li>你还没有登陆！" + kClose2000);
  EXPECT_EQ(admin.Get("/admin/xinxi_mail.asp")
                .Query("id", notice)
                .CookieKeys("dick", {{"username", "li"}, {"id", li_id}, {"domain", "localhost"}})
                .Send()
                .body,
            "<br><li>你还没有登陆！" + kClose2000);
  EXPECT_EQ(admin.Get("/admin/xinxi_mail.asp").Query("id", "x").MemberLogin("li", li_id).Send().body,
            "<li>参数错误！" + kClose2000);
  EXPECT_EQ(admin.Get("/admin/xinxi_mail.asp").Query("id", "999999").MemberLogin("li", li_id).Send().body,
            "<li>参数错误！" + kClose2000);
  // A signed state of no member row is no login: the signature covers the row's password.
  EXPECT_EQ(admin.Get("/admin/xinxi_mail.asp").Query("id", notice).MemberLogin("nobody", "77").Send().body,
            "<br><li>你还没有登陆！" + kClose2000);
}

}  // namespace
}  // namespace tarvenix
