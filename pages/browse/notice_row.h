// The notice row renderer: one notice as one list row of seven cells
// (type, title, price, views/replies, publish date, deal state, validity),
// the site's one style of notice rows. The list page writes whole rows;
// the home page and the search pages write some of the same cells in rows
// of their own, through the cell texts and WriteTitleContent below.
//
// Every test follows lenient_tests.h: a stored picture name counts as a
// picture, a price that is no number reads "面 议". All values are escaped
// for where they stand.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/browse/row_fields.h"
#include "platform/db/recordset.h"
#include "platform/text/variant.h"
#include "runtime/page_variables.h"

namespace tarvenix {
class Page;
}

namespace tarvenix::browse {

// Cell texts, without the <td>.

// "[label]" in the type's colour (type 1 #800000, 3 #008000, 2 and 4 and
// any other #FF00FF, 5 to 8 #ff0000); no match of "1".."8" is type 9.
std::string TypeLabel(const Variant& leixing, const SiteSettings& settings);
// The picture icon when `tupian` tests equal to 1 (a file name does).
std::string PictureIcon(const Variant& tupian);
// The opening anchor to the detail page in a new window, with the tooltip
// "<name>发布于<month>月<day>日".
std::string TitleLinkStart(const Variant& id, const Variant& name, const Variant& fbsj);
std::string TitleLinkStart(const Variant& id, const Variant& name, const DateTime& published);
// How much of a title the notice lists show; other lists of notices (the
// home page's) cut them shorter.
inline constexpr int64_t kListTitleCharacters = 20;

// The first `characters` characters of the title, plain without props, else
// in a font of colour "#" + a (so "#0" for a pin or picture prop alone).
std::string TitleText(const Variant& biaoti, const Variant& a, const Variant& b, const Variant& c,
                      int64_t characters = kListTitleCharacters);
// The pin marker and one picture per character of the pin days, unless
// they are the number 0.
std::string PinDigits(const Variant& b);
// "面 议" for 0, else the price as stored, no unit.
std::string PriceText(const Variant& jiage);
// "views/replies".
std::string ViewsAndReplies(const Variant& llcs, const Variant& hfcs);
// "完成" / "未完" in their colours, "" for any other state.
std::string DealText(const Variant& zt);
// "无限期" beyond 90 days, "剩N天", else "已失效"; an expiry that is no date
// counts as 0 days. `before_day` stands between N and "天".
std::string ValidityText(const Variant& dqsj, const DateTime& now, std::string_view before_day = {});

// The same cells into a string of the caller's, or as a view of a fixed
// text, so that a row builds no string of its own for them.
void AppendTitleLinkStart(std::string& out, const Variant& id, const Variant& name, const DateTime& published);
std::string_view PictureIconView(const Variant& tupian);
std::string_view DealView(const Variant& zt);
void AppendPriceText(std::string& out, const Variant& jiage);
void AppendValidity(std::string& out, const Variant& dqsj, const DateTime& now, std::string_view before_day = {});

// The title cell's content from the current row (icon, link, title cut to
// `title_characters`, pin digits), each piece skipped when it fails.
void WriteTitleContent(Page& page, const Recordset& rs, int64_t title_characters = kListTitleCharacters);
void WriteTitleContent(Page& page, const TitleFields& row, int64_t title_characters = kListTitleCharacters);

// One whole list row for the current row of the record set: "<tr>" to
// "</td></tr>". Each step that fails writes nothing and the row goes on.
void WriteNoticeRow(Page& page, const NoticeFields& row);

}  // namespace tarvenix::browse
