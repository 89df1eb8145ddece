// The page `addxinxichk`: stores a member's new notice from the posting form
// (addxinxi). Inside the member frame it refuses a second notice of the
// visitor within 10 seconds, tests the fields in a fixed order, spends the
// props chosen and inserts the notice; a refused post stores and spends
// nothing and ends after its message.

#include <string>
#include <string_view>

#include "frame/fragments.h"
#include "includes/client_address.h"
#include "includes/errdick.h"
#include "includes/form_checks.h"
#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "pages/posting/notice_posting.h"
#include "platform/db/connection.h"
#include "pages/posting/notice_title.h"
#include "pages/posting/recent_posts.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

// The session value holding the time of the visitor's last stored notice.
constexpr std::string_view kLastPostKey = "addxinxi";
constexpr int64_t kRepeatPostSeconds = 10;

// No message has this number: the frame shows an empty message slot.
constexpr int64_t kWrongDisplayCode = 33;

// When the database could not store the notice.
constexpr std::string_view kNotStoredMessage = "<li>系统忙，信息没有发布，请稍后再试！";

// The success line. A notice posted without the approval prop waits for
// the administrator, and the notice page refuses it until then: the line
// says so and leads to the member's own list, where the owner sees it.
constexpr std::string_view kPostedText = "<p align=\"center\">恭喜你，信息发布成功！...</p>\r\n";
constexpr std::string_view kPostedAndWaitingText =
    "<p align=\"center\">恭喜你，信息发布成功！请等待管理员审核。<a href=\"user_xxgl.asp\">到信息管理中查看</a></p>\r\n";

// The limit that the message "不能多于40个字符" names and the notice editors
// keep, so a title that can be edited in can also be posted.
constexpr int64_t kTitleLimit = 40;
constexpr int64_t kRegionIdLimit = 10;
constexpr int64_t kColourLength = 6;

class Class107 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    // A form or link of another site acting in the member's name.
    if (IsCrossSiteRequest(Request)) Response.Redirect("login.asp");
    WriteHead();
    fragment::userleft(*this);
    WriteContentCellStart();

    RefuseRepeatPost();
    ReadFields();
    TestFields();
    StoreNotice();

    if (c == "1") uptu();
    Response.Write(approved ? kPostedText : kPostedAndWaitingText);
    Response.Write("              <title>信息发布</title>\r\n");
    WriteClosing();
  }

 private:
  void WriteHead() {
    Response.Write(
        "\r\n"
        "<html>\r\n"
        "<head>\r\n"
        "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 6.0\">\r\n"
        "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>信息发布</title>\r\n"
        "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "</head>\r\n"
        "<body topmargin=\"0\" leftmargin=\"0\">\r\n"
        "<div align=\"center\">\r\n"
        "<center>\r\n"
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" width=\"760\" "
        "height=\"371\" bgcolor=\"#FFFFFF\">\r\n"
        "  <tr>\r\n"
        "    <td width=\"214\" height=\"356\" valign=\"top\" background=\"img/gggbg.jpg\" bgcolor=\"#FFFFFF\">\r\n"
        "    <div align=\"center\">\r\n"
        "    <div align=\"center\">\r\n");
  }

  void WriteContentCellStart() {
    Response.Write(
        "    </div>\r\n"
        "    </div>\r\n"
        "    </td>\r\n"
        "    <td width=\"554\" height=\"299\" valign=\"top\" align=\"center\">\r\n"
        "    <table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
        "width=\"100%\" height=\"329\">\r\n"
        "      <tr>\r\n"
        "        <td width=\"100%\" valign=\"top\" height=\"329\">　");
  }

  void WriteClosing() {
    Response.Write(
        "        </td>\r\n"
        "      </tr>\r\n"
        "    </table>\r\n"
        "    </td>\r\n"
        "    <td width=\"4\" bgcolor=\"#e6e6e6\">&nbsp;</td>\r\n"
        "  </tr>\r\n"
        "  <tr>\r\n"
        "    <td height=\"26\" colspan=\"4\">\r\n");
    fragment::end(*this);
    Response.Write(
        "    </td>\r\n"
        "  </tr>\r\n"
        "</table>\r\n"
        "</center>\r\n"
        "</div>\r\n"
        "</body>\r\n"
        "</html>\r\n");
  }

  void RefuseRepeatPost() {
    // By the session and by the member: dropping the cookie does not help.
    for (const Variant& last : {Session.Get(kLastPostKey), LastPostOf(Request.Cookies(kMemberCookie, "username"))}) {
      if (last.IsBlank()) continue;
      if (DateDiff("s", last.Date(), Now()) < kRepeatPostSeconds) {
        Response.Write("<li>系统保护：你提交数据太快，系统中止运行，请等待10秒钟！");
        Response.End();
      }
    }
  }

  void ReadFields() {
    username = Request.Cookies(kMemberCookie, "username");
    Class1 = Trim(Request("class1"));
    Class2 = Trim(Request("class2"));
    biaoti = Trim(Request("biaoti"));
    jiage = Trim(Request("jiage"));
    sheng = Trim(Request("sheng"));
    shi = Trim(Request("shi"));
    dizhi = Trim(Request("dizhi"));
    qq = Trim(Request("qq"));
    memo = Trim(Request("memo"));
    a = Trim(Request("a"));
    b = Trim(Request("b"));
    c = Trim(Request("c"));
    d = Trim(Request("d"));
    sdays = Trim(Request("days"));
  }

  // The first failing test writes its message and ends the answer.
  void TestFields() {
    if (Class1.empty() || Class1 == "0") Refuse(kNoTopCategory);
    if (Class2.empty() || Class2 == "0") Refuse(kNoSubcategory);
    if (biaoti.empty()) Refuse(kNoTitle);
    chkdick(biaoti);
    if (Len(biaoti) > kTitleLimit) Refuse(kTitleTooLong);
    if (jiage.empty() || !IsNumeric(jiage)) Refuse(kBadPrice);
    if (!IsRegionId(sheng)) Refuse(kBadRegion);
    if (!IsRegionId(shi)) Refuse(kBadRegion);
    if (memo.empty()) Refuse(kNoDescription);
    if (Trim(Request("name")).empty()) Refuse(kNoContact);
    const std::string email = Trim(Request("email"));
    if (email.empty()) Refuse(kNoEmail);
    if (!IsValidEmail(email)) Refuse(kCheckEmail);
    if (Trim(Request("dianhua")).empty()) Refuse(kNoTelephone);
    if (Trim(Request("yzm")) != Trim(Request("yzm1"))) Refuse(kWrongDisplayCode);
  }

  static bool IsRegionId(const std::string& id) { return !id.empty() && id != "0" && Len(id) <= kRegionIdLimit; }

  void Refuse(int64_t message) {
    errdick(message);
    Response.End();
  }

  void StoreNotice() {
    NewNotice notice;
    notice.username = username;
    notice.class1 = Class1;
    notice.class2 = Class2;
    notice.biaoti = biaoti;
    notice.leixing = Request("leixing");
    notice.sheng = sheng;
    notice.shi = shi;
    notice.dizhi = dizhi;
    notice.qq = qq;
    notice.memo = memo;
    notice.name = Trim(Request("name"));
    notice.email = Trim(Request("email"));
    notice.dianhua = Trim(Request("dianhua"));
    if (Len(a) == kColourLength) notice.colour = a;
    notice.picture = c == "1";
    notice.approval = d == "1";
    // Values that cannot be numbers or dates fail here, before anything is
    // spent: the price, the pin days and the expiry.
    notice.jiage = CDbl(jiage);
    notice.pin_days = b.empty() || b == "0" ? 0 : Int(CDbl(b));
    notice.fbsj = Now();
    notice.dqsj = DateAdd("d", CLng(sdays), notice.fbsj);
    userip = ClientAddress(Request);
    notice.ip = userip;

    PostingResult result;
    // Refused by the disk, nothing was stored or spent.
    WriteOrSayNotStored(
        *this, [&] { result = PostNotice(conn, notice); }, [&] { fragment::errdickText(*this, kNotStoredMessage); });
    if (result.refusal != 0) Refuse(result.refusal);

    Session.Set(kLastPostKey, notice.fbsj);
    RecordPost(username, notice.fbsj);
    id = result.id;
    approved = notice.approval;
    if (Rs.IsOpen()) Rs.Close();
    closedb();
  }

  // The picture upload offer for the notice just stored.
  void uptu() {
    Procedure("uptu", [&] {
      Response.Write(
          "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
          "<link href=\"1.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
          "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
          "width=\"86%\">\r\n"
          "  <tr>\r\n"
          "    <td width=\"100%\">\r\n"
          "    <p align=\"center\">你使用了<b><font color=\"#DB0000\">贴图道具</font></b>，请在这里上传图片\r\n"
          "    （gif,jpg）</p>\r\n"
          "    <form method=\"POST\" action=\"upfile.asp\" enctype=\"multipart/form-data\" name=\"form1\">\r\n"
          "      <input type=\"hidden\" name=\"id\" value=\"" +
          std::to_string(id) +
          "\">\r\n"
          "      <p align=\"center\"><input type=\"file\" name=\"file1\" size=\"26\" value=\"\">&nbsp;"
          "<input type=\"submit\" value=\"提交\" name=\"B1\"></p>\r\n"
          "    </form>\r\n"
          "    </td>\r\n"
          "  </tr>\r\n"
          "</table>\r\n");
    });
  }

  // The notice-title test: a smaller set than the member-data chkdick (the
  // space and the double quote pass), refused with its own message.
  void chkdick(const std::string& text) {
    Procedure("chkdick", [&] {
      if (!HasNoticeTitleCharacter(text)) return;
      errdick(kIllegalTitleCharacter);
      Response.End();
    });
  }

  void errdick(int64_t message) { fragment::errdick(*this, message); }
  bool IsValidEmail(const std::string& email) { return fragment::IsValidEmail(*this, email); }
  void closedb() { fragment::closedb(*this); }

  std::string Class1, Class2, biaoti, jiage, sheng, shi, memo, a, b, c, d;
  std::string userip;
  int64_t id = 0;
  bool approved = false;  // stored approved at once (the approval prop)
  std::string qq, dizhi, sdays;
};

}  // namespace

TARVENIX_PAGE("addxinxichk", Class107);

}  // namespace tarvenix
