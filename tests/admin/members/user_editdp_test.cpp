// The shop and VIP popup: the stored flag preselected, the save of the three
// values with the time of the change.
#include <gtest/gtest.h>

#include <string>

#include "admin/members/member_admin_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Opens the popup for an ordinary and a VIP member and saves through its handler, checking the
// stored row afterwards. The save writes sdname, sdjj and vip together with zcdata, so the tests
// look at all of them. A bad id is answered with a message, while a bad flag ends in an empty page
// and a log entry.
class ShopEditor : public testing::MemberAdminTest {};

TEST_F(ShopEditor, FormPreselectsTheStoredFlag) {
  // No vip is given here, so the test also covers the flag's default, which must select the
  // ordinary option. The angle brackets in sdname test the escaping.
  const std::string plain = std::to_string(InsertMember("alice", "secret1", {{"sdname", "<店>"}}));
  const std::string vip = std::to_string(InsertMember("bob", "secret1", {{"vip", 1}}));
  const PageResult r = Admin().Get("/admin/user_editdp.asp").Query("id", plain).Send();
  EXPECT_TRUE(Has(r.body, "<option value=\"1\">贵宾会员</option><option value=\"0\" selected>普通会员</option>"));
  EXPECT_TRUE(Has(r.body, "<font color=\"#0061F3\"><b>普通会员</b></font>"));
  EXPECT_TRUE(Has(r.body, "value=\"&lt;店&gt;\""));
  const PageResult v = Admin().Get("/admin/user_editdp.asp").Query("id", vip).Send();
  EXPECT_TRUE(Has(v.body, "<option value=\"1\" selected>贵宾会员</option>"));
  EXPECT_EQ(Admin().Get("/admin/user_editdp.asp").Query("id", "999").Send().body, "<li>参数错误！");
}

TEST_F(ShopEditor, SavesTheTrimmedValuesAndTheTime) {
  // An old fixed time makes the new one visible: after the save zcdata must be later than it.
  const std::string id = std::to_string(InsertMember("alice", "secret1", {{"zcdata", "2020-01-01 00:00:00"}}));
  const PageResult r = Admin()
                           .Post("/admin/user_editdpchk.asp")
                           .Query("id", " " + id + " ")
                           .Form("sdname", " 小店 ")
                           .Form("sdjj", "卖书")
                           .Form("vip", "0")
                           .Send();
  EXPECT_EQ(r.body, "修改成功！！<body onload=\"setTimeout('window.close()',2000)\">");
  EXPECT_EQ(Scalar("SELECT sdname||'|'||sdjj||'|'||vip FROM [user] WHERE id = ?", {id}).Text(), "小店|卖书|0");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE zcdata > '2020-01-01 00:00:00'"), 1);
}

TEST_F(ShopEditor, AFlagThatIsNoNumberStoresNothing) {
  const std::string id = std::to_string(InsertMember("alice", "secret1"));
  const PageResult r =
      Admin().Post("/admin/user_editdpchk.asp").Query("id", id).Form("sdname", "x").Form("vip", "yes").Send();
  EXPECT_EQ(r.body, "");
  // The shop name "x" was valid on its own, but it must not be stored without the flag.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE sdname IS NULL AND vip = 0"), 1);
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
  // A malformed id gets its message even when no form fields are posted.
  EXPECT_EQ(Admin().Post("/admin/user_editdpchk.asp").Query("id", "x1").Send().body, "<li>参数错误！");
}

}  // namespace
}  // namespace tarvenix
