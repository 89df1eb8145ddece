#include "pages/browse/list_search_form.h"

#include <string>

#include "frame/subcategory_script.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/block_key.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"

namespace tarvenix::browse {
namespace {

constexpr std::string_view kNoCategories = "请先添加栏目。";

void MakeListSearchForm(Page& page) {
  Response& out = page.Response;
  out.Write(
      "<form name=\"myform\" method=\"post\" action=\"search1.asp\">\r\n"
      "<table width=\"540\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" background=\"images/line2.jpg\">\r\n"
      "<tr>\r\n"
      "<td width=\"10\" height=\"30\">&nbsp;</td>\r\n"
      "<td>关键字：<input type=\"text\" name=\"key\" size=\"20\"></td>\r\n"
      "<td align=\"right\">\r\n");
  out.Write(frame::SearchSubcategoryScript(page));

  page.Rs = Recordset();
  page.sql = "select * from class1 order by paixu desc";
  page.Rs.Open(page.sql, page.conn, adOpenKeyset, adLockReadOnly);
  if (page.Rs.Eof() && page.Rs.Bof()) {
    out.Write(kNoCategories);
    out.End();
  }
  std::string lists =
      "<select name=\"class1\" onChange=\"changelocation(document.myform.class1.options[document.myform.class1."
      "selectedIndex].value)\">\r\n<option value=\"0\" selected>选择大类</option>\r\n";
  for (; !page.Rs.Eof(); page.Rs.MoveNext()) {
    lists += "<option value=\"" + HtmlEncode(Trim(page.Rs("id").Text())) + "\">" +
             HtmlEncode(Trim(page.Rs("class1").Text())) + "</option>\r\n";
  }
  page.Rs.Close();
  lists += "</select>\r\n<select name=\"class2\">\r\n<option value=\"0\" selected>二级分类</option>\r\n</select>\r\n";
  lists += "<select name=\"leixing\">\r\n";
  for (int i = 1; i <= 9; ++i)
    lists += "<option value=\"" + std::to_string(i) + "\">" + HtmlEncode(page.settings.leixing[i]) + "</option>\r\n";
  lists += "</select>\r\n";
  lists +=
      "<input type=\"submit\" name=\"B1\" value=\"搜索\" style=\"background-color:#E6E6E6; border:1px outset "
      "#F5F5F5\">\r\n";
  out.Write(lists);
  out.Write("</td>\r\n<td width=\"6\">&nbsp;</td>\r\n</tr>\r\n</table>\r\n</form>\r\n");
}

}  // namespace

void WriteListSearchForm(Page& page) {
  // The categories and the settings' type names are all it shows.
  WriteMadeFromFile(page, BlockKey("browse/list-search-form").AddTypeNames(page.settings).Text(),
                    [&] { MakeListSearchForm(page); });
}

}  // namespace tarvenix::browse
