#include "pages/search/result_row.h"

#include <string>

#include "pages/browse/notice_row.h"
#include "pages/search/search_page.h"
#include "pages/search/search_statement.h"

namespace tarvenix::search {
namespace {

constexpr int64_t kTitleCharacters = 17;

// Each cell's opening, after the end of the cell before it: fixed texts,
// so that a row builds none of them.
constexpr std::string_view kRowStart =
    "<tr bgcolor=\"f5f5f5\">\r\n<td bgcolor=\"#FFFFFF\" align=\"left\" height=\"27\" background=\"image/22.gif\">";
constexpr std::string_view kPriceCell =
    "</a></td>\r\n<td width=\"8%\" bgcolor=\"#FAFAFA\" height=\"27\" background=\"image/22.gif\">"
    "<div align=\"center\">";
constexpr std::string_view kCityCell =
    "</div></td>\r\n<td width=\"8%\" bgcolor=\"#FFFFFF\" height=\"27\" background=\"image/22.gif\">"
    "<div align=\"center\"><font color=\"#353535\">";
constexpr std::string_view kDateCell =
    "</font></div></td>\r\n<td width=\"16%\" align=\"center\" bgcolor=\"#FAFAFA\" height=\"27\" "
    "background=\"image/22.gif\"><font color=\"#353535\">";
constexpr std::string_view kDealCell =
    "</font></td>\r\n<td width=\"6%\" align=\"center\" bgcolor=\"#ffffff\" height=\"27\" "
    "background=\"image/22.gif\">";
constexpr std::string_view kValidityCell =
    "</td>\r\n<td width=\"9%\" align=\"center\" bgcolor=\"#FAFAFA\" height=\"27\" "
    "background=\"image/22.gif\">";

}  // namespace

const SubCategory& RowLookups::SubCategoryOf(Connection& conn, const Variant& class2) {
  std::string key = class2.Text();
  if (auto found = sub_categories_.find(key); found != sub_categories_.end()) return found->second;
  Recordset rs;
  rs.Open("select id, class2 from class2 where id = ?", conn, adOpenKeyset, adLockReadOnly, {class2});
  SubCategory sub;
  if (!rs.Eof()) sub = {rs("id").Text(), rs("class2").Text()};
  return sub_categories_.emplace(std::move(key), std::move(sub)).first->second;
}

const std::string& RowLookups::CityNameOf(Connection& conn, const Variant& shi) {
  std::string key = shi.Text();
  if (auto found = city_names_.find(key); found != city_names_.end()) return found->second;
  Recordset rs;
  rs.Open("select id, shi from shi where id = ?", conn, adOpenKeyset, adLockReadOnly, {NumberParameter(key)});
  std::string name = rs.Eof() ? std::string() : rs("shi").Text();
  return city_names_.emplace(std::move(key), std::move(name)).first->second;
}

void WriteResultRow(SearchPage& page, const Recordset& rs) {
  Response& out = page.Response;
  const DateTime now = Now();
  out.Write(kRowStart);

  page.ResumeOne([&] {
    // The top category's link value is the notice's own: it is the id the
    // top-category table would give back, and stays right when that row
    // is gone.
    const SubCategory& sub = page.row_lookups.SubCategoryOf(page.conn, rs("class2"));
    std::string link = "[<a href=\"info.asp?class1=";
    link.append(UrlEncode(rs("class1").Text())).append("&class2=").append(UrlEncode(sub.id));
    link.append("&dick=2\"><font color=\"#FF0000\">").append(HtmlEncode(sub.name)).append("</font></a>]→");
    out.Write(link);
  });
  page.ResumeOne([&] {
    std::string title = browse::TitleLinkStart(rs("id"), rs("name"), rs("fbsj"));
    title.append(HtmlEncode(Left(rs("biaoti").Text(), kTitleCharacters)));
    out.Write(title);
  });
  out.Write(kPriceCell);
  page.ResumeOne([&] { out.Write(browse::PriceText(rs("jiage"))); });
  out.Write(kCityCell);
  page.ResumeOne([&] { out.Write(HtmlEncode(page.row_lookups.CityNameOf(page.conn, rs("shi")))); });
  out.Write(kDateCell);
  page.ResumeOne([&] { page.dicksj(rs("fbsj")); });
  out.Write(kDealCell);
  page.ResumeOne([&] { out.Write(browse::DealText(rs("zt"))); });
  out.Write(kValidityCell);
  // Unlike the lists' rows, the search rows close a bold that was never
  // opened before "天": "剩7</b>天".
  page.ResumeOne([&] { out.Write(browse::ValidityText(rs("dqsj"), now, "</b>")); });
  out.Write("</td>\r\n</tr>\r\n");
}

}  // namespace tarvenix::search
