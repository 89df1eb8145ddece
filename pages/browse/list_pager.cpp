#include "pages/browse/list_pager.h"

#include "platform/text/encode.h"
#include "platform/text/script.h"

namespace tarvenix::browse {
namespace {

std::string Figure(std::string_view text) { return "<font color=\"#C95100\">" + HtmlEncode(text) + "</font>"; }

std::string Item(const ListPager& pager, std::string_view label, bool active, double page) {
  if (!active) return "<font color=\"#767676\">" + std::string(label) + "</font>&nbsp;";
  // Every value is URL-encoded, so the address needs no quotation marks.
  std::string href = "?page=" + UrlEncode(NumberText(page));
  for (const auto& [key, value] : pager.carried) href += "&" + key + "=" + UrlEncode(value);
  return "<a href=" + href + ">" + std::string(label) + "</a>&nbsp;";
}

}  // namespace

std::string ListPagerHtml(const ListPager& pager) {
  const bool has_previous = pager.this_page >= 2;
  const bool has_next = static_cast<double>(pager.Allpage) - pager.this_page >= 1;
  std::string html = "<table border=\"0\" align=\"right\" cellpadding=\"0\" cellspacing=\"0\">\r\n<tr>\r\n";
  html += "<td width=\"151\" align=\"center\"><b>共有&nbsp;" + Figure(std::to_string(pager.Allrecord)) +
          "&nbsp;条记录</b></td>\r\n";
  html += "<td width=\"126\" align=\"center\"><b>共 " + Figure(std::to_string(pager.Allpage)) + " 页</b></td>\r\n";
  html += "<td width=\"118\" align=\"center\"><b>现在是第 " + Figure(pager.this_page_text) + " 页</b></td>\r\n";
  html += "<td width=\"185\" align=\"right\"><b>";
  html += Item(pager, "首页", has_previous, 1);
  html += Item(pager, "上一页", has_previous, pager.this_page - 1);
  html += Item(pager, "下一页", has_next, pager.this_page + 1);
  html += Item(pager, "尾页", has_next, static_cast<double>(pager.Allpage));
  html += "</b></td>\r\n</tr>\r\n</table>\r\n";
  return html;
}

}  // namespace tarvenix::browse
