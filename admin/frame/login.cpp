// The page `admin/login`: the administrators' login form. Once a login of
// this browser has met a name that asks for the captcha, the form also
// shows the captcha picture, its field and its token (admin/login_form.h).
#include "admin/login_form.h"
#include "includes/captcha_token.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kPageHead =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>网站管理员登陆</title>\r\n"
    "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style1 {color: #FFFFFF; font-weight: bold;}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<p>&nbsp;</p>\r\n"
    "<p>&nbsp;</p>\r\n";

constexpr std::string_view kPageTail =
    "</body>\r\n"
    "</html>\r\n";

class Class57 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    Response.Buffer(true);
    Response.ExpiresAbsolute(DateAdd("d", -1, Now()));
    Response.Expires(0);
    Response.CacheControl("no-cache");
    Response.Write(kPageHead);
    WriteAdminLoginBox(Response, "", CaptchaAsked(Request));
    Response.Write(kPageTail);
    Response.End();
  }
};

}  // namespace

TARVENIX_PAGE("admin/login", Class57);

}  // namespace tarvenix
