// The number of notices of each type and of all notices, in the left column
// under the announcements. Every notice counts, approved or not; the total
// also counts notices whose type is none of the nine.
#include <array>
#include <optional>
#include <string>

#include "includes/notice_count.h"
#include "pages/home/blocks.h"
#include "runtime/page.h"

namespace tarvenix::home {
namespace {

// Fixed labels: they do not follow the type names of the site settings.
constexpr std::array<std::string_view, 9> kTypeLabels = {
    "□ 总计出售信息数：", "□ 总计求购信息数：", "□ 总计出租信息数：", "□ 总计求租信息数：", "□ 总计求职信息数：",
    "□ 总计招聘信息数：", "□ 总计交友信息数：", "□ 总计婚介信息数：", "□ 总计其它信息数：",
};
constexpr std::string_view kTotalLabel = "□ 站内总计信息数：";

std::string Row(std::string_view label, std::string_view count) {
  return "  <tr>\r\n    <td height=\"15\">" + std::string(label) + std::string(count) + "</td>\r\n  </tr>\r\n";
}


}  // namespace

void WriteTypeCounts(Page& page) {
  std::string out = "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n";
  // Counts that cannot be read show their labels without numbers.
  std::optional<TypeCounts> counts;
  page.ResumeOne([&] { counts = CountNoticesByType(page.conn); });
  for (size_t i = 0; i < kTypeLabels.size(); ++i)
    out += Row(kTypeLabels[i], counts ? std::to_string(counts->of_type[i]) : "");
  const std::string total = counts ? std::to_string(counts->all) : "";
  out += Row(kTotalLabel, total.empty() ? "" : "<span class=\"STYLE7\">" + total + "</span>");
  out += "</table>\r\n";
  page.Response.Write(out);
}

}  // namespace tarvenix::home
