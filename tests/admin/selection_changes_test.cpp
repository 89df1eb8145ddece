// The administration pages that delete or approve what the administrator
// selected: nothing selected is told as "没有选择记录！" (or the page's own
// "请选择一个类别！"), and so is a selection whose rows are gone or (but for
// the approval of notices, which says that those chosen are approved)
// already in the state asked for. A selection that changed nothing leaves
// every row as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageCall;

// The pages' answers are compared with this text byte for byte, so the lone carriage return after
// the opening tag matters. `then` goes in exactly as given, closing semicolon or not: the case for
// deleting replies passes "history.back()" without one.
std::string Script(std::string_view alert, std::string_view then) {
  return "<script language=JavaScript>\ralert('" + std::string(alert) + "');" + std::string(then) + "</script>";
}

class SelectionChange : public testing::SiteTest {
 protected:
  // Sets up one row in each state the cases need: a waiting and an approved notice, an open and a
  // processed order, an unapproved and an approved category, and an approved site.
  void SetUp() override {
    SiteTest::SetUp();
    admin = std::make_unique<Browser>(NewBrowser());
    // A fatal failure inside a helper only leaves the helper. The macro makes SetUp return as
    // well, so no rows are built for an administrator who is not logged in.
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(*admin));
    InsertMember("zhang", "secret1");
    waiting = InsertNotice(0);
    approved = InsertNotice(1);
    // The only reply inserted here hangs on the waiting notice. The approved one has none, which
    // is what the case for deleting the replies of a notice without any relies on.
    Db().Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, 'li', '在吗')", {std::to_string(waiting)});
    Db().Execute(
        "INSERT INTO dingdan (username, zffs, ddhm, cash, data, admincl) VALUES "
        "('zhang', 1, 'W-1', '100', '2024-01-02 03:04:05', 0), ('zhang', 1, 'D-1', '100', '2024-01-02 03:04:05', 1)");
    // After an insert of two rows this is the id of the second, D-1, the one with admincl 1.
    // Swapping the two value lists would hand the cases the open order instead.
    processed_order = Db().LastInsertId();
    // Emptied first so that the fixed ids 7 and 8 cannot meet rows already there, and so that the
    // category part of State() holds just these two.
    Db().Execute("DELETE FROM feilei");
    Db().Execute("INSERT INTO feilei (classid, classname, verity) VALUES (7, '待审', 0), (8, '已审', 1)");
    Db().Execute("INSERT INTO detail (id, title, url, classid, verity) VALUES (7, '站', 'http://a.cn/', 7, 1)");
  }

  // Inserts a notice with the given yz and returns its id. The fixed fbsj is part of State(), so
  // an approval that stamps a new date shows up as a change.
  int64_t InsertNotice(int yz) {
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, fbsj, dqsj, yz) VALUES ('zhang', 1, 1, '二手电脑', 1, 100, '19', '245', '九成新', '张三', "
        "'z@a.com', '138', '2024-03-05 09:07:02', '2024-04-04 09:07:02', ?)",
        {yz});
    return Db().LastInsertId();
  }

  // Every row these pages may change.
  std::string State() {
    // Joins the watched columns into one text, so a single comparison covers all six tables. In
    // SQL, group_concat over no rows is NULL, and || with NULL gives NULL, so the tables read that
    // way each need a row; SetUp provides them. The replies are only counted, and a count of none
    // is 0. A page that changes a further column needs that column added here.
    return Scalar(
               "SELECT (SELECT group_concat(id||':'||yz||':'||fbsj, ',') FROM xinxi) || '/' || "
               "(SELECT count(*) FROM hf) || '/' || "
               "(SELECT group_concat(id||':'||admincl||':'||data, ',') FROM dingdan) || '/' || "
               "(SELECT group_concat(username, ',') FROM [user]) || '/' || "
               "(SELECT group_concat(classid||':'||classname||':'||verity, ',') FROM feilei) || '/' || "
               "(SELECT group_concat(id||':'||verity, ',') FROM detail)")
        .Text();
  }

 public:
  // Public because the requests in the case table are lambdas outside the class, which reach the
  // browser and the ids through a SelectionChange reference.
  std::unique_ptr<Browser> admin;
  int64_t waiting = 0, approved = 0, processed_order = 0;
};

struct SelectionCase {
  const char* name;
  // A function and not a finished call, because the case table is built before a test's SetUp has
  // run, when neither the browser nor the row ids exist yet.
  std::function<PageCall(SelectionChange&)> request;
  // Only the end is compared, since some of these pages write their whole markup before it.
  std::string answer_ends;   // what the answer ends with
  std::string never_said;    // a success text the answer must not hold ("" for none)
  // Without this, a failing case would be printed by GoogleTest as the raw bytes of the struct.
  friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }
};

// A class of its own keeps the parameter away from SelectionChange, which the plain TEST_F at the
// end of the file uses directly.
class NothingChanged : public SelectionChange, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(NothingChanged, IsToldAndChangesNoRow) {
  const SelectionCase& c = GetParam();
  // Taken after SetUp and before the request, so a difference later on can only come from the page
  // under test.
  const std::string before = State();
  const testing::PageResult r = c.request(*this).Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(r.body.ends_with(c.answer_ends)) << r.body;
  // An empty text is found at position 0 of any answer, so a case with nothing to rule out has to
  // skip the search.
  if (!c.never_said.empty()) {
    EXPECT_EQ(r.body.find(c.never_said), std::string::npos) << r.body;
  }
  EXPECT_EQ(State(), before);
  // Shows that the rows stayed the same because the page decided so, and not because it failed
  // halfway and logged an error.
  EXPECT_EQ(ErrorLog(), "");
}

const std::string kNoticeListNone = Script("没有选择记录！", "window.location='xinxi.asp';");
// Processing orders sends the administrator back a page, while deleting them leads to the order
// list, hence two texts for the same alert.
const std::string kOrdersBackNone = Script("没有选择记录！", "history.back();");
const std::string kOrdersListNone = Script("没有选择记录！", "window.location='admin_dd.asp';");
const std::string kMembersNone = Script("没有选择记录！", "window.location='userlist.asp';");
// The span is left open on purpose of the comparison: as the text is matched against the end of
// the answer, the page has to stop right after the message.
const std::string kNoCategory = "<span class=\"t12\">请选择一个类别！";

// Builds the call without sending it; the test body sends it once it has recorded the rows.
PageCall Get(SelectionChange& s, std::string_view path, std::string_view key, std::string value) {
  return s.admin->Get(path).Query(key, value);
}
// `newname` goes along with each action, so one helper serves delete, verity and rename.
PageCall Category(SelectionChange& s, std::string_view action, std::string_view leibie) {
  return s.admin->Post("/admin/leibie.asp").Form("action", action).Form("leibie", leibie).Form("newname", "新名");
}

// The ids 99, 999 and 99998 upwards stand for rows that are gone, as SetUp creates none that high.
// "nobody, ," also holds two blank entries, which must not count as a selection. For the site
// pages the expected end is just the end of the markup, so there the absent success text and the
// unchanged rows carry the check. The case names become test names and must be unique, with
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, NothingChanged,
    ::testing::Values(
        SelectionCase{"ApproveNoticesNoneTicked",
                      [](SelectionChange& s) { return s.admin->Post("/admin/xinxi_yz.asp"); },
                      kNoticeListNone, "通过验证"},
        SelectionCase{"ApproveNoticesGone",
                      [](SelectionChange& s) { return Get(s, "/admin/xinxi_yz.asp", "selectedid", "99998, 99999"); },
                      kNoticeListNone, "通过验证"},
        // Approved before: told approved, and its date stays.
        SelectionCase{"ApproveNoticeApprovedAlready",
                      [](SelectionChange& s) {
                        // The expected answer is the very text a successful approval gives, so no
                        // success text can be ruled out here; the unchanged fbsj in State() is
                        // what tells the two apart.
                        return Get(s, "/admin/xinxi_yz.asp", "selectedid", std::to_string(s.approved));
                      },
                      Script("记录已经通过验证！", "window.location='xinxi.asp';"), ""},
        SelectionCase{"DeleteNoticesNoneTicked",
                      [](SelectionChange& s) { return s.admin->Post("/admin/xinxi_del.asp"); },
                      kNoticeListNone, "删除信息成功"},
        SelectionCase{"DeleteNoticesGone",
                      [](SelectionChange& s) { return Get(s, "/admin/xinxi_del.asp", "selectedid", "99999"); },
                      kNoticeListNone, "删除信息成功"},
        SelectionCase{"DeleteRepliesOfANoticeWithout",
                      [](SelectionChange& s) {
                        // The notice exists but has no replies, so the selection is valid and
                        // still leaves nothing to delete.
                        return Get(s, "/admin/xinxi_hfdel.asp", "selectedid", std::to_string(s.approved));
                      },
                      Script("没有选择记录！", "history.back()"), "删除信息成功"},
        SelectionCase{"ProcessOrdersNoneChosen",
                      [](SelectionChange& s) { return Get(s, "/admin/dd_yz.asp", "selectedid", ""); },
                      kOrdersBackNone, "通过验证"},
        SelectionCase{"ProcessOrderGone",
                      [](SelectionChange& s) { return Get(s, "/admin/dd_yz.asp", "selectedid", "999"); },
                      kOrdersBackNone, "通过验证"},
        SelectionCase{"ProcessOrderProcessedAlready",
                      [](SelectionChange& s) {
                        // This order already has admincl 1, so it is answered like one that does
                        // not exist.
                        return Get(s, "/admin/dd_yz.asp", "selectedid", std::to_string(s.processed_order));
                      },
                      kOrdersBackNone, "通过验证"},
        SelectionCase{"DeleteOrderGone",
                      [](SelectionChange& s) { return Get(s, "/admin/dd_del.asp", "selectedid", "999"); },
                      kOrdersListNone, "删除信息成功"},
        SelectionCase{"DeleteMembersNoneTicked",
                      [](SelectionChange& s) { return Get(s, "/admin/user_del.asp", "selectedid", ""); },
                      "\r\n" + kMembersNone, "删除用户成功"},
        SelectionCase{"DeleteMemberGone",
                      [](SelectionChange& s) { return Get(s, "/admin/user_del.asp", "selectedid", "nobody, ,"); },
                      "\r\n" + kMembersNone, "删除用户成功"},
        SelectionCase{"DeleteCategoryGone", [](SelectionChange& s) { return Category(s, "delete", "99"); },
                      kNoCategory, "成功成删除"},
        SelectionCase{"ApproveCategoryGone", [](SelectionChange& s) { return Category(s, "verity", "99"); },
                      kNoCategory, "成功通过验证"},
        SelectionCase{"ApproveCategoryApprovedAlready", [](SelectionChange& s) { return Category(s, "verity", "8"); },
                      kNoCategory, "成功通过验证"},
        SelectionCase{"RenameCategoryGone", [](SelectionChange& s) { return Category(s, "rename", "99"); },
                      kNoCategory, "成功更名"},
        SelectionCase{"DeleteSiteGone",
                      [](SelectionChange& s) { return Get(s, "/admin/detail.asp", "delete", "99"); },
                      "</body>\r\n</html>\r\n", "已删除"},
        SelectionCase{"ReviewDeleteSiteGone",
                      [](SelectionChange& s) { return Get(s, "/admin/wz_verity.asp", "delete", "99"); },
                      "</body>\r\n</html>\r\n", "已删除"},
        SelectionCase{"ReviewApproveSiteApprovedAlready",
                      [](SelectionChange& s) { return Get(s, "/admin/wz_verity.asp", "verity", "7"); },
                      "</body>\r\n</html>\r\n", "已审核通过"}),
    [](const auto& info) { return info.param.name; });

// A selection that names gone rows beside live ones still does the live
// ones and says so.
TEST_F(SelectionChange, GoneRowsBesideLiveOnesStillSucceed) {
  // The blank after the comma is part of the test: the second id must be read although a space
  // stands before it.
  EXPECT_EQ(admin->Get("/admin/xinxi_yz.asp").Query("selectedid", "99999, " + std::to_string(waiting)).Send().body,
            Script("记录已经通过验证！", "window.location='xinxi.asp';"));
  EXPECT_EQ(Scalar("SELECT yz FROM xinxi WHERE id = ?", {waiting}).Integer(), 1);
  // The whole answer is compared here, not just its end, so the "no record" alert cannot stand
  // beside the success text.
  EXPECT_EQ(admin->Get("/admin/user_del.asp").Query("selectedid", "nobody,zhang").Send().body,
            "\r\n" + Script("删除用户成功！", "window.location='userlist.asp';"));
  // "zhang" was the only member, so a count of 0 shows that the live name was deleted despite the
  // unknown one before it.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 0);
}

}  // namespace
}  // namespace tarvenix
