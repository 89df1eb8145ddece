#include "pages/search/result_row.h"

#include <string>

#include "pages/browse/notice_row.h"
#include "pages/search/search_page.h"
#include "pages/search/search_statement.h"

namespace tarvenix::search {
namespace {

constexpr int64_t kTitleCharacters = 17;

std::string CellStart(std::string_view attributes) {
  return "<td " + std::string(attributes) + " height=\"27\" background=\"image/22.gif\">";
}

struct SubCategory {
  std::string id, name;
};

// Empty id and name when the sub-category is gone.
SubCategory FindSubCategory(Connection& conn, const Variant& class2) {
  Recordset rs;
  rs.Open("select id, class2 from class2 where id = ?", conn, adOpenKeyset, adLockReadOnly, {class2});
  if (rs.Eof()) return {};
  return {rs("id").Text(), rs("class2").Text()};
}

// The city's name; a notice's `shi` that is no number throws.
std::string CityName(Connection& conn, const Variant& shi) {
  Recordset rs;
  rs.Open("select id, shi from shi where id = ?", conn, adOpenKeyset, adLockReadOnly,
          {NumberParameter(shi.Text())});
  return rs.Eof() ? std::string() : rs("shi").Text();
}

}  // namespace

void WriteResultRow(SearchPage& page, const Recordset& rs) {
  Response& out = page.Response;
  const DateTime now = Now();
  out.Write("<tr bgcolor=\"f5f5f5\">\r\n" + CellStart("bgcolor=\"#FFFFFF\" align=\"left\""));

  page.ResumeOne([&] {
    // The top category's link value is the notice's own: it is the id the
    // top-category table would give back, and stays right when that row
    // is gone.
    const SubCategory sub = FindSubCategory(page.conn, rs("class2"));
    out.Write("[<a href=\"info.asp?class1=" + UrlEncode(rs("class1").Text()) + "&class2=" + UrlEncode(sub.id) +
              "&dick=2\"><font color=\"#FF0000\">" + HtmlEncode(sub.name) + "</font></a>]→");
  });
  page.ResumeOne([&] {
    out.Write(browse::TitleLinkStart(rs("id"), rs("name"), rs("fbsj")) +
              HtmlEncode(Left(rs("biaoti").Text(), kTitleCharacters)));
  });
  out.Write("</a></td>\r\n" + CellStart("width=\"8%\" bgcolor=\"#FAFAFA\"") + "<div align=\"center\">");
  page.ResumeOne([&] { out.Write(browse::PriceText(rs("jiage"))); });
  out.Write("</div></td>\r\n" + CellStart("width=\"8%\" bgcolor=\"#FFFFFF\"") +
            "<div align=\"center\"><font color=\"#353535\">");
  page.ResumeOne([&] { out.Write(HtmlEncode(CityName(page.conn, rs("shi")))); });
  out.Write("</font></div></td>\r\n" + CellStart("width=\"16%\" align=\"center\" bgcolor=\"#FAFAFA\"") +
            "<font color=\"#353535\">");
  page.ResumeOne([&] { page.dicksj(rs("fbsj")); });
  out.Write("</font></td>\r\n" + CellStart("width=\"6%\" align=\"center\" bgcolor=\"#ffffff\""));
  page.ResumeOne([&] { out.Write(browse::DealText(rs("zt"))); });
  out.Write("</td>\r\n" + CellStart("width=\"9%\" align=\"center\" bgcolor=\"#FAFAFA\""));
  page.ResumeOne([&] { out.Write(browse::ValidityText(rs("dqsj"), now)); });
  out.Write("</td>\r\n</tr>\r\n");
}

}  // namespace tarvenix::search
