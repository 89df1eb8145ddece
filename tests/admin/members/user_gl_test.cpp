// Entering a member's area: the signed member state of the chosen member,
// which the member pages accept, and nothing for an id of no member.
#include <gtest/gtest.h>

#include <string>

#include "admin/members/member_admin_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

class EnterMemberArea : public testing::MemberAdminTest {};

TEST_F(EnterMemberArea, WritesTheMembersSignedStateThatMemberPagesAccept) {
  InsertMember("alice", "secret1");
  const std::string bob = std::to_string(InsertMember("bob", "secret1"));
  InsertNotice("bob");
  const PageResult r = Admin().Get("/admin/user_gl.asp").Query("id", " " + bob + " ").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "../user_xxgl.asp");
  EXPECT_EQ(r.CookieKey("dick", "username"), "bob");
  EXPECT_EQ(r.CookieKey("dick", "id"), bob);
  EXPECT_EQ(r.CookieKey("dick", "domain"), "localhost");

  const PageResult area = Admin().Get("/user_xxgl.asp").Send();
  EXPECT_EQ(area.status, 200);
  EXPECT_TRUE(Has(area.body, "二手电脑"));
  // The administrator's own state is untouched.
  EXPECT_EQ(Admin().Get("/admin/admin_dd.asp").Send().status, 200);
}

TEST_F(EnterMemberArea, NoMemberNoState) {
  const PageResult none = Admin().Get("/admin/user_gl.asp").Query("id", "999").Send();
  EXPECT_EQ(none.body, "<li>还没有用户数据！");
  EXPECT_EQ(none.Cookie("dick"), nullptr);
  const PageResult bad = Admin().Get("/admin/user_gl.asp").Query("id", "1 or 1=1").Send();
  EXPECT_EQ(bad.body, "");
  EXPECT_EQ(bad.Cookie("dick"), nullptr);
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

}  // namespace
}  // namespace tarvenix
