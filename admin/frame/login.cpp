// The page `admin/login`: the administrators' login form. Once a login of
// this browser has met a name that asks for the captcha, the form also
// shows the captcha image and its field.
#include "includes/captcha_cookie.h"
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
    "<p>&nbsp;</p>\r\n"
    "<table width=\"300\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n"
    "  <tr>\r\n"
    "    <td height=\"28\" align=\"center\" bgcolor=\"#6D6FAA\"><span class=\"style1\">管理员登陆</span></td>\r\n"
    "  </tr>\r\n"
    "  <tr>\r\n"
    "    <td bgcolor=\"#FFFFFF\">\r\n"
    "      <form name=\"myform\" method=\"POST\" action=\"loginchk.asp\">\r\n"
    "      <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\">\r\n"
    "        <tr>\r\n"
    "          <td width=\"35%\" align=\"right\"><font color=\"#767676\" face=\"Arial\">Username</font></td>\r\n"
    "          <td><input type=\"text\" name=\"username\" size=\"25\"></td>\r\n"
    "        </tr>\r\n"
    "        <tr>\r\n"
    "          <td align=\"right\"><font color=\"#767676\" face=\"Arial\">Password</font></td>\r\n"
    "          <td><input type=\"password\" name=\"password\" size=\"25\"></td>\r\n"
    "        </tr>\r\n";

constexpr std::string_view kCaptchaRow =
    "        <tr>\r\n"
    "          <td align=\"right\"><font color=\"#767676\" face=\"Arial\">Code</font></td>\r\n"
    "          <td><input type=\"text\" name=\"checkcode\" size=\"6\" maxlength=\"4\" autocomplete=\"off\"> "
    "<img src=\"checkcode.asp?as=svg\" align=\"absmiddle\"></td>\r\n"
    "        </tr>\r\n";

constexpr std::string_view kPageTail =
    "      </table>\r\n"
    "      <br>\r\n"
    "      <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\">\r\n"
    "        <tr>\r\n"
    "          <td width=\"50%\" align=\"center\"><input type=\"submit\" name=\"Submit\" value=\"确认登陆\"></td>\r\n"
    "          <td width=\"50%\" align=\"center\"><input type=\"reset\" name=\"Submit\" value=\"取消登陆\"></td>\r\n"
    "        </tr>\r\n"
    "      </table>\r\n"
    "      </form>\r\n"
    "    </td>\r\n"
    "  </tr>\r\n"
    "</table>\r\n"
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
    if (CaptchaAsked(Request)) Response.Write(kCaptchaRow);
    Response.Write(kPageTail);
    Response.End();
  }
};

}  // namespace

TARVENIX_PAGE("admin/login", Class57);

}  // namespace tarvenix
