#include "pages/browse/notice_replies_block.h"

#include <functional>

#include "pages/browse/lenient_tests.h"
#include "pages/browse/text_to_html.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix::browse {
namespace {

void WriteReply(Page& page, int64_t k) {
  Response& out = page.Response;
  const Recordset& rs = page.Rs;
  out.Write(
      "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
      "<tr bgcolor=\"#FAFAFA\">\r\n<td width=\"5%\" align=\"center\"><b>" +
      std::to_string(k) + "</b></td>\r\n<td width=\"95%\"><b>该信息由<font color=\"#CC0000\">");
  page.ResumeOne([&] { out.Write(HtmlEncode(Trim(rs("username").Text()))); });
  out.Write("</font>在<font color=\"#CC0000\">");
  page.ResumeOne([&] { out.Write(HtmlEncode(Trim(rs("hfsj").Text()))); });
  out.Write(
      "</font>回复</b></td>\r\n</tr>\r\n"
      "<tr><td colspan=\"2\" height=\"1\" bgcolor=\"#CCCCCC\"></td></tr>\r\n"
      "<tr>\r\n<td width=\"5%\">&nbsp;</td>\r\n<td width=\"95%\"><span style=\"word-break:break-all\">");
  page.ResumeOne([&] { out.Write(HTMLEncode(page, rs("neirong")).value_or("")); });
  out.Write("</span></td>\r\n</tr>\r\n</table>\r\n");
}

}  // namespace

void WriteNoticeRepliesBlock(Page& page, const std::string& dick) {
  Response& out = page.Response;
  out.Write("<td>");
  bool has_replies = false;
  page.ResumeOne([&] {
    has_replies = PassesNumberTest(page.Rs("hfcs"), 1, std::greater_equal<double>());
  });
  if (has_replies) {
    page.ResumeOne([&] { page.Rs.Close(); });
    int64_t k = 1;
    // The counter only gates the list: every stored reply is shown, in the
    // order they were stored.
    const bool opened = page.ResumeOne([&] {
      page.Rs = Recordset();
      page.sql = "select * from hf where xxid = ? order by id";
      page.Rs.Open(page.sql, page.conn, adOpenKeyset, adLockReadOnly, {dick});
    });
    while (opened && !page.Rs.Eof()) {
      WriteReply(page, k);
      page.Rs.MoveNext();
      ++k;
    }
  }
  out.Write(
      "</td>\r\n</tr>\r\n</table>\r\n"
      "</td></tr>\r\n"
      "<tr><td colspan=\"3\" height=\"6\" bgcolor=\"#FFFFFF\"></td></tr>\r\n"
      "</table>\r\n"
      "</td></tr>\r\n"
      "</table>\r\n"
      "</td></tr>\r\n"
      "</table>\r\n"
      "</td>\r\n"
      "<td width=\"4\" bgcolor=\"#E6E6E6\"></td>\r\n"
      "</tr>\r\n"
      "</table>\r\n"
      "</body>\r\n"
      "</html>\r\n");
}

}  // namespace tarvenix::browse
