/*
 * Builds the pager table as one string from a PagerState, without writing a response itself.
 * ShopPagerHtml picks an indentation and a first row by layout, then sends each navigation label
 * through Link or Grey, depending on where ThisPage stands. Username and page text arrive raw and
 * are escaped here.
 */
#include "pages/shop/shop_pager.h"

#include <string_view>

#include "platform/text/encode.h"
#include "platform/text/script.h"

namespace tarvenix::shop {
namespace {

// The label goes in as markup, unescaped, so pass fixed text only.
std::string Link(double page, std::string_view username, std::string_view label) {
  return "<a href=\"?page=" + NumberText(page) + "&username=" + UrlEncode(username) + "#1\">" + std::string(label) +
         "</a>&nbsp;";
}

std::string Grey(std::string_view label) { return "<font color=\"#767676\">" + std::string(label) + "</font>&nbsp;"; }

std::string Number(std::string_view text) { return "<font color=\"#C95100\">" + std::string(text) + "</font>"; }

}  // namespace

std::string ShopPagerHtml(const PagerState& s, PagerLayout layout) {
  const bool list = layout == PagerLayout::kList;
  const std::string outer(list ? 15 : 8, ' ');
  const std::string inner(list ? 21 : 12, ' ');
  const std::string cell = inner + "<td height=\"24\" align=\"center\">";

  std::string html = outer +
                     "<table width=\"445\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                     "style=\"border-collapse: collapse\" bordercolor=\"#111111\">\r\n";
  html += outer + "<tr>\r\n";
  html += list ? inner + "<td colspan=\"4\" height=\"15\"><p align=\"center\">\r\n"
               : inner + "<td colspan=\"4\" height=\"24\"><p align=\"center\"></p></td>\r\n";
  html += outer + "</tr>\r\n" + outer + "<tr>\r\n";
  html += cell + "共有" + Number(std::to_string(s.Allrecord)) + "条记录</td>\r\n";
  html += cell + "共" + Number(std::to_string(s.Allpage)) + "页</td>\r\n";
  html += cell + "现在是第" + Number(HtmlEncode(s.this_page_text)) + "页</td>\r\n";
  html += cell;
  // Any value under 2 has no previous page, so 1.5 or -3 also gets grey labels.
  if (s.ThisPage < 2) {
    html += Grey("首页") + Grey("上一页");
  } else {
    html += Link(1, s.username, "首页") + Link(s.ThisPage - 1, s.username, "上一页");
  }
  // ThisPage may be fractional, so the test asks for a whole page ahead: 3 - 2.5 = 0.5 stays grey,
  // 3 - 2 = 1 links. No records give 0 - 1 = -1, also grey.
  if (static_cast<double>(s.Allpage) - s.ThisPage < 1) {
    html += Grey("下一页") + Grey("尾页");
  } else {
    html += Link(s.ThisPage + 1, s.username, "下一页") + Link(static_cast<double>(s.Allpage), s.username, "尾页");
  }
  html += "</td>\r\n" + outer + "</tr>\r\n" + outer + "</table>\r\n" + std::string(list ? 16 : 6, ' ');
  return html;
}

}  // namespace tarvenix::shop
