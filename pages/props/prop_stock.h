// What the prop pages share: the bound of a prop stock and of every 1…N
// choice list, the reading of a count a request sends, and the short
// answers (alert scripts).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvenix {

class Page;

// What the prop popups answer when a request is refused, when the member
// has none of the prop, and when the stock is smaller than asked.
inline constexpr std::string_view kPropRefused = "参数错误！";
// The style sheet line the prop popups begin with.
inline constexpr std::string_view kPopupStyleLine = "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n";
inline constexpr std::string_view kNoProps = "你还没有道具，请先购买道具！";
inline constexpr std::string_view kNotEnoughProps = "没有足够的道具！";
// What they answer when the disk refuses the change.
inline constexpr std::string_view kPropsNotStored = "系统忙，道具没有变动，请稍后再试！";

// No purchase takes a stock past it, and no choice list offers more.
inline constexpr int64_t kPropStockLimit = 999;

// The length of a list of 1…n: n itself, but never below 0 nor above the
// bound.
int64_t ChoiceCount(int64_t n);
// The same for a real number of choices (an amount over a price): its whole
// part, bounded; a value that is no number gives 0.
int64_t ChoiceCount(double n);

// A count as the prop pages accept it: decimal digits only, no sign, no
// leading zero (but "0" itself), at most the bound's size of digits and
// so below 10^9. Anything else, the empty text included, is none.
std::optional<int64_t> PropCount(std::string_view text);

// A notice id as the popups take it: decimal digits only (at most 18).
std::optional<int64_t> PopupNoticeId(std::string_view text);

// The member's stock of the prop `prop` ('a' to 'd', its [user] column),
// read through the page's Rs and sql; none when the member has no row.
std::optional<int64_t> MemberPropStock(Page& page, char prop, const std::string& username);

// The points a use of props earns, an SQL value over the newest settings
// row with one parameter, the number of props of kind `prop` ('a' to 'd'):
// the currency they cost over `jf_4`, rounded down. Earned on use rather than
// on purchase, since props sell back at their price.
std::string PointsForUseSql(char prop);
// The points a return of used props to the stock takes back: the same,
// rounded up, so a use and its return never gain a point.
std::string PointsForReturnSql(char prop);

// The whole number below or at a / b (b > 0).
int64_t FloorDivide(int64_t a, int64_t b);

// "<script language=JavaScript>" CR "alert('message');" navigation "</script>"
std::string AlertScript(std::string_view message, std::string_view navigation);
// The navigation statement to a page of the site.
std::string GoTo(std::string_view page);

}  // namespace tarvenix
