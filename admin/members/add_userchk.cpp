// The page `admin/add_userchk`: creates a member from the posted account name
// and e-mail address. The first password is drawn at random, stored hashed
// and shown once to the administrator; the account mail names the account
// and the login address, never the password.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/md5.h"
#include "includes/member_password.h"
#include "includes/request_origin.h"
#include "includes/settings_loaders.h"
#include "pages/members/new_password.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

constexpr std::string_view kClosingStyle =
    "<style type=\"text/css\">\r\n<!--\r\nbody { background-color: #dadae9; }\r\n-->\r\n</style>\r\n";
constexpr std::string_view kSubject = "恭喜你注册成功，请查收登陆帐号！";
constexpr std::string_view kFromName = "澄岭信息网管理员";

class Class5 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::mail(*this);
    fragment::config(*this);
    fragment::admin::cookies(*this);
    if (IsCrossSiteAdminRequest(Request)) Refuse(fragment::admin::ForeignRequestLine());

    username = Request("username");
    email = Request("email");
    // The registration's rules: the deletion splits names at commas, so a
    // name may hold none.
    if (username.empty() || email.empty()) Refuse(ErrdickMessage(kIncomplete));
    if (HasMemberDataCharacter(username) || username.find(',') != std::string::npos) {
      Refuse(ErrdickMessage(kIllegalCharacter));
    }
    if (!fragment::IsValidEmail(*this, email)) Refuse(ErrdickMessage(kBadEmail));

    const std::string first_password = NewMemberPassword();
    {
      // The lookup and the insert hold the write turn together, so of two
      // additions of one name the second sees the first one's row.
      Connection::Transaction addition(conn);
      sql = "SELECT username, email FROM [user] WHERE username = ? OR email = ?";
      Rs = Recordset();
      Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username, email});
      if (!Rs.Eof()) {
        // Text compares without regard to letter case, here as in the lookup.
        if (LCase(Rs("username").Text()) == LCase(username)) Refuse("<li>用户名已经存在！");
        Refuse("<li>邮件地址已经存在！");
      }
      Rs.Close();
      Rs = Recordset();
      conn.Execute("INSERT INTO [user] (username, password, email) VALUES (?, ?, ?)",
                   {username, HashMemberPassword(first_password), email});
      addition.Commit();
    }

    // The answer shows the first password once; nothing may keep it.
    Response.CacheControl("no-store");
    Response.Write("<li>添加用户成功！<li>初始密码：" + HtmlEncode(first_password) +
                   "（只显示这一次，请转告用户，登陆后修改）");
    if (!mail()) Response.Write("<li>帐号通知邮件没有发出，请另行通知用户。");
    Response.Write(kClosingStyle);
  }

  void closedb() { fragment::admin::closedb(*this); }
  std::string MD5(const Variant& sMessage) { return fragment::MD5(*this, sMessage); }

  // The account mail; true when the server took it.
  bool mail() {
    const std::string web = HtmlEncode(settings.web);
    return admin_members::SendMemberMail(
        *this,
        {email, std::string(kFromName), std::string(kSubject),
         "你的登陆帐号：" + HtmlEncode(username) + " <br><br>登陆地址为：<a target=_blank href=\"" + web + "\">" + web +
             "</a><br><br>你的初始密码由管理员另行告诉你。登陆成功后请先修改你的资料和密码，否则不能正常发布信息！",
         true});
  }

 private:
  [[noreturn]] void Refuse(std::string_view line) {
    Response.Write(line);
    Response.End();
  }

  std::string email;
};

}  // namespace

TARVENIX_PAGE("admin/add_userchk", Class5);

}  // namespace tarvenix
