// Deleting notices: the member's own selection with its favourites, replies
// and picture files (xinxi_del), and the rows alone (user_zlchk).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "pages/manage/manage_fixture.h"

namespace tarvenix {
namespace {

// Deletes notices through xinxi_del.asp and user_zlchk.asp and checks the answer, the rows in
// xinxi, shoucang and hf, and the picture files. Most tests create a notice with one favourite and
// one reply, send its id as selectedid and then ask whether all of it went or all of it stayed.
// The first page removes a notice together with what hangs on it; the second removes the notice's
// row alone.
const std::string kNothingSelected =
    "<script language=JavaScript>\ralert('没有选择记录！');window.location='user_xxgl.asp';</script>";
const std::string kDeleted =
    "<script language=JavaScript>\ralert('删除信息成功！');window.location='user_xxgl.asp';</script>";

// Builds notices with their dependent rows and files and judges them afterwards as a whole.
class NoticeDeletion : public testing::ManageTest {
 protected:
  // A notice of `owner` with a favourite and a reply, and its picture file
  // when `picture` names one.
  std::string NoticeWithCompanions(std::string_view owner, int c = 0, std::string_view picture = "0") {
    // With "0", the value for no picture, no file is made. Any other name becomes both the tupian
    // value and a real file in the folder.
    const std::string id = std::to_string(InsertNotice(owner, {{"c", c}, {"tupian", std::string(picture)}}));
    // The favourite and the reply are li's even when the notice is zhang's, so a page that deleted
    // only the working member's own rows would leave them behind.
    Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('li', ?)", {id});
    Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'li', '还在吗？')", {id});
    if (picture != "0") AddPicture(picture);
    return id;
  }
  // True only when the notice, its favourites and its replies have all gone. A half-deleted notice
  // is neither Gone nor Intact, so the tests assert one of the two and do not negate the other.
  bool Gone(const std::string& id) {
    return Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {id}) == 0 &&
           Count("SELECT COUNT(*) FROM shoucang WHERE scid = ?", {id}) == 0 &&
           Count("SELECT COUNT(*) FROM hf WHERE xxid = ?", {id}) == 0;
  }
  // Expects exactly one favourite and one reply, as NoticeWithCompanions makes them; extra rows
  // for the same notice would make this false.
  bool Intact(const std::string& id) {
    return Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {id}) == 1 &&
           Count("SELECT COUNT(*) FROM shoucang WHERE scid = ?", {id}) == 1 &&
           Count("SELECT COUNT(*) FROM hf WHERE xxid = ?", {id}) == 1;
  }
  bool PictureExists(std::string_view name) { return std::filesystem::exists(Pictures() / std::string(name)); }
  testing::PageResult Delete(std::string_view selection) {
    return Post("/xinxi_del.asp").MemberLogin("zhang", zhang_id).Form("selectedid", selection).Send();
  }
};

TEST_F(NoticeDeletion, NothingSelectedDeletesNothing) {
  const std::string id = NoticeWithCompanions("zhang");
  // Sends no selectedid at all. The loop below sends it empty and as blanks only, and all three
  // count as nothing selected, not as a malformed selection.
  EXPECT_EQ(Post("/xinxi_del.asp").MemberLogin("zhang", zhang_id).Send().body, kNothingSelected);
  for (const char* selection : {"", "   "}) EXPECT_EQ(Delete(selection).body, kNothingSelected);
  EXPECT_TRUE(Intact(id));
}

TEST_F(NoticeDeletion, ARowsLinkDeletesTheNoticeWithItsFavouritesRepliesAndPicture) {
  // The ending is in capitals, so the file is removed only if the test for a picture name ignores
  // case.
  const std::string id = NoticeWithCompanions("zhang", 1, "20100305090702.JPG");
  const std::string other = NoticeWithCompanions("zhang");
  // The link in a list row sends the id in the query of a GET, while the list's form posts it;
  // both must work.
  const auto r = Get("/xinxi_del.asp").MemberLogin("zhang", zhang_id).Query("selectedid", id).Send();
  EXPECT_EQ(r.body, kDeleted);
  EXPECT_TRUE(Gone(id));
  EXPECT_FALSE(PictureExists("20100305090702.JPG"));
  EXPECT_TRUE(Intact(other));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeDeletion, TheListsFormDeletesEveryTickedNotice) {
  const std::string a = NoticeWithCompanions("zhang", 1, "a.gif");
  const std::string b = NoticeWithCompanions("zhang", 1, "b.jpg");
  // The host joins the ticked boxes with a comma and a blank.
  const auto r = Post("/xinxi_del.asp").MemberLogin("zhang", zhang_id).Form("selectedid", a).Form("selectedid", b).Send();
  EXPECT_EQ(r.body, kDeleted);
  EXPECT_TRUE(Gone(a));
  EXPECT_TRUE(Gone(b));
  EXPECT_TRUE(PictureFiles().empty());
}

TEST_F(NoticeDeletion, OnlyANoticeWithThePicturePropAndAPictureNameLosesAFile) {
  struct Case {
    const char* what;
    int c;
    const char* tupian;
    bool file_stays;
  };
  // The file goes only when c is 1 and tupian ends like a picture. In the first case no file is
  // made, so file_stays is not looked at.
  const Case cases[] = {
      {"prop without a picture", 1, "0", false},
      {"picture without the prop", 0, "nc.jpg", true},
      {"a name that is no picture", 1, "notes.txt", true},
      {"picture already gone", 1, "gone.jpg", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string id = NoticeWithCompanions("zhang", c.c, c.tupian);
    // The helper has just made this file, so it is removed again to leave a row that names a
    // missing picture. The empty log at the end shows that this is not treated as an error.
    if (std::string_view(c.tupian) == "gone.jpg") std::filesystem::remove(Pictures() / "gone.jpg");
    EXPECT_EQ(Delete(id).body, kDeleted);
    EXPECT_TRUE(Gone(id));
    if (std::string_view(c.tupian) != "0") {
      EXPECT_EQ(PictureExists(c.tupian), c.file_stays);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeDeletion, APictureNameWithAFolderTouchesNoFileOutsideThePictures) {
  std::filesystem::create_directories(SiteRoot() / "data2");
  std::ofstream(SiteRoot() / "data2/x.jpg") << "not a picture of a notice";
  // Made with "0" and changed by the UPDATE, because the helper would otherwise create a file
  // under the name it is given.
  const std::string id = NoticeWithCompanions("zhang", 1, "0");
  // Seen from uptupian this path leads to the file just written. It ends in .jpg and c is 1, so
  // nothing but the folder part can keep the page from deleting it.
  Db().Execute("UPDATE xinxi SET tupian = '../data2/x.jpg' WHERE id = ?", {id});
  EXPECT_EQ(Delete(id).body, kDeleted);
  EXPECT_TRUE(Gone(id));
  EXPECT_TRUE(std::filesystem::exists(SiteRoot() / "data2/x.jpg"));
  // The refused file is logged under deltu, yet the rows are gone and the member is told of
  // success: trouble with a file does not hold up the deletion.
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\xinxi_del:deltu  ", 0), 0u);
}

TEST_F(NoticeDeletion, AReadOnlyPictureStaysAndIsLoggedWhileTheRowsGo) {
  const std::string id = NoticeWithCompanions("zhang", 1, "ro.jpg");
  namespace fsys = std::filesystem;
  // Takes away every write permission. On POSIX systems the folder's permissions decide whether a
  // file can be removed, so the page has to respect the file's own read-only state for it to stay.
  fsys::permissions(Pictures() / "ro.jpg", fsys::perms::owner_read | fsys::perms::group_read | fsys::perms::others_read);
  EXPECT_EQ(Delete(id).body, kDeleted);
  EXPECT_TRUE(Gone(id));
  EXPECT_TRUE(PictureExists("ro.jpg"));
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\xinxi_del:deltu  ", 0), 0u);
}

TEST_F(NoticeDeletion, AnIdOfNoOwnNoticeIsPassedOverAndAPieceThatIsNoIdRefusesAll) {
  const std::string first = NoticeWithCompanions("zhang", 1, "first.jpg");  // id 1
  const std::string second = NoticeWithCompanions("zhang");                 // id 2
  const std::string lis = NoticeWithCompanions("li", 1, "lis.jpg");
  const std::string last = NoticeWithCompanions("zhang");
  // Another member's notice in the middle.
  EXPECT_EQ(Delete(first + ", " + lis + ", " + last).body, kDeleted);
  EXPECT_TRUE(Gone(first));
  EXPECT_FALSE(PictureExists("first.jpg"));
  EXPECT_TRUE(Intact(lis));
  EXPECT_TRUE(PictureExists("lis.jpg"));
  EXPECT_TRUE(Gone(last));
  // A trailing comma leaves an empty piece; a fraction is no id (it must
  // not be rounded to notice 2): nothing is deleted.
  const std::string kMalformed =
      "<script language=JavaScript>\ralert('选择的记录有误，信息没有删除！');window.location='user_xxgl.asp';</script>";
  // The id before the comma is valid and zhang's own, so its survival shows that the pieces are
  // all checked before the first row is deleted.
  EXPECT_EQ(Delete(second + ",").body, kMalformed);
  EXPECT_EQ(Delete("1.5").body, kMalformed);
  EXPECT_TRUE(Intact(second));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeDeletion, FavouritesOfANoticeAreMatchedByTheWholeId) {
  const std::string id = NoticeWithCompanions("zhang");
  // If the id is 1, this favourite belongs to notice 10. A search for the id as a part of scid
  // would delete it too; the count of 1 says that only the notice's own favourite went.
  Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('li', ?)", {id + "0"});
  EXPECT_EQ(Delete(id).body, kDeleted);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang"), 1);
}

TEST_F(NoticeDeletion, WithoutTheMemberStateNothingIsDeleted) {
  const std::string id = NoticeWithCompanions("zhang");
  for (const char* page : {"/xinxi_del.asp", "/user_zlchk.asp"}) {
    // The notice exists and the id is well formed, so only the missing login stops the deletion.
    const auto r = Post(page).Form("selectedid", id).Send();
    EXPECT_EQ(r.location, "login.asp") << page;
  }
  EXPECT_TRUE(Intact(id));
}

TEST_F(NoticeDeletion, UserZlchkDeletesTheMembersRowsAlone) {
  const std::string mine = NoticeWithCompanions("zhang", 1, "mine.jpg");
  const std::string lis = NoticeWithCompanions("li");
  const std::string also_mine = NoticeWithCompanions("zhang");
  // Returns the answer's body only; each call is a separate request with zhang's login.
  auto zlchk = [&](std::string_view selection) {
    return Post("/user_zlchk.asp").MemberLogin("zhang", zhang_id).Form("selectedid", selection).Send().body;
  };
  EXPECT_EQ(zlchk(" "), "<script language=JavaScript>\ralert('没有选择记录！');history.back()</script>");
  // Neither li's notice nor 999, which names no row, stops the deletion or changes the answer.
  EXPECT_EQ(zlchk(mine + ", " + lis + ", 999, " + also_mine),
            "<script language=JavaScript>\ralert('删除信息成功！');history.back()</script>");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE username = 'zhang'"), 0);
  EXPECT_TRUE(Intact(lis));
  // Only the rows: the picture, favourites and replies stay.
  EXPECT_TRUE(PictureExists("mine.jpg"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang WHERE scid = ?", {mine}), 1);
  EXPECT_EQ(ErrorLog(), "");

  // Li's id alone would be passed over with the success answer; the empty piece after the comma
  // turns the whole selection into a malformed one.
  EXPECT_EQ(zlchk(lis + ","),
            "<script language=JavaScript>\ralert('选择的记录有误，信息没有删除！');history.back()</script>");
  EXPECT_TRUE(Intact(lis));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
