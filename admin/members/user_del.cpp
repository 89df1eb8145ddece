// The page `admin/user_del`: deletes the members named in `selectedid`, each
// with his notices, the favourites and replies of those notices, his own
// favourites and replies and his guestbook entries, then sends the browser
// back to the member list.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kDeleted =
    "<script language=JavaScript>\ralert('删除用户成功！');window.location='userlist.asp';</script>";
constexpr std::string_view kNothingChosen =
    "<script language=JavaScript>\ralert('没有选择记录！');window.location='userlist.asp';</script>";

class Class65 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write("\r\n");
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<script language=JavaScript>\ralert('" + std::string(kForeignAdminRequestRefused) +
                     "');window.location='userlist.asp';</script>");
      Response.End();
    }

    // One alert for each member deleted; none at all (nothing ticked, or
    // members gone already) is told as nothing chosen.
    bool any_deleted = false;
    for (const std::string& name : admin_members::SplitList(Trim(Request("selectedid")))) {
      // An empty name would stand for every visitor's guestbook entry.
      if (name.empty()) continue;
      del_username = name;
      if (!DeleteMember()) continue;
      any_deleted = true;
      Response.Write(kDeleted);
    }
    if (!any_deleted) Response.Write(kNothingChosen);
    closedb();
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  // All of one member's rows go together, or none of them. The result tells
  // whether there was a member of that name.
  bool DeleteMember() {
    Connection::Transaction deletion(conn);
    const Params name{del_username};
    // Notice ids are kept as decimal text beside the favourites and replies.
    conn.Execute("DELETE FROM shoucang WHERE scid IN (SELECT CAST(id AS TEXT) FROM xinxi WHERE username = ?)", name);
    conn.Execute("DELETE FROM hf WHERE xxid IN (SELECT CAST(id AS TEXT) FROM xinxi WHERE username = ?)", name);
    conn.Execute("DELETE FROM xinxi WHERE username = ?", name);
    conn.Execute("DELETE FROM shoucang WHERE username = ?", name);
    conn.Execute("DELETE FROM hf WHERE username = ?", name);
    conn.Execute("DELETE FROM gbook WHERE username = ?", name);
    const bool member = conn.Execute("DELETE FROM [user] WHERE username = ?", name) > 0;
    deletion.Commit();
    return member;
  }

  std::string del_username;
};

}  // namespace

TARVENIX_PAGE("admin/user_del", Class65);

}  // namespace tarvenix
