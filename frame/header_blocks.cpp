#include "frame/header_blocks.h"

#include <string>

#include "frame/outside_links.h"
#include "frame/popups.h"
#include "frame/subcategory_script.h"
#include "includes/login_state.h"
#include "includes/settings_loaders.h"
#include "platform/settings/installation.h"
#include "runtime/block_key.h"
#include "runtime/fixed_text.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"

namespace tarvenix::frame {
namespace {

constexpr std::string_view kKeywords =
    "澄岭二手信息,澄岭分类信息,岑南二手信息,岑南分类信息,榆坪二手信息,苇汀二手信息,枫垣二手信息,"
    "桐渚二手信息,澄岭征婚,澄岭交友,澄岭租房,澄岭出租,澄岭二手房,澄岭二手车,澄岭二手电脑,澄岭二手手机,"
    "澄岭二手家具,澄岭求职,澄岭招聘,免费发布信息";

constexpr std::string_view kDescription =
    "澄岭二手信息,澄岭分类信息,岑南二手信息,岑南分类信息,榆坪二手信息,榆坪分类信息,苇汀二手信息,"
    "苇汀分类信息,枫垣二手信息,枫垣分类信息,桐渚二手信息,桐渚分类信息,澄岭征婚,澄岭交友,澄岭婚介,"
    "澄岭出租,澄岭求租,澄岭租房,澄岭二手房,澄岭房产,澄岭二手车,澄岭汽车,澄岭二手电脑,澄岭电脑,"
    "澄岭二手手机,澄岭手机,澄岭二手家具,澄岭家具,澄岭求职招聘";

constexpr std::string_view kTitleTail =
    "-澄岭二手信息,澄岭分类信息,榆坪二手信息,苇汀二手信息,枫垣二手信息,桐渚二手信息,征婚,交友,求租,出租,二手房";

// The style block of the headers: the centred background picture and the
// red class style2.
constexpr std::string_view kHeaderStyle =
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body {\r\n"
    "\tbackground-image: url(image/bg.jpg);\r\n"
    "\tbackground-position: center top;\r\n"
    "\tmargin: 0px;\r\n"
    "}\r\n"
    ".style2 {color: #DB0000}\r\n"
    "-->\r\n"
    "</style>\r\n";

constexpr std::string_view kContentType =
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n";

constexpr std::string_view kBodyStart =
    "</HEAD>\r\n"
    "<body topmargin=\"0\" leftmargin=\"0\" rightmargin=\"0\" bottommargin=\"0\" marginwidth=\"0\" "
    "marginheight=\"0\">\r\n";

constexpr std::string_view kBarRowStart =
    "  <tr>\r\n"
    "    <td colspan=\"2\"><table width=\"760\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "      <tr>\r\n"
    "        <td width=\"70\"><img src=\"toppic/top_r5_c1.jpg\" width=\"70\" height=\"30\"></td>\r\n"
    "        <td width=\"690\" height=\"30\" background=\"toppic/top_r5_c2.jpg\" style=\"color: #D8D8D8\">";

constexpr std::string_view kBarRowEnd =
    "</td>\r\n"
    "      </tr>\r\n"
    "    </table></td>\r\n"
    "  </tr>\r\n";

std::string StyleSheetLink(std::string_view style_sheet) {
  return "<link href=\"" + std::string(style_sheet) + "\" rel=\"stylesheet\" type=\"text/css\">\r\n";
}

struct NavigationLink {
  std::string_view label;
  std::string_view page;     // a page of the site, or ""
  std::string_view setting;  // an outside address (new window, red), or ""
};

constexpr NavigationLink kNavigationRows[2][9] = {
    {{"本站首页", "index.asp", ""},
     {"电脑产品", "info.asp?class1=1&amp;dick=1", ""},
     {"家用电器", "info.asp?class1=5&amp;dick=1", ""},
     {"车辆交通", "info.asp?class1=9&amp;dick=1", ""},
     {"通讯产品", "info.asp?class1=14&amp;dick=1", ""},
     {"房产信息", "info.asp?class1=8&amp;dick=1", ""},
     {"求职招聘", "info.asp?class1=10&amp;dick=1", ""},
     {"行业信息", "hylist.asp", ""},
     {"企业建站", "", "WebBuildingAddress"}},
    {{"艺术收藏", "info.asp?class1=13&amp;dick=1", ""},
     {"生活服务", "info.asp?class1=15&amp;dick=1", ""},
     {"校园专区", "info.asp?class1=18&amp;dick=1", ""},
     {"婚姻交友", "info.asp?class1=24&amp;dick=1", ""},
     {"网游交易", "info.asp?class1=23&amp;dick=1", ""},
     {"其他类别", "info.asp?class1=20&amp;dick=1", ""},
     {"网络导航", "", "WebDirectoryAddress"},
     {"商家店铺", "sdlist.asp", ""},
     {"澄岭社区", "", "CommunityAddress"}},
};

// The web-building and directory links stand out in red; the community
// link is plain.
bool IsRed(const NavigationLink& link) {
  return link.setting == "WebBuildingAddress" || link.setting == "WebDirectoryAddress";
}

void AppendNavigationCell(std::string& out, const NavigationLink& link) {
  out.append("          <td align=\"center\">");
  if (link.setting.empty()) {
    out.append("<a href=\"").append(link.page).append("\">").append(link.label).append("</a>");
  } else {
    out.append("<a href=\"").append(OutsideHref(link.setting)).append("\" target=\"_blank\">");
    if (IsRed(link)) {
      out.append("<span class=\"style2\">").append(link.label).append("</span>");
    } else {
      out.append(link.label);
    }
    out.append("</a>");
  }
  out.append("</td>\r\n");
}

struct MemberLink {
  std::string_view label;
  std::string_view page;
};

constexpr MemberLink kMemberLinks[] = {
    {"用户中心", "user.asp"},     {"修改资料", "usereditzl.asp"}, {"我的收藏", "user_sc.asp"},
    {"发布信息", "addxinxi.asp"}, {"信息管理", "user_xxgl.asp"},  {"修改密码", "user_pass.asp"},
    {"退出登陆", "userout.asp"},
};

struct TypeLink {
  std::string_view label;
  int leixing;
};

// Fixed labels: they do not follow the type labels of the settings.
constexpr TypeLink kTypeLinks[] = {
    {"求购", 2}, {"出售", 1}, {"求职", 5}, {"招聘", 6}, {"求租", 4},
    {"出租", 3}, {"交友", 7}, {"婚介", 8}, {"其它", 9},
};

}  // namespace

std::string TypeQuickLinks() {
  std::string links;
  bool first = true;
  for (const TypeLink& link : kTypeLinks) {
    if (!first) links += "-";
    first = false;
    links += "<a href=\"search.asp?leixing=" + std::to_string(link.leixing) + "\"><font color=\"#FFFFFF\">" +
             std::string(link.label) + "</font></a>";
  }
  return links;
}

std::string SiteTitleText(const SiteSettings& settings) {
  return HtmlEncode(settings.title) + "-" + HtmlEncode(settings.web) + std::string(kTitleTail);
}

void WriteDocumentHead(Page& page, std::string_view style_sheet) {
  const SiteSettings& s = page.settings;
  // Nearly all of it is the keywords and description, the same on every
  // page: converted once per thread while the title and style stay.
  thread_local FixedBlock block;
  block.Write(page.Response, BlockKey("head").Add(style_sheet).Add(s.title).Add(s.web).Text(), [&] {
    std::string out =
        "<HTML>\r\n"
        "<HEAD>\r\n"
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<meta name=\"robots\" content=\"index,follow\">\r\n";
    out += "<meta name=\"keywords\" content=\"" + std::string(kKeywords) + "\">\r\n";
    out += "<meta name=\"description\" content=\"" + std::string(kDescription) + "\">\r\n";
    out += kContentType;
    out += StyleSheetLink(style_sheet);
    out += kHeaderStyle;
    out += "<title>" + SiteTitleText(s) + "</title>\r\n";
    out += kOpenWindowScript;
    out += kBodyStart;
    return out;
  });
}

void WriteReducedHead(Page& page) {
  thread_local FixedBlock block;
  block.Write(page.Response, [] {
    std::string out = StyleSheetLink(kDirectoryStyleSheet);
    out += kHeaderStyle;
    out += kContentType;
    out += kOpenWindowScript;
    out += kBodyStart;
    return out;
  });
}

namespace {

std::string MemberBox(bool member) {
  std::string out =
      "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
      "  <tr>\r\n"
      "    <td height=\"30\" align=\"right\">";
  if (!member) {
    out += "<form name=\"userLogin\" method=\"post\" action=\"loginchk.asp\" style=\"margin:0\">";
    out += "帐号：<input name=\"username\" type=\"text\" class=\"inputa\" maxlength=\"20\" size=\"11\"> ";
    out += "密码：<input name=\"password\" type=\"password\" class=\"inputa\" maxlength=\"40\" size=\"11\"> ";
    out += "<input type=\"submit\" name=\"I3\" value=\"用户登陆\" class=\"inputb\"> ";
    out += PopupButton("免费注册", "reg.asp", kRegistrationPopupHeight) + " ";
    out += PopupButton("密码找回", "GetPWD.asp", 280) + " ";
    out += PopupButton("查看帮助", "help.asp", 328);
    out += "</form>";
  } else {
    bool first = true;
    for (const MemberLink& link : kMemberLinks) {
      if (!first) out += " ";
      first = false;
      out += "<a href=\"" + std::string(link.page) + "\">" + std::string(link.label) + "</a>";
    }
  }
  out += "</td>\r\n"
         "  </tr>\r\n"
         "</table>\r\n";
  return out;
}

std::string NavigationBlock() {
  std::string out =
      "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
      "  <tr>\r\n"
      "    <td width=\"169\" rowspan=\"2\"><img src=\"toppic/top_r1_c1.jpg\" width=\"169\" height=\"63\"></td>\r\n"
      "    <td width=\"591\" height=\"6\"><img src=\"toppic/top_r1_c2.jpg\" width=\"591\" height=\"6\"></td>\r\n"
      "  </tr>\r\n"
      "  <tr>\r\n"
      "    <td width=\"591\" height=\"57\" background=\"toppic/top_r2_c4.jpg\">"
      "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n";
  for (const auto& row : kNavigationRows) {
    out += "        <tr>\r\n";
    for (const NavigationLink& link : row) AppendNavigationCell(out, link);
    out += "        </tr>\r\n";
  }
  out += "      </table></td>\r\n"
         "  </tr>\r\n";
  return out;
}

std::string AdvertisementRow() {
  std::string out = "  <tr>\r\n    <td colspan=\"2\" align=\"center\">";
  const std::string network = OutsideScriptTag("AdNetworkScript");
  if (!network.empty()) {
    out += "<script type=\"text/javascript\">var ad_network_account = \"" +
           ScriptStringEncode(Installation().Get("AdNetworkAccount")) + "\";</script>";
    out += network;
  }
  out += "</td>\r\n  </tr>\r\n";
  return out;
}

}  // namespace

// The blocks below show constants and installation settings alone.

void WriteMemberBox(Page& page) {
  // Only the name decides which box shows: the pages behind the member
  // links make the full check of the login state themselves.
  const bool member = !page.Request.Cookies(kMemberCookie, "username").empty();
  thread_local FixedBlock boxes[2];
  boxes[member].Write(page.Response, [&] { return MemberBox(member); });
}

void WriteNavigationBlock(Page& page) {
  thread_local FixedBlock block;
  block.Write(page.Response, NavigationBlock);
}

void WriteAdvertisementRow(Page& page) {
  thread_local FixedBlock block;
  block.Write(page.Response, AdvertisementRow);
}

std::string BarRow(std::string_view content) {
  std::string out(kBarRowStart);
  out += content;
  out += kBarRowEnd;
  return out;
}

void WriteBarRow(Page& page, std::string_view content) { page.Response.Write(BarRow(content)); }

namespace {

void MakeSearchBar(Page& page) {
  std::string out(kBarRowStart);
  out += "<form name=\"myform\" method=\"post\" action=\"search1.asp\" style=\"margin:0\">";
  out += "<input name=\"key\" type=\"text\" class=\"inputa\" size=\"13\">\r\n";
  page.Response.Write(out);
  out.clear();

  // The sub-categories go to the browser whole; changelocation() picks
  // those of the chosen category.
  out += SearchSubcategoryScript(page);

  page.Rs = Recordset();
  page.sql = "select id, class1 from class1 order by paixu desc";
  page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockReadOnly);
  if (page.Rs.Eof()) {
    out += kNoCategoryText;
    page.Response.Write(out);
    page.Response.End();
  }
  out += "<select name=\"class1\" class=\"inputa\" size=\"1\" "
         "onChange=\"changelocation(document.myform.class1.options[document.myform.class1.selectedIndex].value)\">\r\n"
         "<option value=\"0\" selected>选择大类</option>\r\n";
  for (; !page.Rs.Eof(); page.Rs.MoveNext()) {
    out += "<option value=\"" + HtmlEncode(Trim(page.Rs("id").Text())) + "\">" +
           HtmlEncode(Trim(page.Rs("class1").Text())) + "</option>\r\n";
  }
  page.Rs.Close();
  out += "</select>\r\n"
         "<select name=\"class2\" class=\"inputa\">\r\n"
         "<option value=\"0\" selected> 二级分类表</option>\r\n"
         "</select>\r\n"
         "<select name=\"leixing\" class=\"inputa\">\r\n";
  for (int i = 1; i <= 9; ++i) {
    out += "<option value=\"" + std::to_string(i) + "\">" + HtmlEncode(page.settings.leixing[i]) + "</option>\r\n";
  }
  out += "</select>\r\n"
         "<input type=\"submit\" name=\"B1\" value=\"好运气\" class=\"inputb\">\r\n"
         "<img src=\"img/hot.gif\" width=\"21\" height=\"7\"> ";
  out += TypeQuickLinks();
  out += "</form>";
  out += kBarRowEnd;
  page.Response.Write(out);
}

}  // namespace

void WriteSearchBar(Page& page) {
  // The categories and the settings' type names are all it shows.
  WriteMadeFromFile(page, BlockKey("frame/search-bar").AddTypeNames(page.settings).Text(),
                    [&] { MakeSearchBar(page); });
}

void WriteClosing(Page& page) { WriteConstant(page.Response, "</table>\r\n"); }

}  // namespace tarvenix::frame
