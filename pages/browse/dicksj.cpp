#include "pages/browse/dicksj.h"

#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix::browse {
namespace {

constexpr std::string_view kToday = R"(<font color="#FF0000">今天</font><img src="images/new.gif" border="0">)";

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

// "今天" is one fixed text; the others are built in `built`, in one string
// of the size they need.
std::string_view RelativeDateView(const DateTime& published, const DateTime& now, std::string& built) {
  const int64_t days = DateDiff("d", published, now);
  if (days <= 0) return kToday;
  built.reserve(48);
  AppendPastDate(built, published, days);
  return built;
}

void WriteRelativeDate(Page& page, const DateTime& published) {
  std::string built;
  page.Response.Write(RelativeDateView(published, Now(), built));
}

}  // namespace

std::string RelativePublishDate(const Variant& sj_1, const DateTime& now) {
  if (sj_1.IsNull()) return {};
  std::string built;
  const std::string_view fixed = RelativeDateView(CDate(sj_1), now, built);
  return built.empty() ? std::string(fixed) : built;
}

void AppendDicksj(Page& page, std::string& out, const Variant& sj_1, const std::optional<DateTime>& published) {
  const std::size_t mark = out.size();
  page.Procedure("dicksj", [&] {
    try {
      if (sj_1.IsNull()) return;
      const DateTime date = published ? *published : CDate(sj_1);
      const int64_t days = DateDiff("d", date, Now());
      if (days <= 0)
        out.append(kToday);
      else
        AppendPastDate(out, date, days);
    } catch (...) {
      out.resize(mark);
      throw;
    }
  });
}

void dicksj(Page& page, const Variant& sj_1) { dicksj(page, sj_1, std::nullopt); }

void dicksj(Page& page, const Variant& sj_1, const std::optional<DateTime>& published) {
  page.Procedure("dicksj", [&] {
    if (!sj_1.IsNull()) WriteRelativeDate(page, published ? *published : CDate(sj_1));
  });
}

}  // namespace tarvenix::browse
