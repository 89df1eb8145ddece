/*
 * Writes the paged notice table that the list pages share. WriteListing picks the VIP or the
 * ordinary selection from the owner's flag, and WriteSelection queries, fills `pager` and calls
 * the page's callbacks with Rs on each row. It replaces the recordset in Rs, so owner fields must
 * be read beforehand.
 */
#include "pages/shop/shop_listing.h"

#include <cmath>
#include <optional>

#include "platform/db/messages.h"

namespace tarvenix::shop {

// The shape is held by reference and must outlive the page.
ShopListPage::ShopListPage(HostObjects& host, FrameKind kind, const ListingShape& shape)
    : ShopPage(host, kind), shape_(shape) {}

void ShopListPage::pages() {
  Procedure("pages", [&] { Response.Write(ShopPagerHtml(pager, shape_.layout)); });
}

void ShopListPage::WriteListing(int64_t page_size, int64_t ordinary_cap, const std::function<void()>& header,
                                const std::function<void()>& row) {
  if (IsVip(vip)) WriteSelection(true, page_size, ordinary_cap, header, row);
  if (IsOrdinary(vip)) WriteSelection(false, page_size, ordinary_cap, header, row);
}

void ShopListPage::WriteSelection(bool vip_selection, int64_t page_size, int64_t ordinary_cap,
                                  const std::function<void()>& header, const std::function<void()>& row) {
  Response.Write(
      "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
      "bordercolor=\"#111111\" width=\"100%\" height=\"100%\">\r\n");
  k = 0;
  const std::string requested = Request("page");
  pager.this_page_text = requested.empty() ? "1" : requested;
  pager.username = username;

  std::string where = "username = ? and yz = 1";
  where += shape_.condition;
  Params params{username};
  if (vip_selection) {
    sql = "select " + std::string(shape_.vip_columns) + " from xinxi where " + where + " order by b desc, id desc";
  } else {
    // A cap below one is a setting the list cannot honour, never "no limit".
    if (ordinary_cap < 1) throw ScriptError(db::kArgumentOutOfRange);
    // The placeholders are filled in order, so the name stays first and the cap last.
    sql = "select * from xinxi where " + where + " order by b desc, id desc limit ?";
    params.emplace_back(static_cast<long long>(ordinary_cap));
  }
  // The page asked for is only looked at once the set has rows.
  const std::optional<double> number = NumericValue(Variant(pager.this_page_text));
  // Rounds halves to even, so 2.5 asks for page 2. Text, values below 1 and values too large to
  // convert ask for page 1.
  const int64_t wanted =
      number && *number >= 1 && *number < 1e15 ? static_cast<int64_t>(std::nearbyint(*number)) : 1;
  Rs = Recordset();
  Rs.OpenPage(sql, conn, page_size, wanted, params);
  if (Rs.RecordCount() == 0) {
    Response.Write(kNoNoticesText);
    Response.Write("</table>\r\n");
    return;
  }
  Pagesize = Rs.PageSize();
  pager.Allrecord = Rs.RecordCount();
  pager.Allpage = Rs.PageCount();
  // Text such as "abc" fails only here, so an owner without notices still gets the plain message.
  if (!number) throw ScriptError("类型不匹配");
  pager.ThisPage = *number;
  if (pager.ThisPage < 1) {
    pager.ThisPage = 1;
    pager.this_page_text = "1";
  }
  header();
  while (!Rs.Eof()) {
    row();
    ++k;
    Rs.MoveNext();
    // k has already been raised, so a page size of 10 stops after the tenth row.
    if (k >= Pagesize) break;
  }
  Response.Write("<tr>\r\n<td colspan=\"" + std::to_string(shape_.columns) +
                 "\" height=\"13\" align=\"center\" style=\"border-left: 1px solid #F4F4F2; "
                 "border-right: 1px solid #F4F4F2\">");
  // Exactly one full page needs no pager; the row around it is written regardless.
  if (pager.Allrecord > Pagesize) pages();
  Response.Write("</td>\r\n</tr>\r\n<tr>\r\n<td colspan=\"" + std::to_string(shape_.columns) +
                 "\" height=\"12\" style=\"border-top: 1px solid #F4F4F2\"></td>\r\n</tr>\r\n</table>\r\n");
}

}  // namespace tarvenix::shop
