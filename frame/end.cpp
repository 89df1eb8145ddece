// The page `end`: the footer of the public pages. It loads nothing and
// writes the four settings the including page holds; on its own the four
// are empty and the footer is written all the same.
#include <string>

#include "frame/fragments.h"
#include "frame/outside_links.h"
#include "frame/popups.h"
#include "runtime/fixed_text.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace fragment {

namespace {

std::string FooterStart() {
  std::string out(frame::kOpenWindowScript);
  out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
         "<style type=\"text/css\">\r\n"
         "<!--\r\n"
         ".style4 {color: #FFFFFF}\r\n"
         "body {\r\n"
         "\tbackground-image: url(image/bg.jpg);\r\n"
         "\tmargin-left: 0px;\r\n"
         "\tmargin-top: 0px;\r\n"
         "}\r\n"
         "-->\r\n"
         "</style>\r\n"
         "<TABLE width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" bgcolor=\"#FFFFFF\">\r\n"
         "  <TBODY>\r\n"
         "  <TR>\r\n"
         "    <TD height=\"30\" align=\"center\" bgcolor=\"#E6E6E6\">关于我们      ‖ 帮助中心 ‖服务条款‖网络广告‖市场合作‖"
         "<a href=\"gbook.asp\">客户留言</a>‖"
         "<a href=\"javascript:;\" onClick=\"MM_openBrWindow('add.asp','',"
         "'scrollbars=yes,resizable=yes,width=580,height=400')\">"
         "友情链接</a></TD>\r\n"
         "  </TR>\r\n"
         "  <TR>\r\n    <TD height=\"1\" bgcolor=\"#CCCCCC\"></TD>\r\n  </TR>\r\n"
         "  <TR>\r\n    <TD height=\"1\" bgcolor=\"#efefef\"></TD>\r\n  </TR>\r\n"
         "  <TR>\r\n"
         "    <TD align=\"center\"><p style=\"line-height: 150%\">&nbsp;";
  return out;
}

std::string LicenceLinkStart() {
  return "&nbsp;&nbsp;备案/经营许可证号：<a href=\"" + frame::OutsideHref("IcpRegistryAddress") +
         "\" target=\"_blank\"><font color=\"#DB0000\">";
}

std::string LicenceLinkEnd() {
  return "</font></a>" + frame::OutsideScriptTag("StatisticsScript") +
         "</p>\r\n"
         "      <p>Copyright &copy; 2005-2008 <b><font color=\"#DB0000\">";
}

constexpr std::string_view kBeforePhone = "</font></b> All Rights Reserved\t\tQQ：";

constexpr std::string_view kFooterEnd =
    "<br>\r\n"
    "      </p></TD>\r\n"
    "  </TR>\r\n"
    "  <TR>\r\n"
    "    <TD align=\"center\">法律声明：本站只提供二手信息交流平台，交易者自行分辨真假，如有损失，本站概不负责。</TD>\r\n"
    "  </TR>\r\n"
    "  </TBODY></TABLE>\r\n";

}  // namespace

// The markup around the four settings is made once per thread: it shows
// constants and installation settings alone.
void end(Page& page) {
  const SiteSettings& s = page.settings;
  thread_local FixedBlock start, licence_start, licence_end;
  start.Write(page.Response, FooterStart);
  page.Response.Write(HtmlEncode(s.title));
  licence_start.Write(page.Response, LicenceLinkStart);
  page.Response.Write(HtmlEncode(s.logo));
  licence_end.Write(page.Response, LicenceLinkEnd);
  page.Response.Write(HtmlEncode(s.web));
  WriteConstant(page.Response, kBeforePhone);
  page.Response.Write(HtmlEncode(s.tel));
  WriteConstant(page.Response, kFooterEnd);
}

}  // namespace fragment

namespace {

class Class125 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::end(*this); }
};

}  // namespace

TARVENIX_PAGE("end", Class125);

}  // namespace tarvenix
