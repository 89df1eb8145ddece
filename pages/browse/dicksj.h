// The relative publish date of the notice lists: "今天" with the new-notice
// picture for today, "昨天" / "前天" with the time of day for the two days
// before, the plain date for anything older. Used by every list that shows
// a publish date (notice lists, announcements, shops).
#pragma once

#include <optional>
#include <string>

#include "platform/text/variant.h"

namespace tarvenix {
class Page;
}

namespace tarvenix::browse {

// The text for a publish time `sj_1` seen at `now`. Null gives "". A value
// that is no date throws ScriptError.
std::string RelativePublishDate(const Variant& sj_1, const DateTime& now);

// The page procedure dicksj(sj_1): writes the text for the server's current
// time at the point of the call. Its failures are logged as
// "\page:dicksj  ..." and it returns having written nothing.
void dicksj(Page& page, const Variant& sj_1);
// The same for a row whose other cells may have parsed `sj_1` already:
// `published` holds the date then, and the text is not parsed again.
void dicksj(Page& page, const Variant& sj_1, const std::optional<DateTime>& published);
// The same text appended to `out` instead of written; a failure is logged
// as dicksj's and leaves `out` as it was.
void AppendDicksj(Page& page, std::string& out, const Variant& sj_1, const std::optional<DateTime>& published);

}  // namespace tarvenix::browse
