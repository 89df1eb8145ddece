// The public and member pages that write, on a disk that refuses the write:
// each answers its own failure message (never an empty or half page), logs
// the failure once and stores nothing; with room again the same request
// succeeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "pages/manage/manage_fixture.h"
#include "pages/member_writes.h"
#include "pages/posting/recent_posts.h"
#include "support/full_disk.h"
#include "upload/multipart_builder.h"

namespace tarvenix {
namespace {

using testing::PageCall;
using testing::PageResult;

// Sends each page's write request twice, first while the disk is full and then with room, and
// compares a text of the stored data before and after. The fixture gives the member zhang the
// notices, points, props and favourite that the requests refer to. A row of kWritingPages supplies
// the request builder, the two messages and a reader of the affected data, and one parameterised
// test runs them all. A second test covers the login, which succeeds although its record is
// refused. The full disk is a global flag, switched on just while a request is sent.
class FullDisk : public testing::ManageTest {
 protected:
  void SetUp() override {
    // Goes in before the base fixture starts and comes out after it has ended, so it is in place
    // for the whole life of the site.
    testing::full_disk::Install();
    ManageTest::SetUp();
    // Each page is asked twice, before and after the disk has room again:
    // the intervals between writes are another test's business.
    for (const char* interval : {"ReplySeconds", "GuestbookSeconds", "DirectorySeconds"}) SetInstallation(interval, "0");
    notice = std::to_string(InsertNotice("zhang"));
    // Later requests depend on these values: getpwD2 must repeat the name, email and idcard,
    // djzhchk_points hands in all 250 of jf, and the prop pages start from one of each.
    Db().Execute(
        "UPDATE [user] SET sdname = '老店', sdjj = '老简介', hb = 100, jf = 250, a = 1, b = 1, c = 1, d = 1, "
        "name = '张三', email = 'z@a.com', idcard = '110101199001011234' WHERE username = 'zhang'");
    Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('zhang', ?)", {std::to_string(InsertNotice("li"))});
    // The inner InsertNotice runs before the outer INSERT, as an argument, so the last id is that
    // of the favourite and not of li's notice. Another insert in between would break this.
    favourite = std::to_string(Db().LastInsertId());
    // A notice whose picture prop was spent takes a picture.
    pictured = std::to_string(InsertNotice("zhang", {{"c", 1}}));
  }
  void TearDown() override {
    ManageTest::TearDown();
    testing::full_disk::Remove();
  }

 public:
  using ManageTest::zhang_id;
  using ManageTest::PictureFiles;
  std::string notice, favourite, pictured;
};

// Logs zhang in on a prepared request. The table's lambdas and these helpers work on the fixture
// from outside, which is why zhang_id is made public there.
PageCall Member(PageCall call, FullDisk& site) { return std::move(call.MemberLogin("zhang", site.zhang_id)); }

struct WritingPage {
  // Also becomes the test's name, so it must be unique and hold just letters, digits and
  // underscores.
  const char* name;
  // A function, not a ready request: the ids it needs exist after SetUp, while the table is built
  // before any test runs. Each call gives a fresh request.
  std::function<PageCall(FullDisk&)> request;
  const char* failure;  // the page's own message for a write that did not happen
  const char* success;  // a part of its answer when the write is stored
  // Compared as a whole: equal text means nothing was stored, different text means something was.
  std::function<std::string(FullDisk&)> state;  // what the write changes, as text
};

// The table name is joined into the SQL as it stands, so a reserved word has to bring its own
// brackets, as [user] does.
std::string Rows(FullDisk& s, const char* table) {
  return std::to_string(s.Count(std::string("SELECT COUNT(*) FROM ") + table));
}
// Takes any SQL expression, so several columns can be watched in one text. Numbers need a blank
// between them: without it 10 and 11 would read the same as 101 and 1. One NULL column would make
// the whole text NULL.
std::string MemberColumns(FullDisk& s, const char* columns) {
  return s.Scalar(std::string("SELECT ") + columns + " FROM [user] WHERE username = 'zhang'").Text();
}

PageCall Picture(FullDisk& s, const char* page, const std::string& notice) {
  const testing::MultipartBuilder body =
      testing::MultipartBuilder().Field("id", notice).Field("c", "0").File("file1", "a.jpg", "JPEG").Field("B1", "提交");
  // The content type has to come from the same builder, because it names the boundary that
  // separates the parts of the body.
  return Member(s.Post(page).Body(body.Body(), body.ContentType()), s);
}
// What a picture upload changes: the notice's name for it and the files.
std::string Pictured(FullDisk& s, const std::string& notice) {
  // Joins the name to the count of files, so a picture left behind by a refused write shows up
  // even when tupian did not change.
  return s.Scalar("SELECT tupian FROM xinxi WHERE id = ?", {notice}).Text() + " " +
         std::to_string(s.PictureFiles().size());
}

const WritingPage kWritingPages[] = {
    {"xinxi_hf",
     [](FullDisk& s) {
       // The state of this entry joins the rows of hf to hfcs, so a refusal that still changed one
       // of the two would be noticed.
       return Member(s.Post("/xinxi_hf.asp").Query("id", s.notice).Query("dick", "chk").Form("neirong", "还在吗？"), s);
     },
     "<li>系统忙，回复没有发表，请稍后再试！", "<li>回复成功！",
     [](FullDisk& s) { return Rows(s, "hf") + s.Scalar("SELECT hfcs FROM xinxi").Text(); }},
    {"xinxi_hf1",
     [](FullDisk& s) {
       return Member(s.Post("/xinxi_hf1.asp").Query("id", s.notice).Query("dick", "chk").Form("neirong", "还在吗？"), s);
     },
     "<li>系统忙，回复没有发表，请稍后再试！", "<li>回复成功！", [](FullDisk& s) { return Rows(s, "hf"); }},
    {"xinxi_sc", [](FullDisk& s) { return Member(s.Get("/xinxi_sc.asp").Query("id", s.notice), s); },
     "<br><li>系统忙，收藏没有保存，请稍后再试！", "<li>收藏成功！", [](FullDisk& s) { return Rows(s, "shoucang"); }},
    {"regchk_2",
     [](FullDisk& s) {
       // Sent without Member, as are getpwD2, gbookchk and both add entries: these pages are asked
       // by a visitor who is not logged in.
       return s.Post("/regchk_2.asp").Form("username", "newman").Form("password", "Password1").Form("name", "王小明")
           .Form("idcard", "110101199001011234").Form("Sex", "0").Form("dianhua", "0571-1234567")
           .Form("youbian", "310000").Form("email", "newman@example.com").Form("qq", "123456")
           .Form("dizhi", "澄岭市人民路1号").Form("I4", "下一步");
     },
     "<li>系统忙，注册没有完成，请稍后再试！", "注册成功了！", [](FullDisk& s) { return Rows(s, "[user]"); }},
    {"usereditzlchk",
     [](FullDisk& s) { return Member(testing::member_writes::EditDetails(s), s); },
     "<li>系统忙，资料没有修改，请稍后再试！", "alert('修改成功！')",
     [](FullDisk& s) { return MemberColumns(s, "name || idcard"); }},
    {"user_passchk",
     [](FullDisk& s) { return Member(testing::member_writes::ChangePassword(s), s); },
     "alert('系统忙，密码没有修改，请稍后再试！');history.back()", "修改密码成功",
     [](FullDisk& s) { return MemberColumns(s, "password"); }},
    {"usersdeditzlchk",
     [](FullDisk& s) { return Member(s.Post("/usersdeditzlchk.asp").Form("sdname", "新店").Form("sdjj", "新简介"), s); },
     "<li>系统忙，商铺资料没有修改，请稍后再试！", "alert('修改成功！')",
     [](FullDisk& s) { return MemberColumns(s, "sdname || sdjj"); }},
    {"edit_xinxichk",
     [](FullDisk& s) { return Member(testing::member_writes::EditNotice(s, s.notice), s); },
     "<li>系统忙，信息没有修改，请稍后再试！", "成功！",
     [](FullDisk& s) { return s.Scalar("SELECT biaoti FROM xinxi").Text(); }},
    {"upfile", [](FullDisk& s) { return Picture(s, "/upfile.asp", s.pictured); },
     "<font size=2>图片保存失败，请稍后重新上传　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>",
     "图片成功上传！", [](FullDisk& s) { return Pictured(s, s.pictured); }},
    {"edit_xinxi_c", [](FullDisk& s) { return Picture(s, "/edit_xinxi_c.asp?dick=chk", s.notice); },
     "<font size=2>图片保存失败，请稍后重新上传　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>",
     "图片成功上传！", [](FullDisk& s) { return Pictured(s, s.notice) + " " + MemberColumns(s, "c || ' ' || jf"); }},
    {"user_zlchk",
     [](FullDisk& s) {
       // Two ids in one field, joined by a comma, so the refusal must leave both notices in place.
       return Member(s.Post("/user_zlchk.asp").Form("selectedid", s.notice + "," + s.pictured), s);
     },
     "alert('系统忙，信息没有删除，请稍后再试！');history.back()", "删除信息成功！",
     [](FullDisk& s) { return Rows(s, "xinxi"); }},
    {"addxinxichk",
     [](FullDisk& s) { return Member(testing::member_writes::PostNotice(s), s); },
     "<li>系统忙，信息没有发布，请稍后再试！", "信息发布成功", [](FullDisk& s) { return Rows(s, "xinxi"); }},
    {"user_scchk", [](FullDisk& s) { return Member(s.Post("/user_scchk.asp").Form("selectedid", s.favourite), s); },
     "alert('系统忙，收藏没有删除，请稍后再试！');history.back()", "删除收藏成功！",
     [](FullDisk& s) { return Rows(s, "shoucang"); }},
    {"xinxi_del", [](FullDisk& s) { return Member(s.Get("/xinxi_del.asp").Query("selectedid", s.notice), s); },
     "alert('系统忙，信息没有删除，请稍后再试！')", "删除信息成功！",
     [](FullDisk& s) { return Rows(s, "xinxi"); }},
    {"usergmdjchk",
     [](FullDisk& s) {
       // The state starts as "100 1", hb and then a. Watching both catches a price taken without
       // the prop, or a prop given without the price.
       return Member(s.Post("/usergmdjchk.asp").Form("a", "1").Form("b", "0").Form("c", "0").Form("d", "0"), s);
     },
     "alert('系统忙，道具没有变动，请稍后再试！');window.location='usergmdj.asp'", "购买道具成功",
     [](FullDisk& s) { return MemberColumns(s, "hb || ' ' || a"); }},
    {"djzhchk_props",
     [](FullDisk& s) {
       // The same page serves two conversions, chosen by dick. They share both messages, so the
       // state tells them apart: hb with a here, hb with jf in the next entry.
       return Member(s.Post("/djzhchk.asp?dick=1").Form("a", "1").Form("b", "0").Form("c", "0").Form("d", "0"), s);
     },
     "alert('系统忙，没有转换，请稍后再试！');window.location='djzh.asp'", "转换成功！",
     [](FullDisk& s) { return MemberColumns(s, "hb || ' ' || a"); }},
    {"djzhchk_points", [](FullDisk& s) { return Member(s.Post("/djzhchk.asp?dick=2").Form("jf", "250"), s); },
     "alert('系统忙，没有转换，请稍后再试！');window.location='djzh.asp'", "转换成功！",
     [](FullDisk& s) { return MemberColumns(s, "hb || ' ' || jf"); }},
    {"edit_xinxi_a",
     [](FullDisk& s) {
       // Column a starts at 1. It must still be 1 after the refusal and have changed after the
       // stored request; the entries for b and d work the same way.
       return Member(s.Post("/edit_xinxi_a.asp").RawQuery("id=" + s.notice + "&dick=chk").Form("a", "ff0000"), s);
     },
     "系统忙，道具没有变动，请稍后再试！", "修改标题颜色成功！", [](FullDisk& s) { return MemberColumns(s, "a"); }},
    {"edit_xinxi_b",
     [](FullDisk& s) {
       return Member(s.Post("/edit_xinxi_b.asp").RawQuery("id=" + s.notice + "&dick=chk").Form("b", "1"), s);
     },
     "系统忙，道具没有变动，请稍后再试！", "修改信息置顶道具成功！", [](FullDisk& s) { return MemberColumns(s, "b"); }},
    {"edit_xinxi_d",
     [](FullDisk& s) {
       return Member(s.Post("/edit_xinxi_d.asp").RawQuery("id=" + s.notice + "&dick=chk").Form("d", "1"), s);
     },
     "系统忙，道具没有变动，请稍后再试！", "使用道具成功", [](FullDisk& s) { return MemberColumns(s, "d"); }},
    {"user_qrchk",
     [](FullDisk& s) {
       return Member(s.Post("/user_qrchk.asp").Form("zffs", "1").Form("ddhm", "N1").Form("cash", "100"), s);
     },
     "alert('系统忙，定单没有提交，请稍后再试！');history.back()", "定单提交成功",
     [](FullDisk& s) { return Rows(s, "dingdan"); }},
    {"getpwD2",
     [](FullDisk& s) {
       // The four fields match what SetUp wrote for zhang. Since the success text must be missing
       // from the refusal, a password that was not stored is not announced either.
       return s.Post("/getpwD2.asp").Form("username", "zhang").Form("email", "z@a.com")
           .Form("idcard", "110101199001011234").Form("name", "张三");
     },
     "<font color=\"#db0000\">系统忙，密码没有重设，请稍后再试！</font>", "您的密码：",
     [](FullDisk& s) { return MemberColumns(s, "password"); }},
    {"gbookchk", [](FullDisk& s) { return s.Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "有问题"); },
     "alert('系统忙，留言没有发表，请稍后再试！');history.back()", "留言成功",
     [](FullDisk& s) { return Rows(s, "gbook"); }},
    {"add_site",
     [](FullDisk& s) {
       // Both actions of add.asp fail with the same message but write to different tables, detail
       // here and feilei below.
       return s.Post("/add.asp").Form("action", "add_wz").Form("title", "好网站").Form("leibie", "65")
           .Form("Email", "a@b.cn").Form("url", "http://a.cn/").Form("memo", "m");
     },
     "系统忙，没有提交，请稍后再试！", "你的网站信息已经成功提交！", [](FullDisk& s) { return Rows(s, "detail"); }},
    {"add_category",
     [](FullDisk& s) {
       return s.Post("/add.asp").Form("action", "add_leibie").Form("classname", "新分类").Form("leibie", "65");
     },
     "系统忙，没有提交，请稍后再试！", "新网站分类信息已经成功提交！", [](FullDisk& s) { return Rows(s, "feilei"); }},
};

// The parameter is a pointer into kWritingPages, which has static storage and so outlives the
// tests.
class FullDiskWrite : public FullDisk, public ::testing::WithParamInterface<const WritingPage*> {};

TEST_P(FullDiskWrite, AnswersItsFailureMessageAndStoresNothing) {
  const WritingPage& page = *GetParam();
  const std::string before = page.state(*this);
  testing::full_disk::full = true;
  const PageResult refused = page.request(*this).Send();
  // Switched off before the first check, because a failing ASSERT leaves the test at once and
  // would skip a later reset.
  testing::full_disk::full = false;

  EXPECT_EQ(refused.status, 200);
  EXPECT_NE(refused.body.find(page.failure), std::string::npos) << refused.body;
  // Looking for the failure text alone would let a page through that wrote both messages.
  EXPECT_EQ(refused.body.find(page.success), std::string::npos) << refused.body;
  EXPECT_EQ(page.state(*this), before);
  const std::vector<std::string> log = ErrorLogEntries();
  // An ASSERT, since the next line reads log[0] and needs the entry to exist.
  ASSERT_EQ(log.size(), 1u) << ErrorLog();
  // The ending is SQLite's own text for a full disk. Checking just the end leaves the front of the
  // entry free to differ from page to page.
  EXPECT_TRUE(log[0].ends_with(": AspClassInit   database or disk is full")) << log[0];

  // Room again: the same request is stored.
  ForgetRecentPosts();
  const PageResult stored = page.request(*this).Send();
  EXPECT_NE(stored.body.find(page.success), std::string::npos) << stored.body;
  // This also proves the state function: one that did not see the write would have made the
  // equality check above pass for nothing.
  EXPECT_NE(page.state(*this), before);
}

INSTANTIATE_TEST_SUITE_P(Pages, FullDiskWrite, ::testing::ValuesIn([] {
                           std::vector<const WritingPage*> pages;
                           // The loop must bind by reference. The address of a copy would dangle
                           // once its turn ended.
                           for (const WritingPage& page : kWritingPages) pages.push_back(&page);
                           return pages;
                         }()),
                         [](const auto& info) { return std::string(info.param->name); });

// The login itself needs no disk: a refused record of it still logs the
// member in, with the points, count and stored password as they were.
TEST_F(FullDisk, LoginGoesOnWhenItsRecordIsRefused) {
  for (const char* stored : {"hashed", "text"}) {
    SCOPED_TRACE(stored);
    // The second round uses the member left by the first, with the password put back as plain
    // text. Both rounds log in with the same password.
    if (std::string_view(stored) == "text") Db().Execute("UPDATE [user] SET password = 'secret1' WHERE username = 'zhang'");
    const std::string before = MemberColumns(*this, "jf || ' ' || dlcs || ' ' || zcdata || ' ' || password");
    // The log runs on through both rounds, so each counts from its own start instead of expecting
    // one entry in total.
    const std::size_t logged = ErrorLogEntries().size();
    testing::full_disk::full = true;
    const PageResult r = Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1").Send();
    testing::full_disk::full = false;

    EXPECT_EQ(r.status, 302);
    EXPECT_EQ(r.location, "index.asp");
    const testing::SetCookie* dick = r.Cookie("dick");
    // Stops here on a missing cookie, as the next check goes through the pointer.
    ASSERT_NE(dick, nullptr);
    EXPECT_NE(std::find(dick->keys.begin(), dick->keys.end(), std::pair<std::string, std::string>("username", "zhang")),
              dick->keys.end());
    EXPECT_EQ(r.body, "");
    // The password is among the columns, so rewriting the plain text one in another form would
    // count as a change too.
    EXPECT_EQ(MemberColumns(*this, "jf || ' ' || dlcs || ' ' || zcdata || ' ' || password"), before);
    const std::vector<std::string> log = ErrorLogEntries();
    ASSERT_EQ(log.size(), logged + 1) << ErrorLog();
    // Unlike the table's test, this one also fixes the page name in front of the message.
    EXPECT_TRUE(log.back().ends_with("\\loginchk: AspClassInit   database or disk is full")) << log.back();

    // Room again: the login is recorded.
    EXPECT_EQ(Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1").Send().location, "index.asp");
    // One changed column of the four is enough to show that the login was recorded.
    EXPECT_NE(MemberColumns(*this, "jf || ' ' || dlcs || ' ' || zcdata || ' ' || password"), before);
  }
}

}  // namespace
}  // namespace tarvenix
