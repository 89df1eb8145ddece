// The result list of the search pages: the results table's header, one
// page of the approved notices that meet the search, newest first (or the
// empty-result line), and the pager footer.
#include <algorithm>
#include <optional>

#include "pages/search/result_row.h"
#include "pages/search/search_page.h"
#include "pages/search/search_pager.h"
#include "pages/search/search_statement.h"
#include "runtime/block_key.h"
#include "runtime/made_from_file.h"

namespace tarvenix::search {
namespace {

// Closes the search band's table and opens the results table.
constexpr std::string_view kResultsHeader =
    "      </table><table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "<tr align=\"center\" bgcolor=\"#FAFAFA\">\r\n"
    "<td height=\"27\" bgcolor=\"#FAFAFA\"><span class=\"style1\">信息标题</span></td>\r\n"
    "<td width=\"8%\" bgcolor=\"#FAFAFA\"><span class=\"style1\">价格</span></td>\r\n"
    "<td width=\"8%\" bgcolor=\"#FAFAFA\"><span class=\"style1\">地区</span></td>\r\n"
    "<td width=\"16%\" height=\"27\" bgcolor=\"#FAFAFA\"><span class=\"style1\">发布日期</span></td>\r\n"
    "<td width=\"6%\" height=\"27\" bgcolor=\"#FAFAFA\"><span class=\"style1\">交易</span></td>\r\n"
    "<td width=\"9%\" height=\"27\" bgcolor=\"#FAFAFA\">有效期</td>\r\n"
    "</tr>\r\n"
    "<tr>\r\n"
    "<td colspan=\"3\" width=\"357\" height=\"1\" bgcolor=\"#CCCCCC\"></td>\r\n"
    "<td width=\"59\" height=\"1\" bgcolor=\"#CCCCCC\"></td>\r\n"
    "<td width=\"98\" height=\"1\" bgcolor=\"#CCCCCC\"></td>\r\n"
    "<td width=\"34\" height=\"1\" bgcolor=\"#CCCCCC\"></td>\r\n"
    "</tr>\r\n";

constexpr std::string_view kEmptyResultRow =
    "<tr><td colspan=7 bgcolor=#ffffff>&middot;<font color=#db0000>该类别中暂无任何信息或您选择的关键字和类别错误！"
    "</font></td></tr>\r\n";

std::string_view KeyName(SearchKey key) {
  switch (key) {
    case SearchKey::kClass1:
      return "class1";
    case SearchKey::kClass2:
      return "class2";
    case SearchKey::kLeixing:
      return "leixing";
    case SearchKey::kKey:
      return "key";
    case SearchKey::kSheng:
      return "sheng";
    case SearchKey::kShi:
      break;
  }
  return "shi";
}

}  // namespace

int64_t SearchPage::RequestedPage() const { return QueryPageNumber(Request); }

void SearchPage::WriteResultList() {
  Response.Write(kResultsHeader);
  std::optional<int64_t> requested;
  try {
    requested = RequestedPage();
  } catch (const std::exception&) {
    WriteResults(std::nullopt);  // fails where it always did
    return;
  }
  // What the search asks for and the day the rows' dates are relative to
  // are all the list shows beside rows.
  BlockKey key(kind_.address);
  for (const std::string* value : {&Class1, &Class2, &leixing, &Key, &sheng, &shi}) key.Add(*value);
  key.Add(*requested).AddToday();
  struct After {
    int64_t page;
    bool skipping_failures;
  };
  WriteMadeFromFile<After>(
      *this, key.Text(), [&] { WriteResults(requested); }, [&] { return After{page, skipping_failures_}; },
      [&](const After& after) {
        page = after.page;
        skipping_failures_ = after.skipping_failures;
      },
      Keep::WhenAskedAgain);
}

void SearchPage::WriteResults(std::optional<int64_t> requested_page) {
  const Statement statement =
      ResultStatement({.key = Key, .class1 = Class1, .class2 = Class2, .leixing = leixing,
                       .by_region = kind_.by_region, .sheng = sheng, .shi = shi,
                       .title_candidates = FindTitleCandidates(conn, Key)});
  sql = statement.sql;
  const int64_t requested = requested_page ? *requested_page : RequestedPage();
  KeyedList list = statement.list;
  list.page_size = kind_.page_size;
  list.SetMembers(statement.counted);
  // Kept with the list's positions while the lists stay as they are: a
  // keyword's count tests each title that may hold it, and even the
  // database's kept counts are summed over many rows.
  const int64_t count = KeptListCount(conn, list, [&] { return CountNotices(conn, statement.counted); });
  const int64_t page_count = (count + kind_.page_size - 1) / kind_.page_size;
  // A number past the last page shows the last page.
  page = requested;
  if (page < 1) {
    page = 1;
  } else if (page > page_count) {
    page = page_count;
  }
  OpenResultPage(list, page <= page_count ? page : 0);

  if (Rs.Eof()) Response.Write(kEmptyResultRow);
  const ResultFields fields(Rs);
  for (int64_t i = 1; i <= kind_.page_size && !Rs.Eof(); ++i) {
    skipping_failures_ = true;
    WriteResultRow(*this, fields);
    Step([&] { Rs.MoveNext(); });
  }

  Step([&] {
    SearchPager pager{.address = kind_.address,
                      .record_count = count,
                      .page_count = page_count,
                      .page = page,
                      .carried = {}};
    for (SearchKey key : kind_.pager_keys) pager.carried.emplace_back(KeyName(key), Value(key));
    Response.Write(SearchPagerHtml(pager));
  });
  Step([&] { Rs.Close(); });
}

void SearchPage::OpenResultPage(const KeyedList& list, int64_t shown) {
  Rs = Recordset();
  // PageStartKey gives none past the list's end.
  const std::optional<int64_t> start = shown >= 1 ? PageStartKey(conn, list, shown) : std::nullopt;
  if (!start) {
    Rs.Open(sql + " LIMIT 0", conn, adOpenKeyset, adLockReadOnly, list.params);
    return;
  }
  Params params = list.params;
  params.emplace_back(static_cast<long long>(*start));
  params.emplace_back(static_cast<long long>(list.page_size));
  Rs.Open("SELECT " + std::string(kResultColumns) + " FROM " + list.FromKeyOn() + " ORDER BY " + list.key +
              " DESC LIMIT ?",
          conn, adOpenKeyset, adLockReadOnly, params);
}

}  // namespace tarvenix::search
