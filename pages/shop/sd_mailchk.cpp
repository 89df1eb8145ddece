// The page `sd_mailchk`: sends the visitor's mail to the address stored for
// the shop owner `id`, through the site's mail account, and closes the
// popup. The visitor's text and reply address are escaped in the HTML body.
#include <string>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "includes/site_mail.h"
#include "pages/shop/popup_pages.h"
#include "platform/text/encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// A subject is one line: breaks and tabs become blanks.
std::string FlatSubject(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  }
  return text;
}

class Class162 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    fragment::mail(*this);
    Response.Write("<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n");
    if (IsCrossSiteRequest(Request)) {
      Response.Write("<br>");
      Response.Write(shop::kNotLoggedInText);
      cl();
      Response.End();
    }
    shop::PopupLoginCheck(*this);

    email = Trim(Request("maildizhi"));
    mailbiaoti = Trim(Request("mailbiaoti"));
    s1 = Trim(Request("s1"));
    if (email.empty() || mailbiaoti.empty() || s1.empty()) {
      Response.Write("<li>没有填写完整！");
      Response.End();
    }

    id = Trim(Request("id"));
    if (!shop::IsMemberNumber(id)) shop::RefuseParameter(*this);
    Rs = Recordset();
    sql = "select email from [user] where id = ?";
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {id});
    if (Rs.Eof()) shop::RefuseParameter(*this);
    emailto = Rs("email").Text();
    Rs.Close();
    Rs = Recordset();

    const bool sent = mail();
    Response.Write(sent ? "<li>发送邮件成功！" : "<li>发送邮件失败！");
    cl();
    closedb();
    Response.End();
  }

  void closedb() { fragment::closedb(*this); }
  void cl() { shop::cl(*this); }

  // Whether the mail server took the mail; a failure is logged.
  bool mail() {
    return Procedure("mail", [&] {
      if (emailto.empty()) {
        LogProcedureFailure("mail", "the shop owner has no stored e-mail address");
        return false;
      }
      MailMessage message = SiteMailMessage(*this);
      message.ContentType = "text/html";
      message.Subject = FlatSubject(mailbiaoti);
      message.AddRecipient(emailto);
      message.Body = VisitorMailBody(HtmlEncode(s1), HtmlEncode(email), settings.web);
      return SendSiteMail(*this, message);
    });
  }

  std::string id, email, mailbiaoti, s1, emailto;
};

}  // namespace

TARVENIX_PAGE("sd_mailchk", Class162);

}  // namespace tarvenix
