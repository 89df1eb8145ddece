// The number of notices of each type and of all notices, in the left column
// under the announcements. Every notice counts, approved or not; the total
// also counts notices whose type is none of the nine.
#include <array>
#include <map>
#include <string>

#include "pages/home/blocks.h"
#include "pages/home/queries.h"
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
  std::map<int64_t, int64_t> by_type;
  int64_t total = 0;
  page.sql = std::string(sql::kNoticesByType);
  page.Rs = Recordset();
  // A count that cannot be read shows its label without a number.
  const bool counted = page.ResumeOne([&] {
    page.Rs.Open(page.sql, page.conn, adOpenForwardOnly, adLockReadOnly);
    for (; !page.Rs.Eof(); page.Rs.MoveNext()) {
      const int64_t notices = page.Rs(1).Integer();
      if (!page.Rs(0).IsNull()) by_type[page.Rs(0).Integer()] += notices;
      total += notices;
    }
    page.Rs.Close();
  });

  std::string out = "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n";
  for (int type = 1; type <= 9; ++type)
    out += Row(kTypeLabels[type - 1], counted ? std::to_string(by_type[type]) : "");
  out += Row(kTotalLabel, counted ? "<span class=\"STYLE7\">" + std::to_string(total) + "</span>" : "");
  out += "</table>\r\n";
  page.Response.Write(out);
}

}  // namespace tarvenix::home
