// The page `gg`: the side column of boxes: the login box or member links,
// the newest shops, recommended notices and replies, the partner box, the
// everyday tools, the site's counts with its newest member, the guestbook
// banner and three advertisement slots. It only reads.
#include <string>

#include "frame/everyday_tools.h"
#include "frame/fragments.h"
#include "frame/popups.h"
#include "includes/login_state.h"
#include "includes/notice_count.h"
#include "platform/settings/installation.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Each list stops when its counter, starting at 1, reaches this.
constexpr int64_t kListCounterStop = 9;
constexpr int64_t kListRows = kListCounterStop - 1;
constexpr std::size_t kToolCount = 16;

std::string Banner(std::string_view picture) {
  return "  <tr>\r\n    <td align=\"right\"><img src=\"image/" + std::string(picture) +
         "\" width=\"186\" height=\"52\"></td>\r\n  </tr>\r\n";
}

std::string ListItem(std::string_view href, std::string_view text, std::string_view after = {}) {
  return "<li><a href=\"" + std::string(href) + "\" target=\"_blank\">" + std::string(text) + "</a>" +
         std::string(after) + "</li>\r\n";
}

std::string LoginBox(const Page& page) {
  std::string box = "  <tr>\r\n    <td>";
  if (page.Request.Cookies(kMemberCookie, "username").empty()) {
    box += "<form name=\"userLogin\" method=\"post\" action=\"loginchk.asp\" style=\"margin:0\">"
           "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">\r\n"
           "      <tr><td>登陆帐号：<input name=\"username\" type=\"text\" class=\"inputa\" maxlength=\"20\" "
           "size=\"11\"></td></tr>\r\n"
           "      <tr><td>登陆密码：<input name=\"password\" type=\"password\" class=\"inputa\" maxlength=\"40\" "
           "size=\"11\"></td></tr>\r\n"
           "      <tr><td align=\"center\">";
    box += frame::PopupButton("免费注册", "reg.asp", frame::kRegistrationPopupHeight);
    box += " <input type=\"submit\" name=\"I3\" value=\"用户登陆\" class=\"inputb\"></td></tr>\r\n"
           "      <tr><td align=\"center\">";
    // The password popup is as tall as the other two here.
    box += frame::PopupButton("密码找回", "GetPWD.asp", 328) + " " + frame::PopupButton("查看帮助", "help.asp", 328);
    box += "</td></tr>\r\n    </table></form>";
  } else {
    box += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">\r\n"
           "      <tr><td align=\"center\"><a href=\"user.asp\">用户中心</a> ┋ <a href=\"userout.asp\">退出登陆</a>"
           "</td></tr>\r\n"
           "      <tr><td align=\"center\">[<a href=\"user.asp\">我的状态</a>] [<a href=\"addxinxi.asp\">发布信息</a>]"
           "</td></tr>\r\n"
           "      <tr><td align=\"center\">[<a href=\"user_sc.asp\">我的收藏</a>] [<a href=\"user_xxgl.asp\">信息管理</a>]"
           "</td></tr>\r\n"
           "      <tr><td align=\"center\">[<a href=\"usereditzl.asp\">修改资料</a>] [<a href=\"user_pass.asp\">修改密码</a>]"
           "</td></tr>\r\n"
           "    </table>";
  }
  box += "</td>\r\n  </tr>\r\n";
  return box;
}

std::string ListCellStart() { return "  <tr>\r\n    <td>"; }
std::string ListCellEnd() { return "</td>\r\n  </tr>\r\n"; }

// The partner box's QQ line lights up one character after another in
// browsers that have document.all; others show it plain.
std::string NeonQQLine(std::string_view qq) {
  return "<script language=\"JavaScript\">\r\n"
         "var message=\"联系QQ：" +
         ScriptStringEncode(qq) +
         "\";\r\n"
         "var neonbasecolor=\"black\";\r\n"
         "var neontextcolor=\"red\";\r\n"
         "var flashspeed=50;\r\n"
         "var n=0;\r\n"
         "var tempref, flashing;\r\n"
         "if (document.all) {\r\n"
         "  document.write('<font color=\"'+neonbasecolor+'\">');\r\n"
         "  for (var m=0; m<message.length; m++)\r\n"
         "    document.write('<span id=\"neonlight\" style=\"font-size:12px\">'+message.charAt(m)+'</span>');\r\n"
         "  document.write('</font>');\r\n"
         "  tempref=document.all.neonlight;\r\n"
         "} else {\r\n"
         "  document.write(message);\r\n"
         "}\r\n"
         "function neon() {\r\n"
         "  if (n==0) {\r\n"
         "    for (var m=0; m<message.length; m++) tempref[m].style.color=neonbasecolor;\r\n"
         "  }\r\n"
         "  tempref[n].style.color=neontextcolor;\r\n"
         "  if (n<tempref.length-1) {\r\n"
         "    n++;\r\n"
         "  } else {\r\n"
         "    n=0;\r\n"
         "    clearInterval(flashing);\r\n"
         "    setTimeout(\"beginneon()\",1000);\r\n"
         "  }\r\n"
         "}\r\n"
         "function beginneon() {\r\n"
         "  if (document.all) flashing=setInterval(\"neon()\",flashspeed);\r\n"
         "}\r\n"
         "beginneon();\r\n"
         "</script>";
}

std::string ToolsBox() {
  std::vector<frame::ToolLink> tools = frame::EverydayTools();
  if (tools.size() > kToolCount) tools.resize(kToolCount);
  std::string box = "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"2\">\r\n";
  for (std::size_t i = 0; i < tools.size(); i += 2) {
    box += "      <tr><td align=\"center\">[" + frame::ToolAnchor(tools[i]) + "]";
    if (i + 1 < tools.size()) box += " [" + frame::ToolAnchor(tools[i + 1]) + "]";
    box += "</td></tr>\r\n";
  }
  box += "    </table>";
  return box;
}

struct CountLine {
  std::string_view label;
  int leixing;  // 1 to 9
};

constexpr CountLine kTypeCounts[] = {
    {"□ 总计出售信息数：", 1}, {"□ 总计求购信息数：", 2}, {"□ 总计出租信息数：", 3},
    {"□ 总计求租信息数：", 4}, {"□ 总计求职信息数：", 5}, {"□ 总计招聘信息数：", 6},
    {"□ 总计交友信息数：", 7}, {"□ 总计婚介信息数：", 8}, {"□ 总计其它信息数：", 9},
};

std::string AdvertisementSlot(std::string_view site, std::string_view adid) {
  return "  <tr>\r\n    <td align=\"center\"><script language=\"JavaScript\" src=\"" + HtmlEncode(site) +
         "ads/ad.asp?adid=" + std::string(adid) + "\"></script></td>\r\n  </tr>\r\n";
}

}  // namespace

namespace fragment {

void gg(Page& page) {
  std::string out =
      "<html>\r\n"
      "<head>\r\n"
      "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
      "<title></title>\r\n"
      "<link href=\"1.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
      "<style type=\"text/css\">\r\n"
      "<!--\r\n"
      "a {text-decoration: none}\r\n"
      "body {\r\n"
      "\tmargin: 0px;\r\n"
      "}\r\n"
      ".style1 {color: #DB0000}\r\n"
      "-->\r\n"
      "</style>\r\n";
  out += frame::kOpenWindowScript;
  out += "</head>\r\n"
         "<body bgcolor=\"#EFEFEF\" link=\"#FFFFFF\" vlink=\"#FFFFFF\" alink=\"#FFFFFF\">\r\n"
         "<table width=\"190\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n";
  out += Banner("go.gif");
  out += LoginBox(page);
  out += Banner("dianpu.gif");
  out += ListCellStart();
  page.Response.Write(out);
  out.clear();

  // The newest shops.
  int64_t ae = 1;
  page.Rs = Recordset();
  page.sql = "select username, sdname, vip from [user] where sdname is not null and sdname <> '' order by id desc "
             "limit " + std::to_string(kListRows);
  page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockReadOnly);
  while (!page.Rs.Eof()) {
    const int64_t vip = page.Rs("vip").IsNull() ? 0 : page.Rs("vip").Integer();
    out += ListItem("sdindex.asp?username=" + UrlEncode(page.Rs("username").Text()),
                    HtmlEncode(Left(page.Rs("sdname").Text(), 11)),
                    vip == 1 ? " <img src=\"img/dian.gif\" width=\"16\" height=\"16\" alt=\"当前状态为贵宾会员\" "
                               "title=\"当前状态为贵宾会员\">"
                             : "");
    if (++ae >= kListCounterStop) break;
    page.Rs.MoveNext();
  }
  page.Rs.Close();
  out += ListCellEnd();

  // The newest recommended notices that the detail page shows: approved.
  out += Banner("lei.gif") + ListCellStart();
  int64_t ae1 = 1;
  page.sql = "select id, biaoti from xinxi where tj = 'tui' and +yz = 1 order by id desc limit " +
             std::to_string(kListRows);
  page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockReadOnly);
  while (!page.Rs.Eof()) {
    out += ListItem("xinfo.asp?dick=" + UrlEncode(page.Rs("id").Text()), HtmlEncode(Left(page.Rs("biaoti").Text(), 12)));
    if (++ae1 >= kListCounterStop) break;
    page.Rs.MoveNext();
  }
  page.Rs.Close();
  out += ListCellEnd();

  // The newest replies, linked to their notice even when it is gone.
  out += Banner("pinglun.gif") + ListCellStart();
  int64_t ae3 = 1;
  page.sql = "select xxid, neirong from hf order by id desc limit " + std::to_string(kListRows);
  page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockReadOnly);
  while (!page.Rs.Eof()) {
    out += ListItem("xinfo.asp?dick=" + UrlEncode(page.Rs("xxid").Text()),
                    HtmlEncode(Left(page.Rs("neirong").Text(), 12)));
    if (++ae3 >= kListCounterStop) break;
    page.Rs.MoveNext();
  }
  page.Rs.Close();
  out += ListCellEnd();

  out += Banner("ji.gif");
  out += "  <tr>\r\n    <td><font color=\"#DB0000\">二手信息诚征合作机构：</font><br>\r\n"
         "      1、岑南省内<br>\r\n"
         "      2、服务行业相关<br>\r\n"
         "      3、各区市的二手机构<br>\r\n      ";
  out += NeonQQLine(Installation().Get("PartnerQQ"));
  out += "<br>\r\n      EMAIL：" + HtmlEncode(Installation().Get("PartnerEmail")) + "</td>\r\n  </tr>\r\n";

  out += Banner("min.gif") + ListCellStart() + ToolsBox() + ListCellEnd();

  out += Banner("tongji.gif") + ListCellStart();
  const TypeCounts counts = CountNoticesByType(page.conn);
  for (const CountLine& line : kTypeCounts)
    out += std::string(line.label) + std::to_string(counts.of_type[line.leixing - 1]) + "<br>\r\n";
  out += "□ 站内总计信息数：" + std::to_string(counts.all) + "<br>\r\n";
  out += "□ 站内总计会员数：" + std::to_string(page.conn.Scalar("select count(*) from [user]").Integer()) + "<br>\r\n";
  // On a site without members the line stays empty.
  out += "□ 今日新进的会员：" +
         HtmlEncode(Left(page.conn.Scalar("select username from [user] order by id desc limit 1").Text(), 8));
  out += ListCellEnd();

  out += "  <tr>\r\n    <td align=\"center\"><a href=\"gbook.asp?ts=0\"><img src=\"image/ju.gif\" width=\"178\" "
         "height=\"103\" border=\"0\"></a></td>\r\n  </tr>\r\n";

  // The slots load the advertising module from the site's public address.
  const std::string& site = Installation().Get("SitePublicAddress");
  if (!site.empty()) {
    for (std::string_view adid : {"gg01", "gg02", "gg03"}) out += AdvertisementSlot(site, adid);
  }
  out += "</table>\r\n"
         "</body>\r\n"
         "</html>\r\n";
  page.Response.Write(out);
}

}  // namespace fragment

namespace {

class Class131 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::gg(*this); }
};

}  // namespace

TARVENIX_PAGE("gg", Class131);

}  // namespace tarvenix
