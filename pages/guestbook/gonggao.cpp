// The page `gonggao`: the small window that shows one announcement or
// industry-news item, or, without an id, the list of all of them, each
// opening the window again. No public frame; reads only.
#include <string>
#include <string_view>

#include "includes/decimal_id.h"
#include "includes/fragments.h"
#include "pages/guestbook/short_html_encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNoItem = "没有新闻";

class GonggaoWindow : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::config(*this);
    Response.Write(
        "<script language=\"javascript\">\r\n"
        "function closewindow(){\r\n"
        "  window.close();\r\n"
        "}\r\n"
        "</script>\r\n"
        "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n");
    id = Trim(Request("id"));
    if (id.empty()) {
      list();
      Response.End();
    }
    if (!IsCanonicalId(id, 18)) throw ScriptError("类型不匹配");
    Rs = Recordset();
    sql = "select * from gonggao where id = ?";
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly, {Variant(id).Integer()});
    if (Rs.Eof()) {
      Response.Write(kNoItem);
      Response.End();
    }
    WriteItem();
    Rs.Close();
    Rs = Recordset();
    conn.Close();
  }

  void closedb() { fragment::closedb(*this); }

  void list() {
    Procedure("list", [&] {
      Rs = Recordset();
      sql = "select id, biaoti, data from gonggao order by id desc";
      Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly);
      if (Rs.Eof()) {
        Response.Write(kNoItem);
        Response.End();
      }
      Response.Write(
          "<table width=\"400\" border=\"1\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
          "style=\"border-collapse: collapse\" bordercolor=\"#CCCCCC\">\r\n<tr>\r\n<td>"
          "<table width=\"99%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
          "<tr><td colspan=\"4\" height=\"5\"></td></tr>\r\n"
          "<tr>\r\n<td width=\"2%\" height=\"20\"></td>\r\n<td width=\"6%\" height=\"20\">编号</td>\r\n"
          "<td width=\"64%\" height=\"20\">标题</td>\r\n<td width=\"28%\" height=\"20\">发布时间</td>\r\n</tr>\r\n");
      for (int64_t number = 1; !Rs.Eof(); Rs.MoveNext(), ++number) {
        Response.Write(
            "<tr>\r\n<td></td>\r\n<td align=\"center\"><font size=\"2\">" + std::to_string(number) +
            "</font></td>\r\n<td><font size=\"2\"><a href=\"javascript:win=open('gonggao.asp?id=" +
            UrlEncode(Rs("id").Text()) +
            "','offer','width=560,height=450,status=no,menubar=yes,scrollbars=yes,resizable=yes,top=0,"
            "left=0'); win.focus()\">" +
            HtmlEncode(Rs("biaoti").Text()) + "</a></font></td>\r\n<td><font size=\"2\" color=\"#767676\">" +
            HtmlEncode(Rs("data").Text()) + "</font></td>\r\n</tr>\r\n");
      }
      Rs.Close();
      Response.Write(
          "<tr>\r\n<td colspan=\"4\" align=\"right\"><a href=\"javascript:closewindow()\" class=\"yellow\" "
          "style=\"text-decoration: none\"><b><font color=\"#767676\">关闭窗口</font></b></a></td>\r\n</tr>\r\n"
          "<tr><td colspan=\"4\" height=\"5\"></td></tr>\r\n"
          "</table></td>\r\n</tr>\r\n</table>\r\n");
    });
  }

  std::string HTMLEncode(const Variant& fString) {
    return Procedure("HTMLEncode", [&] {
      if (fString.IsNull()) throw ScriptError("无效使用 Null");
      return guestbook::ShortHtmlEncode(fString.Text());
    });
  }

  std::string id;

 private:
  void WriteItem() {
    const std::string biaoti = HtmlEncode(Rs("biaoti").Text());
    std::string html =
        "<title>" + biaoti +
        "</title>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n.style1 {color: #FFFFFF}\r\n-->\r\n</style>\r\n"
        "<body topmargin=\"3\">\r\n"
        "<table width=\"400\" height=\"162\" border=\"1\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
        "style=\"border-collapse: collapse\" bordercolor=\"#CCCCCC\">\r\n"
        "<tr>\r\n<td height=\"20\" background=\"images/url/greenback.gif\">&nbsp;"
        "<b><font color=\"#292929\" style=\"font-size: 9pt\">" +
        biaoti +
        "</font></b></td>\r\n</tr>\r\n"
        "<tr>\r\n<td height=\"25\" align=\"center\"><font color=\"#DB0000\">" +
        HtmlEncode(Rs("data").Text()) +
        "</font></td>\r\n</tr>\r\n"
        "<tr>\r\n<td><table width=\"90%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "<tr><td>" +
        HTMLEncode(Rs("neirong")) +
        "</td></tr>\r\n</table></td>\r\n</tr>\r\n"
        "<tr><td></td></tr>\r\n"
        "<tr>\r\n<td height=\"30\" align=\"right\">" +
        HtmlEncode(settings.title) + "→<br>" + HtmlEncode(settings.web) +
        "</td>\r\n</tr>\r\n"
        "<tr><td height=\"1\" bgcolor=\"#E3E3E3\"></td></tr>\r\n"
        "<tr>\r\n<td height=\"30\" align=\"right\"><a href=\"javascript:closewindow()\" class=\"yellow\" "
        "style=\"text-decoration: none\"><b><font style=\"font-size: 12px\" color=\"#000066\" face=\"宋体\">"
        "关闭窗口</font></b></a></td>\r\n</tr>\r\n"
        "</table>\r\n</body>\r\n";
    Response.Write(html);
  }
};

}  // namespace

TARVENIX_PAGE("gonggao", GonggaoWindow);

}  // namespace tarvenix
