#include "pages/browse/dicksj.h"

#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix::browse {

std::string RelativePublishDate(const Variant& sj_1, const DateTime& now) {
  if (sj_1.IsNull()) return {};
  const DateTime published = CDate(sj_1);
  const int64_t days = DateDiff("d", published, now);
  if (days <= 0) return R"(<font color="#FF0000">今天</font><img src="images/new.gif" border="0">)";
  if (days == 1) return R"(<font color="#0000FF">昨天)" + TimeText(published) + "</font>";
  if (days == 2) return R"(<font color="#008080">前天)" + TimeText(published) + "</font>";
  return R"(<font color="#353535">)" + ShortDateText(published) + "</font>";
}

void dicksj(Page& page, const Variant& sj_1) {
  page.Procedure("dicksj", [&] { page.Response.Write(RelativePublishDate(sj_1, Now())); });
}

}  // namespace tarvenix::browse
