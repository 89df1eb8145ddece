#include "pages/search/result_row.h"

#include <optional>
#include <string>

#include "pages/browse/dicksj.h"
#include "pages/browse/notice_row.h"
#include "pages/browse/row_cell.h"
#include "pages/browse/row_text.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/made_from_file.h"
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
  // Looked up in the whole table, read once per page from what the handle
  // keeps, instead of a query for each of the twenty or so a page names.
  // A notice's sub-category is a whole number (the column holds no other).
  if (!all_read_) {
    for (Recordset rows = RowsMadeFromFile(conn, "select id, class2 from class2", {}); !rows.Eof(); rows.MoveNext())
      by_id_.emplace(rows(0).Integer(), SubCategory{rows(0).Text(), rows(1).Text()});
    all_read_ = true;
  }
  static const SubCategory kGone;
  if (class2.type() != Variant::Type::Integer) return kGone;
  const auto found = by_id_.find(class2.Integer());
  return found != by_id_.end() ? found->second : kGone;
}

const std::string& RowLookups::CityNameOf(Connection& conn, const Variant& shi) {
  std::string key = shi.Text();
  if (auto found = city_names_.find(key); found != city_names_.end()) return found->second;
  // Kept on the handle: a region's pages all name the same city.
  const Recordset rs = RowsMadeFromFile(conn, "select id, shi from shi where id = ?", {NumberParameter(key)});
  std::string name = rs.Eof() ? std::string() : rs("shi").Text();
  return city_names_.emplace(std::move(key), std::move(name)).first->second;
}

ResultFields::ResultFields(const Recordset& rs)
    : rs(rs),
      class1(rs, "class1"),
      class2(rs, "class2"),
      fbsj(rs, "fbsj"),
      id(rs, "id"),
      name(rs, "name"),
      biaoti(rs, "biaoti"),
      jiage(rs, "jiage"),
      shi(rs, "shi"),
      zt(rs, "zt"),
      dqsj(rs, "dqsj") {}

void WriteResultRow(SearchPage& page, const ResultFields& fields) {
  // The row is built whole in one string and written at once.
  struct Row {
    SearchPage& page;
    const ResultFields& fields;
    DateTime now;
    std::optional<DateTime> published;  // once the title cell has parsed it
    const Variant& operator()(const browse::RowField& field) const { return field.Read(fields.rs); }
    std::string scratch;
  } row{page, fields, Now(), {}, {}};
  std::string& line = fields.line;
  line.clear();
  line.reserve(1536);
  line.append(kRowStart);

  browse::AppendCell(page, line, [&row](std::string& text) {
    // The top category's link value is the notice's own: it is the id the
    // top-category table would give back, and stays right when that row
    // is gone.
    const SubCategory& sub = row.page.row_lookups.SubCategoryOf(row.page.conn, row(row.fields.class2));
    text.append("[<a href=\"info.asp?class1=");
    AppendUrlEncoded(text, browse::TextOf(row(row.fields.class1), row.scratch));
    text.append("&class2=");
    AppendUrlEncoded(text, sub.id);
    text.append("&dick=2\"><font color=\"#DB0000\">");
    AppendHtmlEncoded(text, sub.name);
    text.append("</font></a>]→");
  });
  browse::AppendCell(page, line, [&row](std::string& text) {
    row.published = CDate(row(row.fields.fbsj));
    browse::AppendTitleLinkStart(text, row(row.fields.id), row(row.fields.name), *row.published);
    AppendHtmlEncoded(text, LeftView(browse::TextOf(row(row.fields.biaoti), row.scratch), kTitleCharacters));
  });
  line.append(kPriceCell);
  browse::AppendCell(page, line, [&row](std::string& text) { browse::AppendPriceText(text, row(row.fields.jiage)); });
  line.append(kCityCell);
  browse::AppendCell(page, line, [&row](std::string& text) {
    AppendHtmlEncoded(text, row.page.row_lookups.CityNameOf(row.page.conn, row(row.fields.shi)));
  });
  line.append(kDateCell);
  browse::AppendCell(page, line, [&row](std::string& text) {
    browse::AppendDicksj(row.page, text, row(row.fields.fbsj), row.published);
  });
  line.append(kDealCell);
  browse::AppendCell(page, line, [&row](std::string& text) { text.append(browse::DealView(row(row.fields.zt))); });
  line.append(kValidityCell);
  // Unlike the lists' rows, the search rows close a bold that was never
  // opened before "天": "剩7</b>天".
  browse::AppendCell(page, line, [&row](std::string& text) {
    browse::AppendValidity(text, row(row.fields.dqsj), row.now, "</b>");
  });
  line.append("</td>\r\n</tr>\r\n");
  page.Response.Write(line);
}

}  // namespace tarvenix::search
