// What the member and order administration pages share: the style-sheet
// link, the decimal-id test, the popups' self-closing body, comma lists of
// ids and names, and the one way these pages send a mail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvenix {

class Page;

namespace admin_members {

inline constexpr std::string_view kStyleLink = "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n";
inline constexpr std::string_view kBadParameter = "<li>参数错误！";


// A row key or a count as the request names it: decimal digits only (no
// sign, point or blank), at most 18 of them so it always fits the column.
bool IsDecimalDigits(std::string_view text);
// The value of such a text; nullopt for anything else.
std::optional<int64_t> DecimalValue(std::string_view text);

// The procedure cl: the body tag that closes the popup 2000 ms after load.
void cl(Page& page);

// The pieces of a comma list, each trimmed of blanks; empty pieces kept.
std::vector<std::string> SplitList(std::string_view list);

// One mail through the site's mail account. `recipient` must be one address
// (IsValidEmail) and no value may hold CR or LF; anything else, and a
// server that does not take the message, gives false with the reason in the
// error log under "mail"; so does a mail past the bounds of mail_limits.h.
// True only when the server took it.
struct MemberMail {
  std::string recipient;
  std::string from_name;
  std::string subject;
  std::string body;
  bool html = false;
};
bool SendMemberMail(Page& page, const MemberMail& mail);

}  // namespace admin_members
}  // namespace tarvenix
