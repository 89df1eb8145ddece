// The page `add`: visitors submit an outside site and propose a directory
// category. Both forms post here; what they store waits for approval. A
// repeat within the session (a reload), or one sent from another site's
// page, stores nothing and is answered with the page. A second submission
// (or proposal) from the address or session within DirectorySeconds stores
// nothing either, and the page comes with an alert naming the interval.
#include <string>
#include <string_view>

#include "includes/decimal_id.h"
#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "includes/write_limits.h"
#include "pages/directory/category_tree.h"
#include "pages/directory/directory_text.h"
#include "pages/directory/site_data.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kIncomplete = "表单填写不完整！";
constexpr std::string_view kBadAddress = "网站地址不正确！";
constexpr std::string_view kNotStored = "系统忙，没有提交，请稍后再试！";

// Longest texts stored, in characters; longer is refused like a value the
// database does not take.
constexpr int64_t kTitleWidth = 100;
constexpr int64_t kUrlWidth = 255;
constexpr int64_t kEmailWidth = 100;
constexpr int64_t kMemoWidth = 255;
constexpr int64_t kClassnameWidth = 50;

constexpr std::string_view kHead =
    "<html>\r\n<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n";

constexpr std::string_view kHeadRest =
    "<link href=\"css.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<title>澄岭信息网-添加网站</title>\r\n"
    "<meta name=\"keywords\" content=\"澄岭,网址导航,网址大全,实用网址,生活网站,二手,二手市场,免费空间,免费主页\">\r\n"
    "<meta name=\"description\" content=\"澄岭网址导航：澄岭本地生活网站、实用网址大全、二手市场、免费空间\">\r\n"
    "<base target=\"_blank\">\r\n"
    "<style type=\"text/css\">\r\n<!--\r\n.style1 {color: #DB0000}\r\n-->\r\n</style>\r\n"
    "</head>\r\n"
    "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n";

constexpr std::string_view kCheckForm =
    "<script language=\"JavaScript\" type=\"text/javascript\">\r\n"
    "function CheckForm()\r\n{\r\n"
    "  var f = document.form;\r\n"
    "  if (f.title.value == \"\") { alert(\"网站标题不能为空！\"); f.title.focus(); return false; }\r\n"
    "  if (f.leibie.value == \"0\") { alert(\"请选择网站类别！\"); f.leibie.focus(); return false; }\r\n"
    "  if (f.url.value == \"\") { alert(\"网站地址不能为空！\"); f.url.focus(); return false; }\r\n"
    "  if (f.memo.value == \"\") { alert(\"网站介绍不能为空！\"); f.memo.focus(); return false; }\r\n"
    "  if (f.memo.value.length > 50) { alert(\"网站介绍请控制在50个字符以内！\"); f.memo.focus(); return false; }\r\n"
    "  if (f.Email.value == \"\") { alert(\"Email不能为空！\"); f.Email.focus(); return false; }\r\n"
    "  var mail = f.Email.value;\r\n"
    "  if (mail.charAt(0) == \"@\") { alert(\"请填入有效的Email地址!\"); return false; }\r\n"
    "  var j = mail.lastIndexOf(\"@\"); if (j < 0) j = 0;\r\n"
    "  var k = mail.lastIndexOf(\".\"); if (k < 0) k = 0;\r\n"
    "  if (k < j || k == 0 || j == 0 || k == j + 1) { alert(\"请填入有效的Email地址!\"); return false; }\r\n"
    "  return true;\r\n"
    "}\r\n"
    "function SendForm()\r\n{\r\n  if (CheckForm()) document.form.submit();\r\n}\r\n"
    "</script>\r\n";

constexpr std::string_view kSpacer =
    "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td height=\"10\"></td></tr></table>\r\n";

std::string Heading(std::string_view text, int columns) {
  return "<tr><td colspan=\"" + std::to_string(columns) +
         "\" height=\"20\" background=\"images/url/greenback.gif\"><font color=\"#292929\"><b>&nbsp;" +
         std::string(text) + "</b></font></td></tr>\r\n";
}

std::string SubHeading(std::string_view text, int columns) {
  return "<tr><td colspan=\"" + std::to_string(columns) +
         "\" height=\"22\" background=\"images/url/whiteback.gif\"><font color=\"#985a00\"><b>&nbsp;" +
         std::string(text) + "</b></font></td></tr>\r\n";
}

std::string FormRow(std::string_view label, const std::string& field) {
  return "<tr><td width=\"15%\" bgcolor=\"#EEEEEE\" align=\"center\"><b>" + std::string(label) +
         "</b></td><td width=\"85%\" bgcolor=\"#F4F4F4\">" + field + "</td></tr>\r\n";
}

constexpr std::string_view kBoxOpen =
    "<table width=\"100%\" border=\"0\" cellspacing=\"1\" cellpadding=\"3\" bgcolor=\"#FFFFFF\">\r\n";

constexpr std::string_view kTerms =
    "一、不收录有反动、色情、赌博等不良内容或提供不良内容链接的网站，以及网站名称或内容违反国家有关政策法规的网站；\r\n"
    "二、不收录含有色情、反动等不良广告（包括弹出窗口）或链接的免费主页空间上的网站，这类网站迁往其他空间后可重新申请；\r\n"
    "三、网站必须有实际有用的内容，正在建设中的网站请在完成后再申请；\r\n"
    "四、网站是否收录以及收录后对网站资料的编辑权归【澄岭信息网－网址导航】所有；\r\n"
    "五、不收录没有独立域名、寄居在其他网站地址之下的网站。";

class Class105 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn1(*this);
    action = Request("action");
    memo = Request("memo");
    title = Request("title");
    email = Request("email");
    url = Request("url");
    classname = Request("classname");
    leibie = Request("leibie");
    if (IsCrossSiteRequest(Request)) {
      WritePage();
      return;
    }
    if (action == "add_wz") {
      AddSite();
    } else if (action == "add_leibie") {
      AddCategory();
    }
    WritePage();
  }

 private:
  // Refused values end the body like a value the database does not take:
  // nothing stored, one log line, the answer as written so far (nothing).
  void RequireNumber(const std::string& value) {
    if (!IsCanonicalId(value, 18)) throw ScriptError("类型不匹配");
  }
  static void RequireWidth(const std::string& value, int64_t width, std::string_view field) {
    if (Len(value) > width) throw ScriptError(std::string(field) + " longer than " + std::to_string(width));
  }

  void AddSite() {
    if (title.empty() || memo.empty() || url.empty() || email.empty() || leibie.empty()) EndWith(kIncomplete);
    RequireNumber(leibie);
    RequireWidth(title, kTitleWidth, "title");
    RequireWidth(url, kUrlWidth, "url");
    RequireWidth(email, kEmailWidth, "email");
    RequireWidth(memo, kMemoWidth, "memo");
    if (!directory::IsWebAddress(url)) EndWith(kBadAddress);
    const Variant last = Session.Get("lastaddedwz");
    if (!last.IsEmpty() && last.Text() == title) return;
    if (!TakeWriteTurn(*this, WriteKind::kDirectorySite, {})) return SayTooSoon(WriteKind::kDirectorySite);
    WriteOrSayNotStored(
        *this,
        [&] {
          conn.Execute("insert into detail (title, url, classid, email, memo, verity) values (?, ?, ?, ?, ?, 0)",
                       {title, url, Variant(std::stoll(leibie)), email, memo});
        },
        [&] { EndWith(kNotStored); });
    Session.SetShortLived("lastaddedwz", title);
    Response.Write(
        "<table width=\"100%\" height=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td "
        "align=\"center\"><script language=\"JavaScript\">alert('你的网站信息已经成功提交！');"
        "window.location.href='index_www.asp';</script></td></tr></table>");
    Response.End();
  }

  void AddCategory() {
    if (classname.empty() || leibie.empty()) EndWith(kIncomplete);
    RequireNumber(leibie);
    RequireWidth(classname, kClassnameWidth, "classname");
    RequireWidth(memo, kMemoWidth, "memo");
    const Variant last = Session.Get("lastaddedleibie");
    if (!last.IsEmpty() && last.Text() == classname) return;
    if (!TakeWriteTurn(*this, WriteKind::kDirectoryCategory, {})) return SayTooSoon(WriteKind::kDirectoryCategory);
    if (memo.empty()) memo = " ";
    const Variant parent(std::stoll(leibie));
    // The parent's level is read by the insert itself, so the stored level
    // is that of the parent as it stood when the row was added.
    WriteOrSayNotStored(
        *this,
        [&] {
          conn.Execute(
              "insert into feilei (classname, topclass, level, memo, verity) values "
              "(?, ?, coalesce((select level from feilei where classid = ?), 0) + 1, ?, 0)",
              {classname, parent, parent, memo});
        },
        [&] { EndWith(kNotStored); });
    Session.SetShortLived("lastaddedleibie", classname);
    Response.Write(
        "<table width=\"100%\" height=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td "
        "align=\"center\">新网站分类信息已经成功提交！我们会在72小时内审核（未审核通过的分类不在前台显示）！"
        "</td></tr></table>");
    Response.End();
  }

  // The alert comes above the forms: the form's answer opens in a window
  // of its own (the page's base target), with nothing to go back to.
  void SayTooSoon(WriteKind kind) {
    Response.Write("<script language=JavaScript>\ralert('你的提交间隔是" + std::to_string(WriteIntervalSeconds(kind)) +
                   "秒，请等会再次提交！');</script>");
  }

  [[noreturn]] void EndWith(std::string_view text) {
    Response.Write(text);
    Response.End();
  }

  void WritePage() {
    const std::string web = conn.Scalar("select web from config order by id desc limit 1").Text();
    std::string out;
    out += kHead;
    out += "<meta name=\"author\" content=\"" + HtmlEncode(directory::kAuthorMeta) + "\">\r\n";
    out += kHeadRest;
    out += kCheckForm;
    out +=
        "<table width=\"560\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
        "bgcolor=\"#FFFFFF\"><tr><td>\r\n";
    // 先决条件: the two snippets to copy, naming the site's own address.
    const std::string home = HtmlEncode(web);
    const std::string logo_snippet = "<a href=\"" + home + "\" target=\"_blank\"><img src=\"" + home +
                                     "image/logo.gif\" width=\"88\" height=\"31\" border=\"0\" alt=\"澄岭信息网\"></a>";
    const std::string text_snippet = "<a href=\"" + home + "\" target=\"_blank\">澄岭信息网</a>";
    out += kBoxOpen;
    out += Heading("先决条件", 2);
    out += SubHeading("提交前必须你登陆网站首页明显处做上本站连接代码如下", 2);
    out += FormRow("<span class=\"style1\">LOGO链接</span>",
                   "<input name=\"link\" type=\"text\" size=\"70\" disabled value=\"" + HtmlEncode(logo_snippet) + "\">");
    out += FormRow("文字链接",
                   "<input name=\"link\" type=\"text\" size=\"70\" disabled value=\"" + HtmlEncode(text_snippet) + "\">");
    out += "</table>\r\n";
    out += kSpacer;
    out += kBoxOpen;
    out += Heading("本站服务条款", 1);
    out += SubHeading("提交前请先确定你同意本站服务条款", 1);
    out += "<tr><td bgcolor=\"#F4F4F4\" align=\"center\"><textarea cols=\"86\" rows=\"13\" disabled>";
    out += kTerms;
    out += "</textarea></td></tr>\r\n</table>\r\n";
    out += kSpacer;
    Response.Write(out);

    // The site form; each select's tree is read when it is written, so a
    // failing read leaves the page cut off inside that select.
    out = "<form name=\"form\" method=\"post\" action=\"add.asp\" onsubmit=\"return CheckForm();\">\r\n";
    out += kBoxOpen;
    out += Heading("填写贵站相关资料", 2);
    out += FormRow("网站名称", "<input name=\"title\" type=\"text\" size=\"30\">");
    out += "<tr><td width=\"15%\" bgcolor=\"#EEEEEE\" align=\"center\"><b>网站分类</b></td><td width=\"85%\" "
           "bgcolor=\"#F4F4F4\"><select name=\"leibie\">\r\n<option value='0' selected>请选择软件分类</option>\r\n";
    Response.Write(out);
    Response.Write(directory::CategoryOptions(conn));
    out = "</select></td></tr>\r\n";
    out += FormRow("E-mail", "<input name=\"Email\" type=\"text\" size=\"30\">");
    out += FormRow("网站地址", "<input name=\"url\" type=\"text\" size=\"30\" value=\"http://\">");
    out += FormRow("网站介绍", "<textarea name=\"memo\" id=\"MsgForm\" cols=\"60\" rows=\"5\"></textarea>");
    out += FormRow("确认提交",
                   "<input type=\"hidden\" name=\"action\" value=\"add_wz\">"
                   "<a href=\"javascript:SendForm();\" target=\"_self\"><img src=\"images/url/ok.gif\" border=\"0\"></a> "
                   "<a href=\"javascript:document.form.reset();\" target=\"_self\"><img src=\"images/url/no.gif\" "
                   "border=\"0\"></a>");
    out += "</table>\r\n</form>\r\n";
    out += kSpacer;
    out += "<form name=\"newclass\" method=\"post\" action=\"add.asp\">\r\n";
    out += kBoxOpen;
    out += Heading("如果你觉得没有适合的分类，你可以在此添加一个分类", 2);
    out += FormRow("类别名称", "<input name=\"classname\" type=\"text\" size=\"30\">");
    out += "<tr><td width=\"15%\" bgcolor=\"#EEEEEE\" align=\"center\"><b>上级类别</b></td><td width=\"85%\" "
           "bgcolor=\"#F4F4F4\"><select name=\"leibie\">\r\n<option value='0' selected>没有上级类别</option>\r\n";
    Response.Write(out);
    Response.Write(directory::CategoryOptions(conn));
    out = "</select></td></tr>\r\n";
    out += FormRow("其他信息", "<input name=\"memo\" type=\"text\" size=\"30\">");
    out += FormRow("确认提交",
                   "<input type=\"hidden\" name=\"action\" value=\"add_leibie\">"
                   "<a href=\"javascript:document.newclass.submit();\" target=\"_self\"><img src=\"images/url/ok.gif\" "
                   "border=\"0\"></a> "
                   "<a href=\"javascript:document.newclass.reset();\" target=\"_self\"><img src=\"images/url/no.gif\" "
                   "border=\"0\"></a>");
    out += "</table>\r\n</form>\r\n";
    out += "</td></tr></table>\r\n</body>\r\n</html>\r\n";
    Response.Write(out);
  }

  std::string action, memo, title, email, url, classname, leibie;
};

}  // namespace

TARVENIX_PAGE("add", Class105);

}  // namespace tarvenix
