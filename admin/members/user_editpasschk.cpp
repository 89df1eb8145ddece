// The page `admin/user_editpasschk`: gives a member the new password typed
// into the popup, stored hashed, and tells the member by mail that it was
// changed. The mail never carries the password.
#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/md5.h"
#include "includes/member_password.h"
#include "includes/request_origin.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kSavedAndMailed = "<li>修改密码成功，并且给用户发了一封邮件，以便及时通知用户！";
constexpr std::string_view kSavedNotMailed = "<li>修改密码成功！<li>通知邮件没有发出，请另行告诉用户。";
constexpr std::string_view kBadLength = "<li>密码必须在3-15位之间！";
constexpr std::string_view kSubject = "密码修改成功！-『沣岚二手网』";

class Class75 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    fragment::config(*this);
    fragment::mail(*this);
    Response.Write(admin_members::kStyleLink);

    id = Trim(Request("id"));
    const std::optional<int64_t> key = admin_members::DecimalValue(id);
    if (!key) {
      Response.Write(admin_members::kBadParameter);
      Response.End();
    }
    if (IsCrossSiteAdminRequest(Request)) Refuse(fragment::admin::ForeignRequestLine());
    // The posted form only: a password in an address ends up in logs.
    password = Trim(Request.Form("password"));
    if (Len(password) < 3 || Len(password) > 15) Refuse(kBadLength);

    sql = "SELECT username, email FROM [user] WHERE id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {*key});
    if (Rs.Eof()) Refuse(admin_members::kBadParameter);
    username = Trim(Rs("username").Text());
    email = Trim(Rs("email").Text());
    Rs.Close();
    Rs = Recordset();
    if (conn.Execute("UPDATE [user] SET password = ? WHERE id = ?", {HashMemberPassword(password), *key}) == 0) {
      Refuse(admin_members::kBadParameter);
    }
    password.clear();
    closedb();

    Response.Write(mail() ? kSavedAndMailed : kSavedNotMailed);
    cl();
  }

  void closedb() { fragment::admin::closedb(*this); }
  void cl() { admin_members::cl(*this); }
  std::string MD5(const Variant& sMessage) { return fragment::MD5(*this, sMessage); }

  // Tells the member that the password changed; true when the server took
  // the mail.
  bool mail() {
    const std::string name = HtmlEncode(username);
    const std::string web = HtmlEncode(settings.web);
    return admin_members::SendMemberMail(
        *this, {email, settings.title, std::string(kSubject),
                "欢迎您," + name + "!<br>管理员已为你成功修改了密码！现在资料为：登陆帐号：[" + name +
                    "] 你的新密码已经生效，请用新密码登陆。<br> 如果您要发布您的相关信息可以到 <a href=\"" + web +
                    "\">" + web + "</a> 进行发布！我们的失误，给您带来的不便，请见谅！<br>谢谢您使用我们<a href=\"" +
                    web + "\">" + HtmlEncode(settings.title) + "</a>为您提供的真诚服务！",
                true});
  }

 private:
  [[noreturn]] void Refuse(std::string_view message) {
    Response.Write(message);
    cl();
    Response.End();
  }

  std::string id, password, email;
};

}  // namespace

TARVENIX_PAGE("admin/user_editpasschk", Class75);

}  // namespace tarvenix
