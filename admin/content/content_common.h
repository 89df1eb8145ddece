// Small pieces the category, region, announcement and guestbook
// administration pages share: the checks of the numbers a request names,
// the answers that close a popup or lead back to a list, and the refusal of
// a request that another site's page sent.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenix {
class Page;
}

namespace tarvenix::admin_content {

// A row id: decimal digits only, at most 18 of them (no sign, no blank).
bool IsRowId(std::string_view text);
// The id `text` spells; anything IsRowId refuses throws ScriptError
// ("类型不匹配"), so the page's failure path runs before any statement.
int64_t RowId(std::string_view text);

// A sort number or display flag: an optional sign and 1 to 18 digits.
bool IsWholeNumber(std::string_view text);
int64_t WholeNumber(std::string_view text);  // only after IsWholeNumber

// The timed return to a list: <meta http-equiv=refresh content="2;URL=x">.
std::string RefreshTo(std::string_view address, int seconds);

// The popup self-close: a body whose load handler closes the window after
// `milliseconds`, then a line break.
void cl(Page& page, int milliseconds = 2000);

// Whether the request that would change something did not come from the
// area's own pages (its Origin or Referer names another origin, or none).
bool FromAnotherSite(const Page& page);
// The refusal line and the timed return to `list_page`; ends the page.
[[noreturn]] void RefuseAndReturn(Page& page, std::string_view list_page);
// The refusal line in a popup that then closes itself (cl); ends the page.
[[noreturn]] void RefuseInPopup(Page& page, int milliseconds = 2000);

// The lines a refused sort number or display flag gets.
inline constexpr std::string_view kSortNotWhole = "<li>错误，排序数字必须是整数！";
inline constexpr std::string_view kFlagNotWhole = "显示方式错误！";

}  // namespace tarvenix::admin_content
