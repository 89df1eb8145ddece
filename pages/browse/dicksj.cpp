#include "pages/browse/dicksj.h"

#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix::browse {
namespace {

constexpr std::string_view kToday = R"(<font color="#DB0000">今天</font><img src="images/new.gif" border="0">)";

// The text for a notice published `days` (at least 1) calendar days back.
void AppendPastDate(std::string& out, const DateTime& published, int64_t days) {
  if (days == 1) {
    out.append(R"(<font color="#0000FF">昨天)").append(TimeText(published));
  } else if (days == 2) {
    out.append(R"(<font color="#008080">前天)").append(TimeText(published));
  } else {
    out.append(R"(<font color="#353535">)").append(ShortDateText(published));
  }
  out.append("</font>");
}

// The text for `published` seen at `now`, appended to `out`.
void AppendRelativeDate(std::string& out, const DateTime& published, const DateTime& now) {
  const int64_t days = DateDiff("d", published, now);
  if (days <= 0)
    out.append(kToday);
  else
    AppendPastDate(out, published, days);
}

}  // namespace

std::string RelativePublishDate(const Variant& sj_1, const DateTime& now) {
  std::string out;
  if (!sj_1.IsNull()) AppendRelativeDate(out, CDate(sj_1), now);
  return out;
}

void AppendDicksj(Page& page, std::string& out, const Variant& sj_1, const std::optional<DateTime>& published) {
  page.Procedure("dicksj", [&] {
    if (sj_1.IsNull()) return;
    // Everything that can fail comes before the text is appended.
    const DateTime date = published ? *published : CDate(sj_1);
    AppendRelativeDate(out, date, Now());
  });
}

void dicksj(Page& page, const Variant& sj_1) { dicksj(page, sj_1, std::nullopt); }

void dicksj(Page& page, const Variant& sj_1, const std::optional<DateTime>& published) {
  std::string text;
  AppendDicksj(page, text, sj_1, published);
  page.Response.Write(text);
}

}  // namespace tarvenix::browse
