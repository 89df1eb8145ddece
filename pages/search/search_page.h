// The one template of the three search pages (search1, search, dusearch):
// the page's own head, the header TOP1, the left column ggg, the region
// search band, the result list with its pager, the footer end. The pages
// differ only in what SearchPageKind holds; each page file names its kind
// and its class:
//
//   class Class165 : public search::SearchPage {
//    public:
//     explicit Class165(HostObjects& host) : SearchPage(host, kKeywordSearch) {}
//   };
//   TARVENIX_PAGE("search1", Class165);
//
// The pages only read the database.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "includes/list_positions.h"
#include "pages/search/result_row.h"
#include "runtime/page.h"

namespace tarvenix::search {

// The request values a search reads (keys ignore case).
enum class SearchKey { kClass1, kClass2, kLeixing, kKey, kSheng, kShi };

struct SearchPageKind {
  std::string_view address = {};  // of the pager links: "search1.asp"
  int64_t page_size = 30;
  // dusearch: the province and city, trimmed, and their conditions.
  bool by_region = false;
  // The keys every pager link carries after "page", in this order.
  std::vector<SearchKey> pager_keys;
  // The small differences of the page's own head and wrapper.
  bool blank_first_line = true;
  bool lower_case_title_tags = false;
  bool body_margin_rule = true;
  std::string_view body_tag = "<BODY>";
  std::string_view left_cell_height = {};  // "" for none
};

class SearchPage : public Page {
 public:
  SearchPage(HostObjects& host, const SearchPageKind& kind);
  void AspClassInit() override;

  // The page procedures.
  void closedb();

  RowLookups row_lookups;

 protected:
  // As the request gave them.
  std::string Class1, Class2, leixing, Key, sheng, shi;
  // The page shown: 1 = the first; 0 only with an empty result.
  int64_t page = 0;

 private:
  void ReadRequest();
  const std::string& Value(SearchKey key) const;
  void WriteOwnHead();
  void WriteWrapperStart();
  void WriteResultList();
  // The list of the page asked for; none: the request's, whose failure
  // comes where the list reads it.
  void WriteResults(std::optional<int64_t> requested);
  // The page number of the query string: 0 when absent; a value that is
  // not a whole number in -32768..32767 (the empty text included) throws.
  int64_t RequestedPage() const;
  // Rs: the rows of page `shown` of the results (none for 0).
  void OpenResultPage(const KeyedList& list, int64_t shown);
  void WriteWrapperClose();
  // Around the footer `end`.
  void WriteFooterStart();
  void WriteFooterClose();

  // Once the first result row is on its way, a failing step of the page is
  // skipped without a log line and the page is written to its end.
  void Step(const std::function<void()>& statement);

  const SearchPageKind& kind_;
  bool skipping_failures_ = false;
};

}  // namespace tarvenix::search
