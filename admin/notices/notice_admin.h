// What the administrators' notice pages share: the ids a request names, the
// script that returns to the notice list, and the popups' self-close.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvenix {

class Page;

namespace admin_notices {

// Whether `text` is a whole number in decimal digits (no sign, no blank)
// that fits an id.
bool IsDecimalId(std::string_view text);
// The id `text` spells; anything but decimal digits throws ScriptError
// ("类型不匹配"), before any statement.
int64_t DecimalId(std::string_view text);

// The whole number `text` spells: decimal digits with an optional "-".
std::optional<int64_t> WholeNumber(std::string_view text);

// The ids of a comma list (the ticked boxes of the notice list, or one id),
// each piece trimmed of blanks. Every piece is read before anything is done:
// one that is no id throws ScriptError. The empty text gives no ids.
std::vector<int64_t> DecimalIdList(std::string_view list);

// "<script language=JavaScript>\ralert('…');window.location='xinxi.asp';</script>"
std::string BackToListScript(std::string_view alert);

// The popup's self-close: a body tag whose load closes the window after
// `milliseconds`, then a line break.
void cl(Page& page, int milliseconds = 2000);

// Whether the request carries a member login state signed by this site for
// this host: username, id and domain present, domain equal to the
// request's server name.
bool HasMemberLoginOfThisHost(const Page& page);

// Refuses a changing request that another site's page made the browser
// send, or one that names no origin: `answer` of the refusal text
// (kForeignAdminRequestRefused) is written and the page ends; nothing
// changed, nothing logged.
void RefuseCrossSiteRequest(Page& page, const std::function<std::string(std::string_view)>& answer);

}  // namespace admin_notices
}  // namespace tarvenix
