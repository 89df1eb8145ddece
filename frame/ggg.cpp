// The page `ggg`: the left column of the public list and detail pages: the
// post button, the everyday-tools box, two advertisement slots and the
// fifteen newest recommended notices.
#include <string>

#include "frame/everyday_tools.h"
#include "frame/fragments.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::size_t kToolCount = 15;
constexpr int64_t kRecommendedRows = 15;
constexpr int64_t kTitleLength = 12;

std::string AdvertisementSlot(std::string_view adid) {
  return "  <tr>\r\n    <td align=\"center\"><script language=\"JavaScript\" src=\"ads/ad.asp?adid=" +
         std::string(adid) + "\"></script></td>\r\n  </tr>\r\n";
}

constexpr std::string_view kGap = "  <tr>\r\n    <td height=\"5\"></td>\r\n  </tr>\r\n";

std::string ToolsBox() {
  std::vector<frame::ToolLink> tools = frame::EverydayTools();
  if (tools.size() > kToolCount) tools.resize(kToolCount);
  std::string box =
      "  <tr>\r\n"
      "    <td><table width=\"214\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
      "      <tr>\r\n"
      "        <td colspan=\"3\"><img src=\"img/bianmin_1.jpg\" width=\"214\" height=\"33\"></td>\r\n"
      "      </tr>\r\n"
      "      <tr>\r\n"
      "        <td width=\"6\" background=\"img/bianmin_2.jpg\"></td>\r\n"
      "        <td width=\"202\" background=\"img/bianmin_3.jpg\">"
      "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n";
  for (std::size_t i = 0; i < tools.size(); i += 3) {
    box += "          <tr>\r\n";
    for (std::size_t j = i; j < i + 3; ++j) {
      box += "            <td height=\"20\" align=\"center\">";
      if (j < tools.size()) box += frame::ToolAnchor(tools[j]);
      box += "</td>\r\n";
    }
    box += "          </tr>\r\n";
  }
  box +=
      "        </table></td>\r\n"
      "        <td width=\"6\" background=\"img/bianmin_4.jpg\"></td>\r\n"
      "      </tr>\r\n"
      "      <tr>\r\n"
      "        <td colspan=\"3\"><img src=\"img/bianmin_5.jpg\" width=\"214\" height=\"8\"></td>\r\n"
      "      </tr>\r\n"
      "    </table></td>\r\n"
      "  </tr>\r\n";
  return box;
}

void WriteLeftColumn(Page& page) {
  std::string out =
      "<html>\r\n"
      "<head>\r\n"
      "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
      "<title></title>\r\n"
      "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
      "<style type=\"text/css\">\r\n"
      "<!--\r\n"
      "a {text-decoration: none}\r\n"
      "-->\r\n"
      "</style>\r\n"
      "</head>\r\n"
      "<body bgcolor=\"#EFEFEF\" link=\"#FFFFFF\" vlink=\"#FFFFFF\" alink=\"#FFFFFF\">\r\n"
      "<table width=\"214\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" class=\"font_10_e_blue\">\r\n"
      "  <tr>\r\n"
      "    <td><a href=\"addxinxi.asp\"><img src=\"img/addxx.jpg\" width=\"214\" height=\"50\" border=\"0\"></a></td>\r\n"
      "  </tr>\r\n";
  out += kGap;
  out += ToolsBox();
  out += kGap;
  out += AdvertisementSlot("ggg01");
  out += kGap;
  out +=
      "  <tr>\r\n"
      "    <td><table width=\"214\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
      "      <tr>\r\n"
      "        <td colspan=\"3\"><img src=\"img/gggtui_1.jpg\" width=\"214\" height=\"33\"></td>\r\n"
      "      </tr>\r\n"
      "      <tr>\r\n"
      "        <td width=\"6\" background=\"img/gggtui_2.jpg\"></td>\r\n"
      "        <td width=\"202\" bgcolor=\"#FFFFFF\">";
  page.Response.Write(out);
  out.clear();

  // Recommended for the text lists and approved: the detail page refuses
  // the others.
  int64_t ae1 = 1;
  page.Rs = Recordset();
  page.sql = "select id, biaoti from xinxi where tj = 'tui' and +yz = 1 order by id desc limit " +
             std::to_string(kRecommendedRows);
  page.Rs.Open(page.sql, page.conn, adOpenStatic, adLockReadOnly);
  while (!page.Rs.Eof()) {
    out += "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td height=\"20\">·"
           "<a href=\"xinfo.asp?dick=" +
           UrlEncode(page.Rs("id").Text()) + "\" target=\"_blank\">" +
           HtmlEncode(Left(page.Rs("biaoti").Text(), kTitleLength)) + "</a></td></tr></table>\r\n";
    if (++ae1 > kRecommendedRows) break;
    page.Rs.MoveNext();
  }
  page.Rs.Close();
  page.Rs = Recordset();

  out +=
      "</td>\r\n"
      "        <td width=\"6\" background=\"img/gggtui_3.jpg\"></td>\r\n"
      "      </tr>\r\n"
      "      <tr>\r\n"
      "        <td colspan=\"3\"><img src=\"img/gggtui_4.jpg\" width=\"214\" height=\"8\"></td>\r\n"
      "      </tr>\r\n"
      "    </table></td>\r\n"
      "  </tr>\r\n";
  out += kGap;
  out += AdvertisementSlot("ggg02");
  out +=
      "</table>\r\n"
      "<table width=\"214\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
      "  <tr>\r\n    <td></td>\r\n  </tr>\r\n"
      "</table>\r\n"
      "</body>\r\n"
      "</html>\r\n";
  page.Response.Write(out);
}

}  // namespace

namespace fragment {

void ggg(Page& page) {
  WriteMadeFromFile(page, "frame/ggg", [&] { WriteLeftColumn(page); });
}

}  // namespace fragment

namespace {

class Class132 : public Page {
 public:
  using Page::Page;
  void AspClassInit() override { fragment::ggg(*this); }
};

}  // namespace

TARVENIX_PAGE("ggg", Class132);

}  // namespace tarvenix
