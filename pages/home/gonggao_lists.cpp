// The two lists of table gonggao on the home page: the site announcements
// (kind 0) at the top of the left column and the industry news (kind 1) in
// the middle column. Both open each item in the pop-up window "offer".
#include <string>

#include "pages/home/blocks.h"
#include "pages/home/queries.h"
#include "pages/home/row_values.h"
#include "runtime/page.h"

namespace tarvenix::home {
namespace {

constexpr int64_t kAnnouncementKind = 0;
constexpr int64_t kIndustryNewsKind = 1;

struct GonggaoList {
  int64_t kind;
  int64_t rows;
  int64_t title_characters;
  std::string_view popup_page;  // the announcements write it in capitals
  std::string_view cell_attributes;
};

constexpr GonggaoList kAnnouncements = {kAnnouncementKind, 5, 15, "GONGGAO.ASP", " height=\"20\""};
constexpr GonggaoList kIndustryNews = {kIndustryNewsKind, 7, 17, "gonggao.asp", " height=\"20\" valign=\"bottom\""};

// A script address: the item opens in the window "offer", which comes to
// the front, and the home page stays where it is.
std::string PopupHref(std::string_view popup_page, const Variant& id) {
  return "javascript:win=open('" + std::string(popup_page) + "?id=" + UrlEncode(id.Text()) +
         "','offer','width=450,height=250,status=no,menubar=no,scrollbars=yes,resizable=yes,top=0,"
         "left=0'); win.focus()";
}

// Plain for 0, red for 1; any other highlight value shows no title.
std::string Title(const Variant& te, const Variant& biaoti, int64_t characters) {
  if (HoldsNumber(te, 0)) return CutText(biaoti, characters);
  if (HoldsNumber(te, 1)) return "<span class=\"STYLE7\">" + CutText(biaoti, characters) + "</span>";
  return {};
}

void WriteList(Page& page, const GonggaoList& list, OnFailure mode) {
  Response& out = page.Response;
  out.Write("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n");
  ForEachRow(page, mode, sql::kGonggaoOfKind, {list.kind, list.rows}, [&](const Recordset& rs) {
    out.Write("  <tr>\r\n    <td" + std::string(list.cell_attributes) + ">·");
    Step(page, mode, [&] { out.Write("<a href=\"" + PopupHref(list.popup_page, rs("id")) + "\">"); });
    Step(page, mode, [&] { out.Write(Title(rs("te"), rs("biaoti"), list.title_characters)); });
    out.Write("</a></td>\r\n  </tr>\r\n");
  });
  out.Write("</table>\r\n");
}

}  // namespace

void WriteAnnouncements(Page& page) { WriteList(page, kAnnouncements, OnFailure::EndBody); }

void WriteIndustryNews(Page& page) { WriteList(page, kIndustryNews, OnFailure::SkipStatement); }

}  // namespace tarvenix::home
