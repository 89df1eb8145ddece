// The page `xinfo`: one approved notice with its fields, picture, buttons
// and replies, inside the site's frame. Every view that finds the notice
// raises its view count by one (counted in memory, stored in batches).
#include <string>
#include <utility>

#include "frame/fragments.h"
#include "frame/header_blocks.h"
#include "includes/fragments.h"
#include "includes/view_flusher.h"
#include "pages/browse/ip_place.h"
#include "pages/browse/notice_detail_block.h"
#include "pages/browse/notice_replies_block.h"
#include "pages/browse/text_to_html.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/fixed_text.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNotFoundScript =
    "<script language=JavaScript>\r"
    "alert('参数错误、记录已经删除或该信息没有通过管理员认证！');"
    "history.back()"
    "</script>";

// Numbers of 7 to 11 digits that begin with 13 may be looked up.
constexpr std::string_view kPhoneCheckScript =
    "<script language=\"JavaScript\">\r\n"
    "<!--\r\n"
    "function checkMobile()\r\n"
    "{\r\n"
    "  var sMobile = document.mobileform.mobile.value;\r\n"
    "  if (!(/^13[0-9]\\d{4,8}$/.test(sMobile)))\r\n"
    "  {\r\n"
    "    alert(\"不是完整的11位手机号或者正确的手机号前七位\");\r\n"
    "    document.mobileform.mobile.focus();\r\n"
    "    return false;\r\n"
    "  }\r\n"
    "  window.open('', 'mobilewindow', 'height=197,width=350,status=yes,toolbar=no,menubar=no,location=no,"
    "scrollbars=yes,resizable=yes');\r\n"
    "}\r\n"
    "//-->\r\n"
    "</script>\r\n";

constexpr std::string_view kHeadBeforeTitle =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 6.0\">\r\n"
    "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\r\n"
    "<meta name=\"keywords\" content=\"岑南二手信息,征婚,交友,婚姻,求租,出租,二手房,二手车,二手电脑,二手手机,"
    "榆坪二手信息,澄岭二手信息,苇汀二手信息,枫垣二手信息,桐渚二手信息,澄岭分类信息,榆坪分类信息,枫垣分类信息,"
    "桐渚分类信息,苇汀分类信息\">\r\n"
    "<meta name=\"description\" content=\"征婚,交友,婚姻交友,求租,出租,二手房,岑南二手信息,岑南二手信息网,二手信息,"
    "澄岭二手信息,苇汀二手信息,枫垣二手信息,桐渚二手信息,岑南二手车,岑南二手房,岑南二手电脑,岑南二手手机,"
    "岑南二手市场,岑南二手家具,岑南二手信息,岑南二手货物,澄岭二手车,澄岭二手房,澄岭二手电脑,澄岭二手手机,"
    "澄岭二手市场,澄岭二手家具,澄岭二手信息,澄岭二手货物\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n";


constexpr std::string_view kHeadAfterTitle =
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body {\r\n"
    "  background-image: url(image/bg.jpg);\r\n"
    "  margin-left: 0px;\r\n"
    "  margin-top: 0px;\r\n"
    "  margin-right: 0px;\r\n"
    "  margin-bottom: 0px;\r\n"
    "}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<link href=\"css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".STYLE11 {color: #FFFFFF; font-weight: bold;}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "\r\n"
    "<body>\r\n"
    "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "\r\n"
    "  <tr>\r\n"
    "    <td width=\"214\" height=\"100%\" valign=\"top\" background=\"img/gggbg.jpg\">";

// The request's id as the look-up's numeric parameter: a text that is no
// whole number makes the look-up fail.
Variant NoticeIdParameter(const std::string& dick) {
  if (!IsNumeric(dick)) throw ScriptError("类型不匹配");
  const double value = CDbl(dick);
  if (value != Int(value)) throw ScriptError("类型不匹配");
  return Variant(dick).Integer();
}

class Class193 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    fragment::top3(*this);
    dick = Request("dick");
    WriteConstant(Response, kPhoneCheckScript);
    // One read serves the title and the detail block. The announcements
    // block reuses Rs, so the notice waits aside.
    NoticeViews& counter = NoticeViewsOf(conn.Path());
    FindNotice();
    WriteHead();
    Recordset notice = std::move(Rs);
    Rs = Recordset();
    fragment::ggg(*this);
    WriteConstant(Response, "</td>\r\n");
    Rs = std::move(notice);
    const Variant views = CountView(counter);
    browse::WriteNoticeDetailBlock(*this, Rs, views);
    // The detail block has switched the body to skipping failed steps.
    browse::WriteNoticeRepliesBlock(*this, dick);
    Resume({
        [&] { fragment::end(*this); },
        [&] { Rs.Close(); },
        [&] { Rs = Recordset(); },
        [&] { closedb(); },
    });
  }

  void closedb() { fragment::closedb(*this); }
  std::optional<std::string> HTMLEncode(const Variant& fString) { return browse::HTMLEncode(*this, fString); }
  // Carried by the page class; no step of the page calls it.
  std::optional<std::string> GetIPAddressData(std::string_view IP) { return browse::GetIPAddressData(*this, IP); }

 private:
  // The approved notice of `dick` into Rs, or the not-found script and the
  // end of the answer.
  void FindNotice() {
    Rs = Recordset();
    sql = "select * from xinxi where yz = 1 and id = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {NoticeIdParameter(dick)});
    if (Rs.Eof()) {
      Response.Write(kNotFoundScript);
      Response.End();
    }
  }

  void WriteHead() {
    // Both texts are made before anything is written, and the fixed parts
    // go out as they are instead of through one joined copy.
    const std::string title = HtmlEncode(Rs("biaoti").Text()) + "-" + frame::SiteTitleText(settings);
    WriteConstant(Response, kHeadBeforeTitle);
    Response.Write("<title>" + title + "</title>\r\n");
    WriteConstant(Response, kHeadAfterTitle);
  }

  // The count that includes this view: the stored one, and the views the
  // snapshot it is read from does not hold yet.
  Variant CountView(NoticeViews& counter) {
    const int64_t shown = counter.Count(conn, Rs("id").Integer(), Rs("llcs").Integer());
    return Variant(static_cast<long long>(shown));
  }

  std::string dick;
};

}  // namespace

TARVENIX_PAGE("xinfo", Class193);

}  // namespace tarvenix
