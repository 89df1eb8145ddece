// The pages that delete a member's ticked rows (xinxi_del, user_zlchk,
// user_scchk) check the whole selection first: one piece that is not a
// positive id in its one decimal spelling refuses it all with the page's
// alert and changes nothing; a well-formed id of another member's row is
// passed over.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "pages/manage/manage_fixture.h"

namespace tarvenix {
namespace {

std::string Script(std::string_view alert, std::string_view then) {
  return "<script language=JavaScript>\ralert('" + std::string(alert) + "');" + std::string(then) + "</script>";
}

struct SelectionPage {
  const char* path;
  bool favourites;  // the rows it deletes: the member's favourites, else notices
  std::string refused;
  std::string deleted;
};

const SelectionPage kPages[] = {
    {"/xinxi_del.asp", false, Script("选择的记录有误，信息没有删除！", "window.location='user_xxgl.asp';"),
     Script("删除信息成功！", "window.location='user_xxgl.asp';")},
    {"/user_zlchk.asp", false, Script("选择的记录有误，信息没有删除！", "history.back()"),
     Script("删除信息成功！", "history.back()")},
    {"/user_scchk.asp", true, Script("选择的记录有误，收藏没有删除！", "history.back()"),
     Script("删除收藏成功！", "window.location='user_sc.asp'")},
};

// zhang's two rows of a kind, then li's one.
struct Rows {
  std::vector<std::string> notices, favourites;
  const std::vector<std::string>& Of(const SelectionPage& page) const { return page.favourites ? favourites : notices; }
};

class Selection : public testing::ManageTest {
 protected:
  // Three notices, each with a picture, a reply and a favourite of its
  // owner's: two of zhang's, one of li's.
  Rows MakeRows() {
    Rows rows;
    for (const char* owner : {"zhang", "zhang", "li"}) {
      const std::string picture = "p" + std::to_string(++pictures_) + ".jpg";
      const std::string notice = std::to_string(InsertNotice(owner, {{"c", 1}, {"tupian", picture}}));
      AddPicture(picture);
      Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'li', '还在吗？')", {notice});
      Db().Execute("INSERT INTO shoucang (username, scid) VALUES (?, ?)", {std::string(owner), notice});
      rows.favourites.push_back(std::to_string(Db().LastInsertId()));
      rows.notices.push_back(notice);
    }
    return rows;
  }
  // Every row and file these pages may change.
  std::string State() {
    std::string state = Scalar("SELECT (SELECT group_concat(id || ':' || username, ',') FROM xinxi) || '/' || "
                               "(SELECT group_concat(id || ':' || scid, ',') FROM shoucang) || '/' || "
                               "(SELECT group_concat(xxid, ',') FROM hf)")
                            .Text();
    for (const std::string& name : PictureFiles()) state += "/" + name;
    return state;
  }
  testing::PageResult Send(const SelectionPage& page, std::string_view selection) {
    return Post(page.path).MemberLogin("zhang", zhang_id).Form("selectedid", selection).Send();
  }

 private:
  int pictures_ = 0;
};

TEST_F(Selection, AMalformedPieceRefusesTheWholeSelection) {
  struct Case {
    const char* what;
    std::string (*selection)(const std::string& a, const std::string& b);
  };
  const Case cases[] = {
      {"exponent", [](auto& a, auto& b) { return a + "," + b + ",1e3"; }},
      {"hexadecimal", [](auto& a, auto& b) { return a + "," + b + ",0x10"; }},
      {"empty piece between", [](auto& a, auto& b) { return a + ",," + b; }},
      {"trailing comma", [](auto& a, auto& b) { return a + ", " + b + ","; }},
      {"leading comma", [](auto& a, auto& b) { return "," + a + "," + b; }},
      {"one past 2^63-1", [](auto& a, auto& b) { return a + "," + b + ",9223372036854775808"; }},
      {"twenty digits", [](auto& a, auto& b) { return a + "," + b + ",18446744073709551617"; }},
      {"negative", [](auto& a, auto& b) { return a + "," + b + ",-1"; }},
      {"plus sign", [](auto& a, auto& b) { return a + "," + b + ",+1"; }},
      {"zero", [](auto& a, auto& b) { return a + "," + b + ",0"; }},
      {"leading zero", [](auto& a, auto& b) { return a + ",0" + b; }},
      {"fraction", [](auto& a, auto& b) { return a + "," + b + ",1.5"; }},
      {"tab before", [](auto& a, auto& b) { return a + ",\t" + b; }},
      {"blank inside", [](auto& a, auto& b) { return a + "," + b + " 3"; }},
      {"word", [](auto& a, auto& b) { return a + "," + b + ",x"; }},
      {"full-width digit", [](auto& a, auto& b) { return a + "," + b + ",１"; }},
  };
  const Rows made = MakeRows();
  const std::string before = State();
  for (const SelectionPage& page : kPages) {
    const std::vector<std::string>& rows = made.Of(page);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(page.path) + ": " + c.what);
      const testing::PageResult r = Send(page, c.selection(rows[0], rows[1]));
      EXPECT_EQ(r.status, 200);
      EXPECT_EQ(r.body, page.refused);
      EXPECT_EQ(State(), before);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Selection, AnotherMembersRowAmongOwnIsPassedOver) {
  for (const SelectionPage& page : kPages) {
    SCOPED_TRACE(page.path);
    const Rows made = MakeRows();
    const std::vector<std::string>& rows = made.Of(page);
    // Blanks around the pieces as the host joins ticked boxes; the largest
    // id there can be, which names no row.
    const testing::PageResult r =
        Send(page, rows[0] + ", " + rows[2] + " , " + rows[1] + ", " + rows[0] + ", 9223372036854775807");
    EXPECT_EQ(r.body, page.deleted);
    const char* table = page.favourites ? "shoucang" : "xinxi";
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Count(std::string("SELECT COUNT(*) FROM ") + table + " WHERE id = ?", {rows[i]}), i < 2 ? 0 : 1)
          << rows[i];
    EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ?", {made.notices[2]}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang WHERE id = ?", {made.favourites[2]}), 1);
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
