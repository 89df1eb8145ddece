// Deleting the ticked notices from the administrators' list: each with its
// favourites, replies and picture file; stale ids skipped; a list with a
// piece that is no id deletes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "admin/notices/notices_fixture.h"
#include "schema/kept_rows.h"

namespace tarvenix {
namespace {

// Answers are compared as whole bodies, so the carriage return after the opening tag and the jump
// back to the list count as much as the message.
const std::string kNothingSelected =
    "<script language=JavaScript>\ralert('没有选择记录！');window.location='xinxi.asp';</script>";
const std::string kDeleted =
    "<script language=JavaScript>\ralert('删除信息成功！');window.location='xinxi.asp';</script>";

class AdminNoticeDeletion : public testing::AdminNoticesTest {
 protected:
  // Gives the notice one row in each companion table, which Gone and Intact then count. A file is
  // written only for a name other than "0" without a slash: "d2.gif" gets one, "../x.jpg" does
  // not, so that test creates its file itself.
  std::string WithCompanions(int c = 0, std::string_view picture = "0") {
    const std::string id = NewNotice({{"c", c}, {"tupian", std::string(picture)}});
    AddFavourite(id);
    AddReply(id);
    if (picture != "0" && picture.find('/') == std::string_view::npos) AddPicture(picture);
    return id;
  }
  bool Gone(const std::string& id) {
    return Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {id}) == 0 &&
           Count("SELECT COUNT(*) FROM shoucang WHERE scid = ?", {id}) == 0 && Replies(id) == 0;
  }
  // Not the opposite of Gone: a notice that lost only its reply is neither. The counts of exactly
  // 1 fit notices made by WithCompanions.
  bool Intact(const std::string& id) {
    return Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {id}) == 1 &&
           Count("SELECT COUNT(*) FROM shoucang WHERE scid = ?", {id}) == 1 && Replies(id) == 1;
  }
  // Sends the whole selection as one field, so a case decides its own commas and blanks; the first
  // test repeats the field instead.
  testing::PageResult Delete(std::string_view selection) {
    return admin.Post("/admin/xinxi_del.asp").Form("selectedid", selection).Send();
  }
};

TEST_F(AdminNoticeDeletion, TickedNoticesGoWithTheirFavouritesRepliesAndPictures) {
  const std::string d1 = WithCompanions(1, "20100305090702.JPG");
  const std::string d2 = WithCompanions(1, "d2.gif");
  const std::string kept = WithCompanions(1, "kept.jpg");
  // Has to exist before the deletion, or the later check that it survived could not pass.
  std::ofstream(SiteRoot() / "x.jpg") << "outside the pictures";
  const std::string dotted = WithCompanions(1, "../x.jpg");
  // The host joins ticked boxes with a comma and a blank; 99999 is stale.
  const auto r = admin.Post("/admin/xinxi_del.asp")
                     .Form("selectedid", d1)
                     .Form("selectedid", "99999")
                     .Form("selectedid", d2)
                     .Form("selectedid", dotted)
                     .Send();
  EXPECT_EQ(r.body, kDeleted);
  EXPECT_TRUE(Gone(d1));
  EXPECT_TRUE(Gone(d2));
  EXPECT_TRUE(Gone(dotted));
  EXPECT_FALSE(std::filesystem::exists(Pictures() / "20100305090702.JPG"));
  EXPECT_FALSE(std::filesystem::exists(Pictures() / "d2.gif"));
  EXPECT_TRUE(Intact(kept));
  EXPECT_TRUE(std::filesystem::exists(Pictures() / "kept.jpg"));
  EXPECT_TRUE(std::filesystem::exists(SiteRoot() / "x.jpg"));
  EXPECT_EQ(testing::CountsDifferences(Db()), "");
  // Only the name that leaves the folder is logged, by the picture step.
  const auto log = ErrorLogEntries();
  // One entry for four ids means the stale 99999 was passed over without logging. ASSERT also ends
  // the test before log[0] could be read from an empty list.
  ASSERT_EQ(log.size(), 1u);
  // rfind with position 0 can match at the very start only, which makes this a prefix test; the
  // rest of the entry may vary.
  EXPECT_EQ(log[0].rfind("\\admin\\xinxi_del:deltu  ", 0), 0u) << log[0];
}

TEST_F(AdminNoticeDeletion, APanelLinkDeletesItsOneNotice) {
  const std::string id = WithCompanions();
  const std::string other = WithCompanions();
  // The blanks round the id have to be trimmed for the link to work.
  EXPECT_EQ(admin.Get("/admin/xinxi_del.asp").Query("selectedid", " " + id + " ").Send().body, kDeleted);
  EXPECT_TRUE(Gone(id));
  EXPECT_TRUE(Intact(other));
}

TEST_F(AdminNoticeDeletion, ASelectionThatIsNotAllIdsDeletesNothing) {
  const std::string a = WithCompanions();
  const std::string b = WithCompanions();
  struct Case {
    std::string selection;
    std::string body;
  };
  // All cases share the same two notices, since none may delete them. Valid ids stand beside the
  // bad piece to show that the list is refused whole. The trailing comma leaves an empty last
  // piece, and the twenty-digit number is beyond a 64-bit integer. A blank selection gets the
  // message, a malformed one an empty body.
  const Case cases[] = {
      {"", kNothingSelected},          {"   ", kNothingSelected},
      {a + ", 1 or 1=1", ""},          {a + "," + b + ",", ""},
      {a + ", 1.5", ""},               {"-" + a, ""},
      {a + ", 99999999999999999999", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selection);
    EXPECT_EQ(Delete(c.selection).body, c.body);
    EXPECT_TRUE(Intact(a));
    EXPECT_TRUE(Intact(b));
  }
  // Fixes the kind of entry, not the number: the loop also passes on an empty log.
  for (const auto& line : ErrorLogEntries()) EXPECT_EQ(line.rfind("\\admin\\xinxi_del: AspClassInit   ", 0), 0u) << line;
}

TEST_F(AdminNoticeDeletion, ARequestFromAnotherSitesPageDeletesNothing) {
  const std::string id = WithCompanions();
  const auto r = admin.Post("/admin/xinxi_del.asp")
                     .Header("Origin", "http://evil.example")
                     .Form("selectedid", id)
                     .Send();
  EXPECT_EQ(r.body, "<script language=JavaScript>\ralert('请求不是来自本站的管理页面，操作没有完成！');window.location='xinxi.asp';</script>");
  EXPECT_TRUE(Intact(id));
  // The same notice is posted again with a page of this site as referer and does go, so the
  // refusal above came from the origin and not from the selection. The accepted request must come
  // last, as it removes the row.
  const auto same = admin.Post("/admin/xinxi_del.asp")
                        .Referer("http://localhost/admin/xinxi.asp")
                        .Form("selectedid", id)
                        .Send();
  EXPECT_EQ(same.body, kDeleted);
  EXPECT_TRUE(Gone(id));
}

}  // namespace
}  // namespace tarvenix
