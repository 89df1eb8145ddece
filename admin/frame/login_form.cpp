/*
 * Builds the administrators' login box as one string and writes it into a page whose head, end and
 * style1 class the caller provides. The form posts to loginchk.asp, which calls back here to show
 * the box again when the captcha is missing or wrong. With a captcha, one token goes both into the
 * picture's address and into a hidden field, so the code typed comes back together with the token
 * of the picture it was read from. The renewal script has to replace both for the same reason.
 */
#include "admin/login_form.h"

#include <string>

#include "includes/captcha_token.h"
#include "platform/host/response.h"
#include "platform/text/encode.h"

namespace tarvenix {
namespace {

// Ends inside the username row, after its label cell; WriteAdminLoginBox adds the input cell and
// closes the row. The id cookienote is what the cookie script looks up.
constexpr std::string_view kBoxHead =
    "<table width=\"300\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n"
    "  <tr>\r\n"
    "    <td height=\"28\" align=\"center\" bgcolor=\"#6D6FAA\"><span class=\"style1\">管理员登陆</span></td>\r\n"
    "  </tr>\r\n"
    "  <tr>\r\n"
    "    <td bgcolor=\"#FFFFFF\">\r\n"
    "      <form name=\"myform\" method=\"POST\" action=\"loginchk.asp\">\r\n"
    "      <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\">\r\n"
    // Shown by the script below when the browser keeps no cookies: the
    // login state is one, so no login could hold.
    "        <tr id=\"cookienote\" style=\"display:none\">\r\n"
    "          <td colspan=\"2\" align=\"center\"><font color=\"#DB0000\">登陆需要保存Cookie，"
    "请允许浏览器保存Cookie后重新登陆！</font></td>\r\n"
    "        </tr>\r\n"
    "        <tr>\r\n"
    "          <td width=\"35%\" align=\"right\"><font color=\"#767676\" face=\"Arial\">Username</font></td>\r\n";

// No value is ever filled in here, so a box shown again keeps the typed name but asks for the
// password anew.
constexpr std::string_view kPasswordRow =
    "        <tr>\r\n"
    "          <td align=\"right\"><font color=\"#767676\" face=\"Arial\">Password</font></td>\r\n"
    "          <td><input type=\"password\" name=\"password\" size=\"25\"></td>\r\n"
    "        </tr>\r\n";

// Closes what kBoxHead opened, so every row has to be added before it.
constexpr std::string_view kBoxTail =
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
    "</table>\r\n";

// navigator.cookieEnabled alone misses some ways of refusing them: a test
// cookie is written and read back too.
constexpr std::string_view kCookieScript =
    "<script type=\"text/javascript\">\r\n"
    "(function () {\r\n"
    "  var kept = navigator.cookieEnabled;\r\n"
    "  if (kept) {\r\n"
    "    document.cookie = \"ershoutest=1; SameSite=Strict\";\r\n"
    "    kept = document.cookie.indexOf(\"ershoutest=1\") >= 0;\r\n"
    "    document.cookie = \"ershoutest=; max-age=0; SameSite=Strict\";\r\n"
    "  }\r\n"
    "  if (!kept) document.getElementById(\"cookienote\").style.display = \"\";\r\n"
    "})();\r\n"
    "</script>\r\n";

// A new token from the picture's page, without reloading the form: into
// the hidden field and the picture's address; the code typed for the old
// picture is cleared.
constexpr std::string_view kRenewScript =
    "<script type=\"text/javascript\">\r\n"
    "function renewCaptcha() {\r\n"
    "  var request = new XMLHttpRequest();\r\n"
    "  request.open(\"GET\", \"checkcode.asp?as=token\", true);\r\n"
    "  request.onload = function () {\r\n"
    "    if (request.status != 200) return;\r\n"
    "    var form = document.forms[\"myform\"];\r\n"
    "    form.elements[\"captcha\"].value = request.responseText;\r\n"
    "    document.getElementById(\"captchapicture\").src =\r\n"
    "        \"checkcode.asp?as=svg&captcha=\" + encodeURIComponent(request.responseText);\r\n"
    "    form.elements[\"checkcode\"].value = \"\";\r\n"
    "    form.elements[\"checkcode\"].focus();\r\n"
    "  };\r\n"
    "  request.send();\r\n"
    "  return false;\r\n"
    "}\r\n"
    "</script>\r\n";

// The token is encoded differently in its two places. In the hidden field it needs attribute
// encoding only; in the picture's address it is a query value first and an attribute second, so it
// is URL-encoded and then attribute-encoded. A token "a+b" would stand as "a%2Bb" in the address,
// where a bare plus could be read as a space. The link's address, login.asp, serves a browser
// without script; with script, the handler's false return keeps the browser on the form.
std::string CaptchaRow(const std::string& token) {
  const std::string attribute = AttributeEncode(token);
  return "        <tr>\r\n"
         "          <td align=\"right\"><font color=\"#767676\" face=\"Arial\">Code</font></td>\r\n"
         "          <td><input type=\"text\" name=\"checkcode\" size=\"6\" maxlength=\"4\" autocomplete=\"off\"> "
         "<img src=\"checkcode.asp?as=svg&amp;captcha=" +
         AttributeEncode(UrlEncode(token)) +
         "\" id=\"captchapicture\" align=\"absmiddle\" alt=\"验证码\" title=\"看不清，换一张\" "
         "style=\"cursor:pointer\" onclick=\"return renewCaptcha()\">"
         "<input type=\"hidden\" name=\"captcha\" value=\"" +
         attribute +
         "\"><br><a href=\"login.asp\" onclick=\"return renewCaptcha()\">看不清，换一张</a></td>\r\n"
         "        </tr>\r\n";
}

}  // namespace

// An empty name leaves the value attribute out. Any other is text a visitor typed, so it is
// encoded: a"b must not end the attribute at its quote.
void WriteAdminLoginBox(Response& response, std::string_view name, bool with_captcha) {
  std::string box(kBoxHead);
  box += "          <td><input type=\"text\" name=\"username\" size=\"25\"";
  if (!name.empty()) box += " value=\"" + AttributeEncode(name) + "\"";
  box += "></td>\r\n        </tr>\r\n";
  box += kPasswordRow;
  // Each box gets a token of its own, since a picture answers one attempt.
  if (with_captcha) box += CaptchaRow(IssueCaptchaToken());
  box += kBoxTail;
  // After the table on purpose: the script runs as soon as it is parsed and needs the cookienote
  // row to exist by then.
  box += kCookieScript;
  // Under the same condition as the captcha row, whose picture and link call renewCaptcha.
  if (with_captcha) box += kRenewScript;
  response.Write(box);
}

}  // namespace tarvenix
