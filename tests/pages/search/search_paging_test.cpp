// Paging of the search results: page sizes 30, 25 and 30, the page number
// taken from the query string and kept within the pages there are, the
// footer's counts, and pager links that lead back with the search's keys.
#include "search_fixture.h"

namespace tarvenix {
namespace {

using search_testing::Footer;
using search_testing::ListedIds;
using search_testing::NewestFirst;
using search_testing::PagerLinks;
using search_testing::ReadFooter;
using search_testing::ReadPagerLinks;

// Runs the three search pages over more notices than one page holds and checks rows, footer and
// pager links together. kPages pairs each page with a query that matches the fixture's default
// notice and with its page size; Open adds a page number to that query, and Follow requests a link
// taken from an answer. Expected rows come from NewestFirst over the ids that AddNotices returned.
// The later tests turn to an empty result and to page numbers that cannot be read.
struct SearchPageCase {
  std::string path;
  std::string query;  // the search's own keys, as sent
  int64_t page_size;
};

// These keys fit the default Notice (二手电脑, type 1, province 19, city 245), so the same 61 rows
// serve for each page. Changing a default in the fixture can empty one of them.
const SearchPageCase kPages[] = {
    {"/search1.asp", "key=%B5%E7%C4%D4", 30},  // 电脑
    {"/search.asp", "leixing=1", 25},
    {"/dusearch.asp", "sheng=19&shi=245", 30},
};

class SearchPaging : public search_testing::SearchTest {
 protected:
  testing::PageResult Open(const SearchPageCase& p, std::string_view page_keys) {
    std::string query = p.query;
    // The "&" is added only with something after it, so an empty page_keys sends the search
    // without any page number.
    if (!page_keys.empty()) query += "&" + std::string(page_keys);
    return Get(p.path).RawQuery(query).Send();
  }
  // Follows a pager link as the browser would.
  testing::PageResult Follow(const std::string& href) {
    // The link must contain a "?": without one, npos + 1 wraps to 0 and the whole link would be
    // sent again as the query.
    const auto question = href.find('?');
    return Get("/" + href.substr(0, question)).RawQuery(href.substr(question + 1)).Send();
  }
};

TEST_F(SearchPaging, PagesHoldThePageSizeAndTheNumberStaysWithinThePages) {
  const std::vector<int64_t> ids = AddNotices(61);
  AddNotice({.biaoti = "钢琴", .leixing = 2, .shi = "246"});  // matches none of the three
  for (const SearchPageCase& p : kPages) {
    const int64_t size = p.page_size;
    // Rounds up: (61 + 29) / 30 = 3 and (61 + 24) / 25 = 3, so each page size gives three pages.
    const int64_t pages = (61 + size - 1) / size;
    // Numbers below 1 show page 1 and those past the end show the last page. Halves go to the even
    // neighbour: 1.5 and 2.5 both become 2. 32767 is the largest 16-bit value and must still be
    // accepted. The key's case does not matter.
    struct {
      std::string keys;
      int64_t shown;
    } requests[] = {
        {"", 1},          {"page=1", 1},   {"page=2", 2},   {"page=0", 1},
        {"page=-4", 1},   {"page=99", pages}, {"page=32767", pages}, {"page=1.5", 2},
        {"page=2.5", 2},  {"PAGE=2", 2},
    };
    for (const auto& request : requests) {
      SCOPED_TRACE(p.path + " " + request.keys);
      const testing::PageResult r = Open(p, request.keys);
      // For page 3 with 25 rows this skips 50, and NewestFirst then returns the 11 that are left;
      // with 30 it skips 60 and leaves 1.
      const std::size_t skip = static_cast<std::size_t>((request.shown - 1) * size);
      EXPECT_EQ(ListedIds(r.body), NewestFirst(ids, skip, static_cast<std::size_t>(size)));
      const Footer footer = ReadFooter(r.body);
      EXPECT_EQ(footer.records, 61);
      EXPECT_EQ(footer.pages, pages);
      EXPECT_EQ(footer.page, request.shown);
    }
    // The last page holds what is left over.
    EXPECT_EQ(ListedIds(Open(p, "page=" + std::to_string(pages)).body).size(), 61u - (pages - 1) * size);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(SearchPaging, APageNumberInTheFormIsNotRead) {
  const std::vector<int64_t> ids = AddNotices(31);
  const auto r = Post("/search1.asp").Form("page", "2").Send();
  // With 31 notices page 2 would hold a single row, so the 30 newest show that the posted number
  // had no effect.
  EXPECT_EQ(ListedIds(r.body), NewestFirst(ids, 0, 30));
}

TEST_F(SearchPaging, PagerLinksCarryTheSearchKeysInOrderAndAlwaysLeadSomewhere) {
  const std::vector<int64_t> ids = AddNotices(61, {.class1 = 1, .class2 = 2, .leixing = 4});
  // carried follows the page's own order of keys, not that of the query, which is mixed up on
  // purpose. A key that was not sent appears with an empty value, such as class2 for dusearch.asp;
  // search.asp carries leixing alone.
  struct {
    std::string path, query, carried;
  } cases[] = {
      {"/search1.asp", "leixing=4&key=%B5%E7%C4%D4&class2=2&class1=1",
       "&class1=1&class2=2&leixing=4&key=%B5%E7%C4%D4"},
      {"/search.asp", "leixing=4&key=%B5%E7%C4%D4&class1=1", "&leixing=4"},
      {"/dusearch.asp", "key=%B5%E7%C4%D4&leixing=4&shi=245&sheng=19&class1=1",
       "&sheng=19&shi=245&class1=1&class2=&leixing=4&key=%B5%E7%C4%D4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string address = c.path.substr(1);
    const testing::PageResult first = Get(c.path).RawQuery(c.query).Send();
    const int64_t last = ReadFooter(first.body).pages;
    const PagerLinks links = ReadPagerLinks(first.body);
    EXPECT_EQ(links.first, address + "?page=1" + c.carried);
    // Links are not clamped, the request is: page 1 offers page=0, and opening that shows page 1
    // again.
    EXPECT_EQ(links.previous, address + "?page=0" + c.carried);
    EXPECT_EQ(links.next, address + "?page=2" + c.carried);
    EXPECT_EQ(links.last, address + "?page=" + std::to_string(last) + c.carried);

    // "上一页" on the first page and "下一页" on the last stay on them.
    EXPECT_EQ(ReadFooter(Follow(links.previous).body).page, 1);
    const testing::PageResult at_last = Follow(links.last);
    EXPECT_EQ(ReadFooter(at_last.body).page, last);
    const PagerLinks from_last = ReadPagerLinks(at_last.body);
    // By the same rule the last page, 3, offers page=4, which opens page 3 with the same rows.
    EXPECT_EQ(from_last.next, address + "?page=" + std::to_string(last + 1) + c.carried);
    const testing::PageResult beyond = Follow(from_last.next);
    EXPECT_EQ(ReadFooter(beyond.body).page, last);
    EXPECT_EQ(ListedIds(beyond.body), ListedIds(at_last.body));
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 0);
}

TEST_F(SearchPaging, AChineseKeywordTravelsInThePagerLinkAsGbkAndFindsTheSameRows) {
  const std::vector<int64_t> ids = AddNotices(35, {.biaoti = "出售旧电脑"});
  // These five are newer and share the beginning of the title, so they would head the list if the
  // keyword were matched loosely.
  AddNotices(5, {.biaoti = "出售旧钢琴"});
  const testing::PageResult posted = Post("/search1.asp").Form("key", "旧电脑").Form("class1", "1").Send();
  EXPECT_EQ(ListedIds(posted.body), NewestFirst(ids, 0, 30));
  const PagerLinks links = ReadPagerLinks(posted.body);
  // Each of the three characters takes two bytes in GBK, 旧 being %BE%C9. class2 and leixing are
  // empty because the form did not send them.
  EXPECT_EQ(links.next, "search1.asp?page=2&class1=1&class2=&leixing=&key=%BE%C9%B5%E7%C4%D4");

  const testing::PageResult second = Follow(links.next);
  EXPECT_EQ(ListedIds(second.body), NewestFirst(ids, 30));
  EXPECT_EQ(ReadFooter(second.body).records, 35);
  // Following "首页" from page 2 turns the posted search into a GET, which must list the same rows
  // as the form did.
  EXPECT_EQ(ListedIds(Follow(ReadPagerLinks(second.body).first).body), ListedIds(posted.body));
}

TEST_F(SearchPaging, AnEmptyResultCountsNothingAndShowsPageOneOrZero) {
  AddNotices(3);
  // With no pages there are two limits: a missing number or one below 1 gives 1, while 1 and above
  // are cut to the page count, 0.
  struct {
    std::string keys;
    int64_t shown;
  } cases[] = {{"", 1}, {"page=-2", 1}, {"page=0", 1}, {"page=1", 0}, {"page=3", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const testing::PageResult r = Get("/search.asp").RawQuery("leixing=8&" + c.keys).Send();
    EXPECT_EQ(ListedIds(r.body), std::vector<int64_t>{});
    EXPECT_NE(r.body.find("<tr><td colspan=7 bgcolor=#ffffff>&middot;<font color=#db0000>"
                          "该类别中暂无任何信息或您选择的关键字和类别错误！</font></td></tr>"),
              std::string::npos);
    const Footer footer = ReadFooter(r.body);
    EXPECT_EQ(footer.records, 0);
    EXPECT_EQ(footer.pages, 0);
    EXPECT_EQ(footer.page, c.shown);
    const PagerLinks links = ReadPagerLinks(r.body);
    // The neighbours are counted from the number shown, so a shown 0 links back to page=-1 and on
    // to page=1, while the last page is the count itself, 0.
    EXPECT_EQ(links.previous, "search.asp?page=" + std::to_string(c.shown - 1) + "&leixing=8");
    EXPECT_EQ(links.next, "search.asp?page=" + std::to_string(c.shown + 1) + "&leixing=8");
    EXPECT_EQ(links.last, "search.asp?page=0&leixing=8");
    EXPECT_NE(r.body.find("</BODY></HTML>"), std::string::npos);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(SearchPaging, APageNumberThatIsNotAShortWholeNumberEndsThePageWithOneLogLine) {
  AddNotices(3);
  // 40000 and -32769 lie outside the 16-bit range of -32768 to 32767. An empty value fails,
  // whereas leaving the key out shows page 1. A key sent twice is not settled in favour of either
  // value.
  for (const char* value : {"page=abc", "page=", "page=40000", "page=-32769", "page=2&page=3"}) {
    SCOPED_TRACE(value);
    const testing::PageResult r = Get("/dusearch.asp").RawQuery(std::string("sheng=19&shi=245&") + value).Send();
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.ends_with("<td width=\"34\" height=\"1\" bgcolor=\"#CCCCCC\"></td>\r\n</tr>\r\n"));
    EXPECT_EQ(ListedIds(r.body), std::vector<int64_t>{});
    ASSERT_EQ(ErrorLogEntries().size(), 1u);
    EXPECT_EQ(ErrorLogEntries()[0].rfind("\\dusearch: AspClassInit   ", 0), 0u) << ErrorLogEntries()[0];
    // The log grows across requests, so it is removed to let the next round find exactly one entry
    // of its own.
    std::filesystem::remove(ErrorLogFile());
  }
}

}  // namespace
}  // namespace tarvenix
