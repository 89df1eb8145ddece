// The page `regchk_2`: the second registration step. Checks the account and
// personal data, creates the member's row with the start values of the site
// settings, offers a ready-filled login form and sends the welcome mail.
#include <string>

#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/fragments.h"
#include "includes/mail_limits.h"
#include "includes/member_password.h"
#include "includes/registration_limits.h"
#include "includes/request_origin.h"
#include "platform/mail/mail_message.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

// Written before the first check, so a refusal message also appears below this head. It stops
// after the head element; the body tag comes from WriteSuccessPage.
constexpr std::string_view kHead =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<title>会员注册-完成</title>\r\n"
    "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body {\r\n"
    "\tmargin-left: 0px;\r\n"
    "\tmargin-top: 0px;\r\n"
    "\tmargin-bottom: 0px;\r\n"
    "}\r\n"
    "-->\r\n"
    "</style></head>\r\n";

// These two lines have no errdick id. They are shown through fragment::errdickText, which takes
// the text itself.
constexpr std::string_view kNotRegistered = "<li>系统忙，注册没有完成，请稍后再试！";
constexpr std::string_view kTooManyRegistrations = "<li>同一地址注册太多，请一小时后再试！";

constexpr std::string_view kWelcomeSubject = "恭喜你注册成功，请查收登陆帐号！";

// Accepts ASCII digits only and refuses empty text, so a caller needs no empty test of its own.
// "100000" passes, while "10000a" fails at its last character.
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The request fields are kept as members: AspClassInit fills them once, and CreateAccount,
// WriteSuccessPage and mail read them later. Those three expect the checks to have passed already.
class Class153 : public Page {
 public:
  using Page::Page;

  // The steps run from cheap to costly: field checks, the turn for this address, the password
  // hash, the database write, then the page and the mail. A refusal at any step ends the response,
  // so nothing after it runs.
  void AspClassInit() override {
    fragment::conn(*this);
    // This is not the method mail() of this class, which sends the welcome mail at the end.
    fragment::mail(*this);
    fragment::config(*this);
    Response.Write(kHead);
    // No account made from another site's page.
    if (IsCrossSiteRequest(Request)) Refuse(kIllegalSubmission);

    username = Trim(Request("username"));
    // Unlike the name, the password is taken as posted, so blanks at its ends are hashed with it.
    password = Request("password");
    Name = Trim(Request("name"));
    idcard = Trim(Request("idcard"));
    Sex = Trim(Request("Sex"));
    dianhua = Trim(Request("dianhua"));
    youbian = Trim(Request("youbian"));
    email = Request("email");
    qq = Trim(Request("qq"));
    dizhi = Trim(Request("dizhi"));

    // A post that skipped step 1 must not make an account without a name or
    // a password.
    if (dizhi.empty() || Name.empty() || idcard.empty() || dianhua.empty() || youbian.empty() ||
        username.empty() || password.empty()) {
      // Three fields are left out of the test above. An empty Sex is stored as null, an empty qq
      // is stored as it is, and the email is judged by IsValidEmail below.
      Refuse(kIncomplete);
    }
    chkdick(username);
    chkdick(Name);
    if (!nothaveChinese(username)) Refuse(kChineseUserName);
    if (!IsValidEmail(email)) Refuse(kBadEmail);
    // Both halves are needed: "10001" fails by its length, "10000a" by IsDigits.
    if (Len(youbian) != 6 || !IsDigits(youbian)) Refuse(kBadPostcode);
    if (Len(idcard) < 15 || !IsDigits(idcard) || Len(idcard) > 18) Refuse(kBadIdCard);

    // Each registration costs a password hash: an address gets a few an
    // hour, and one finding the password threads busy is told so.
    if (!TakeRegistrationTurn(*this)) RefuseWith(kTooManyRegistrations);
    // Declared outside the try block so that the write below can use it. The hash is made before
    // CreateAccount opens its transaction, so the write lock is not held during the slow work. The
    // handler ends in RefuseWith, which does not return, so code after the block has a finished
    // hash.
    std::string stored_password;
    try {
      stored_password = HashMemberPassword(password);
    } catch (const PasswordThreadsBusy& busy) {
      // The reason goes to the log; the visitor sees only the fixed line.
      LogBodyFailure(busy.what());
      RefuseWith(kNotRegistered);
    }
    // The first callable does the write, the second writes the line for an account that was not
    // stored. A taken name leaves through Refuse inside the first one, so it never reaches the
    // success page.
    WriteOrSayNotStored(
        *this, [&] { CreateAccount(stored_password); }, [&] { fragment::errdickText(*this, kNotRegistered); });
    // The page is written before the mail is tried, so the member sees the result whatever becomes
    // of the mail.
    WriteSuccessPage();
    mail();
  }

  void closedb() { fragment::closedb(*this); }
  void errdick(int64_t id) { fragment::errdick(*this, id); }
  void chkdick(std::string_view text) { fragment::chkdick(*this, text); }
  bool IsValidEmail(std::string_view text) { return fragment::IsValidEmail(*this, text); }
  bool nothaveChinese(std::string_view text) { return fragment::nothaveChinese(*this, text); }

  // The welcome mail. It never carries the password; a mail that cannot be
  // sent, or one past the mail bounds, changes nothing of the registration.
  void mail() {
    Procedure("mail", [&] {
      // The return leaves only the lambda. Past the bound the mail is dropped without a word to
      // the member, whose account is already stored.
      if (!TakeWelcomeMailTurn(*this, email)) return;
      MailMessage message;
      message.Charset = "gb2312";
      message.Silent = true;
      message.ContentType = "text/html";
      message.Priority = 3;
      message.MailServerUserName = mailSettings.mailname;
      message.MailServerPassWord = mailSettings.mailpass;
      message.From = mailSettings.mailform;
      // The title goes in raw here because a sender name is not HTML. In the body the same title
      // is escaped.
      message.FromName = settings.title;
      message.Subject = std::string(kWelcomeSubject);
      message.AddRecipient(email);
      // Escaped once and used three times in the body, twice inside an href attribute and once as
      // visible text; the escaped form fits both places.
      const std::string web = HtmlEncode(settings.web);
      message.Body = "恭喜你成为<a href=\"" + web + "\">" + HtmlEncode(settings.title) +
                     "</a>的尊敬会员！<br><br>你的登陆帐号：" + HtmlEncode(username) +
                     "<br><br>你现在就可以登录这个地址发布你的信息了：<a href=\"" + web + "\">" + web + "</a>";
      message.Send(mailSettings.mailsmtp);
    });
  }

 private:
  // For messages that have an errdick id. RefuseWith does the same for a text of this page.
  // Neither returns, and the checks in AspClassInit depend on that.
  [[noreturn]] void Refuse(int64_t id) {
    errdick(id);
    Response.End();
  }
  [[noreturn]] void RefuseWith(std::string_view message) {
    fragment::errdickText(*this, message);
    Response.End();
  }

  // The lookup and the insert hold the write lock together, so of two
  // registrations of one name the second finds the first one's row.
  void CreateAccount(const std::string& stored_password) {
    // The transaction must be opened before the SELECT. With the lookup outside it, two requests
    // could both find the name free and both go on to insert it.
    Connection::Transaction registration(conn);
    sql = "SELECT username, email FROM [user] WHERE username = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    // The recordset stands on the found row at this point, and RefuseTakenName reads its columns,
    // so it must not be closed first.
    if (!Rs.Eof()) RefuseTakenName();
    Rs.Close();
    // Seventeen columns, seventeen placeholders and seventeen values, matched by position only: a
    // new column needs an entry at the same place in all three. The columns a to d start with
    // settings z_a to z_d and are the prop stocks that the page `addxinxi` reads; jf starts with
    // jf_1 and hb with z_hb.
    conn.Execute(
        "INSERT INTO [user] (username, password, name, email, idcard, Sex, dianhua, youbian, dizhi, qq, "
        "zcdata, a, b, c, d, jf, hb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {username, stored_password, Name, email, idcard, Sex.empty() ? Variant::Null() : Variant(Sex), dianhua,
         youbian, dizhi, qq, Now(), settings.z_a, settings.z_b, settings.z_c, settings.z_d, settings.jf_1,
         settings.z_hb});
    // Reached only when the name was free and the insert went through. A refusal leaves the scope
    // before this line.
    registration.Commit();
  }

  // Picks the message for a row found by name, so Rs must stand on that row. The same email is
  // reported first, then the same name. The last line is for a row the database matched though the
  // texts differ here: under a comparison that ignores case, a stored "Anna" is found for "anna",
  // yet == says they differ.
  [[noreturn]] void RefuseTakenName() {
    if (Trim(Rs("email").Text()) == email) Refuse(kEmailTaken);
    if (username == Trim(Rs("username").Text())) Refuse(kNameTaken);
    Refuse(kUnknownLoginError);
  }

  // Name and username come from the request, so both are escaped, one as text and the other inside
  // a value attribute. The password field is left empty for the member to type. The field names
  // username and password are what the form posts to the login check.
  void WriteSuccessPage() {
    Response.Write(
        "<body>\r\n"
        "<table width=\"500\" height=\"100%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
        "bgcolor=\"#EEEEEE\">\r\n"
        "  <tr>\r\n"
        "    <td><table width=\"489\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "      <tr><td width=\"16\">&nbsp;</td><td width=\"456\">&nbsp;</td><td width=\"17\">&nbsp;</td></tr>\r\n"
        "      <tr>\r\n"
        "        <td>&nbsp;</td>\r\n"
        "        <td bgcolor=\"#FFFFFF\"><table width=\"454\" border=\"1\" align=\"center\" cellpadding=\"3\" "
        "cellspacing=\"3\" bordercolor=\"#CCCCCC\">\r\n"
        "          <tr>\r\n"
        "            <td bgcolor=\"#F5F5F5\"><div align=\"center\">恭喜" +
        HtmlEncode(Name) +
        "！<b><font color=\"#DB0000\">注册成功了！</font></b></div></td>\r\n"
        "          </tr>\r\n"
        "          <tr>\r\n"
        "            <td bgcolor=\"#F5F5F5\"><form name=\"thisForm\" id=\"f1\" method=\"post\" "
        "action=\"loginchk.asp\">\r\n"
        "              <table border=\"0\" align=\"center\" cellpadding=\"2\" cellspacing=\"0\">\r\n"
        "                <tr><td>登陆帐号:</td><td><input name=\"username\" type=\"text\" id=\"username\" "
        "maxlength=\"20\" size=\"10\" value=\"" +
        HtmlEncode(username) +
        "\"></td></tr>\r\n"
        "                <tr><td>登陆密码:</td><td><input name=\"password\" type=\"password\" id=\"password\" "
        "maxlength=\"40\" size=\"10\"></td></tr>\r\n"
        "                <tr><td>&nbsp;</td><td><input type=\"submit\" name=\"I3\" value=\"点击登陆\"></td></tr>\r\n"
        "              </table>\r\n"
        "            </form></td>\r\n"
        "          </tr>\r\n"
        "        </table></td>\r\n"
        "        <td>&nbsp;</td>\r\n"
        "      </tr>\r\n"
        "      <tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>\r\n"
        "    </table></td>\r\n"
        "  </tr>\r\n"
        "</table>\r\n");
  }

  // `username` is the page variable of the base.
  std::string password, Name, idcard, Sex, dianhua, youbian, dizhi, email, qq;
};

}  // namespace

TARVENIX_PAGE("regchk_2", Class153);

}  // namespace tarvenix
