// Every administrators' notice page sends a visitor without the
// administrator state to the login, and changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "admin/notices/notices_fixture.h"

namespace tarvenix {
namespace {

// Sends one and the same request to each listed page as a logged-in member who is no
// administrator, and expects a redirect to the login with the data untouched. The notice, its
// reply and its favourite are there so that a page acting too early would leave a trace. A new
// administrators' notice page is covered once its path is added to the list at the end.
class AdminNoticePagesWithoutLogin : public testing::AdminNoticesTest,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(AdminNoticePagesWithoutLogin, RedirectToTheLoginAndChangeNothing) {
  // The counter of 1 agrees with the single reply added next, so the row starts out consistent.
  const std::string id = NewNotice({{"hfcs", 1}});
  AddReply(id);
  AddFavourite(id);
  const std::string before = Row(id);
  // The member must exist in the table, so that the redirect cannot be put down to an unknown
  // user.
  InsertMember("li", "secret2");
  // A member login alone is no administrator's.
  const auto r = Post(GetParam())
                     .MemberLogin("li", "1")
                     .Query("id", id)
                     .Query("selectedid", id)
                     .Query("ok", "1")
                     .Query("dick", "chk")
                     .Form("tj", "ttui")
                     .Form("neirong", "还在吗？")
                     .Form("biaoti", "新")
                     .Form("class1", "1")
                     .Form("class2", "1")
                     .Send();
  // The request carries the ids, flags and fields of many pages at once; a page without the login
  // check would find something to work on.
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_EQ(Row(id), before);
  // `Row` covers the notice alone, so replies and favourites are counted separately.
  EXPECT_EQ(Replies(id), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang"), 1);
}

INSTANTIATE_TEST_SUITE_P(Pages, AdminNoticePagesWithoutLogin,
                         ::testing::Values("/admin/xinxi.asp", "/admin/xinxi_yz.asp", "/admin/xinxi_del.asp",
                                           "/admin/xinxi_edit.asp", "/admin/xinxi_editchk.asp",
                                           "/admin/editxinxi.asp", "/admin/xinxi_hfdel.asp", "/admin/delhf.asp",
                                           "/admin/delxinxi.asp", "/admin/xinxi_hf.asp", "/admin/xinxi_tj.asp",
                                           "/admin/xinxi_tjchk.asp", "/admin/xinximail.asp",
                                           "/admin/xinximailchk.asp", "/admin/xinxi_mail.asp",
                                           "/admin/xinxi_mailchk.asp"));

}  // namespace
}  // namespace tarvenix
