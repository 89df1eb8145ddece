// The page `info`: the approved notices of one category, of one category
// and sub-category, of one type, or of the whole site, newest first, 25 to
// a page, under the site's search form and over a pager. Every view that
// reaches the end clears the pins of flagged notices of earlier days.
#include <string>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "includes/list_positions.h"
#include "includes/notice_count.h"
#include "includes/number_parameter.h"
#include "pages/browse/dicksj.h"
#include "pages/browse/list_pager.h"
#include "pages/browse/list_search_form.h"
#include "pages/browse/notice_row.h"
#include "pages/browse/row_fields.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/block_key.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int64_t kPageSize = 25;

constexpr std::string_view kHead =
    "<html>\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n";

constexpr std::string_view kHeadAfterTitle =
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "body {\r\n"
    "  background-image: url(image/bg.jpg);\r\n"
    "  margin-left: 0px;\r\n"
    "  margin-top: 0px;\r\n"
    "  margin-right: 0px;\r\n"
    "  margin-bottom: 0px;\r\n"
    "}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<link href=\"css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style1 {color: #DB0000}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
    "<tr>\r\n"
    "<td width=\"214\" valign=\"top\" background=\"img/gggbg.jpg\">";

constexpr std::string_view kContentStart =
    "<td width=\"542\" valign=\"top\" bgcolor=\"#FFFFFF\">\r\n"
    "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "<tr><td height=\"4\" bgcolor=\"#E6E6E6\"></td></tr>\r\n"
    "<tr><td>\r\n";

constexpr std::string_view kListHeading =
    "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
    "<tr><td colspan=\"7\" height=\"1\" bgcolor=\"#CCCCCC\"></td></tr>\r\n"
    "<tr bgcolor=\"#FAFAFA\">\r\n"
    "<td width=\"33\" height=\"22\" align=\"center\"><span class=\"style1\">方式</span></td>\r\n"
    "<td width=\"315\" align=\"center\"><span class=\"style1\">信息标题</span></td>\r\n"
    "<td width=\"62\" align=\"center\"><span class=\"style1\">价格</span></td>\r\n"
    "<td width=\"41\" align=\"center\"><span class=\"style1\">点/回</span></td>\r\n"
    "<td width=\"93\" align=\"center\"><span class=\"style1\">发布日期</span></td>\r\n"
    "<td width=\"93\" align=\"center\"><span class=\"style1\">交易</span></td>\r\n"
    "<td width=\"93\" align=\"center\"><span class=\"style1\">有效期</span></td>\r\n"
    "</tr>\r\n"
    "<tr>\r\n"
    "<td height=\"1\" bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\"></td>"
    "<td bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\"></td><td bgcolor=\"#CCCCCC\"></td>\r\n"
    "</tr>\r\n";

constexpr std::string_view kPageEnd =
    "</td></tr>\r\n"
    "</table>\r\n"
    "</td>\r\n"
    "<td width=\"4\" bgcolor=\"#E6E6E6\"></td>\r\n"
    "</tr>\r\n"
    "</table>\r\n"
    "</body>\r\n"
    "</html>\r\n";

// A list key as the visitor sent it, in the query string or else in a
// posted form. Not the host's combined lookup: for `dick` that would find a
// member's login cookie, and the pager would repeat its signed text in
// every link, where addresses leak to other sites through the referrer.
std::string SentValue(const Request& request, std::string_view key) {
  const std::string wanted = LCase(key);
  for (const Request::Items* items : {&request.QueryItems(), &request.FormItems()})
    for (const auto& [name, value] : *items)
      if (LCase(name) == wanted) return value;
  return {};
}

// The page of the list that positioning by (page - 1) * 25 rows lands on.
int64_t WholePage(double page) {
  constexpr double kBeyondAnyList = 1.0e15;
  if (page >= kBeyondAnyList) return static_cast<int64_t>(kBeyondAnyList);
  return Variant(page).Integer();
}

class Class140 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    Class1 = Trim(SentValue(Request, "class1"));
    Class2 = Trim(SentValue(Request, "class2"));
    dick = Trim(SentValue(Request, "dick"));
    leixing = Trim(SentValue(Request, "leixing"));  // read by the list of one type (dick 3)
    const std::string page_text = SentValue(Request, "page");
    ThisPage = page_text.empty() ? "1" : page_text;

    Response.Write(std::string(kHead) + "<title>" + HtmlEncode(settings.title) + "-信息内容</title>\r\n" +
                   std::string(kHeadAfterTitle));
    fragment::ggg(*this);
    Response.Write("</td>\r\n");
    Response.Write(kContentStart);
    browse::WriteListSearchForm(*this);
    Response.Write(kListHeading);

    // What the visitor asked for and the day the rows' dates are relative
    // to are all the list shows beside rows and the settings' type names.
    BlockKey key("info");
    for (const std::string* value : {&Class1, &Class2, &dick, &leixing, &ThisPage}) key.Add(*value);
    WriteMadeFromFile(
        *this, key.AddToday().AddTypeNames(settings).Text(), [&] { WriteList(); }, Keep::WhenAskedAgain);

    // From here on a failing step is skipped and the page goes on.
    Resume({
        [&] { Response.Write(kPageEnd); },
        [&] { fragment::end(*this); },
        [&] { ClearPastPins(); },
        [&] { closedb(); },
    });
  }

  void closedb() { fragment::closedb(*this); }
  void dicksj(const Variant& sj_1) { browse::dicksj(*this, sj_1); }

 private:
  // The list of the page, its rows and its pager.
  void WriteList() {
    tj = 0;
    const KeyedList list = ChooseList();
    // The page number is tested before any row is read: a text that is no
    // number ends the page here.
    double page = CDbl(Variant(ThisPage));
    if (page < 1) {
      ThisPage = "1";
      page = 1;
    }
    // The count the database keeps, kept with the list's positions (the
    // count changes only with what the list holds); the page's 25 notices
    // from the key of its first row on, wherever the page lies in the list.
    Pagesize = kPageSize;
    Allrecord = KeptListCount(conn, list, [&] { return CountNotices(conn, counted_); });
    Allpage = (Allrecord + kPageSize - 1) / kPageSize;
    OpenRowsOfPage(list, WholePage(page));

    // From here on a failing step is skipped and the list goes on.
    Resume({
        [&] { WriteRows(); },
        [&] { if (Rs.IsOpen()) Rs.Close(); },
        [&] { Response.Write("</table>\r\n" + browse::ListPagerHtml(Pager(page))); },
    });
  }

  // The list of the mode, newest first; the same conditions for counting
  // in counted_.
  KeyedList ChooseList() {
    counted_.yz = Variant(1);
    KeyedList list{.from_where = {}, .key = "id", .params = {}, .page_size = kPageSize};
    if (dick == "1") {
      list.from_where = "xinxi where yz = 1 and class1 = ?";
      counted_.class1 = NumberParameter(Class1);
      list.params = {*counted_.class1};
    } else if (dick == "2") {
      list.from_where = "xinxi where yz = 1 and class1 = ? and class2 = ?";
      counted_.class1 = NumberParameter(Class1);
      counted_.class2 = NumberParameter(Class2);
      list.params = {*counted_.class1, *counted_.class2};
    } else if (dick == "3") {
      // One notice type, as the other lists of the site name it.
      list.from_where = "xinxi where yz = 1 and leixing = ?";
      counted_.leixing = NumberParameter(leixing);
      list.params = {*counted_.leixing};
    } else {
      // Nearly every notice is approved: walking the keys newest first and
      // testing each is far cheaper than sorting what an index on yz gives.
      list.from_where = "xinxi where +yz = 1";
    }
    sql = "select id from " + list.from_where + " order by id desc";
    // The notices counted are the list's rows: its kept positions follow
    // the notices entering and leaving it by the same conditions.
    list.SetMembers(counted_);
    return list;
  }

  // Rs: the notices of page `page`; left closed past the last.
  void OpenRowsOfPage(const KeyedList& list, int64_t page) {
    Rs = Recordset();
    // The fields a list row shows, not the whole notice: a row of every
    // field (the description among them) cost more to read than to write.
    const std::string rows = "select " + std::string(browse::kNoticeRowColumns) + " from ";
    // Compared by division, so a huge page number from a request cannot overflow.
    const bool on_list = Allrecord > 0 && page - 1 <= (Allrecord - 1) / kPageSize;
    const std::optional<int64_t> start = on_list ? PageStartKey(conn, list, page) : std::nullopt;
    if (!start) return;
    Params params = list.params;
    params.emplace_back(static_cast<long long>(*start));
    params.emplace_back(static_cast<long long>(kPageSize));
    Rs.Open(rows + list.FromKeyOn() + " order by id desc limit ?", conn, adOpenKeyset, adLockReadOnly, params);
  }

  void WriteRows() {
    if (!Rs.IsOpen() || Rs.Eof()) {
      Response.Write("还没有添加信息！");
      return;
    }
    const browse::NoticeFields fields(Rs);
    while (!Rs.Eof()) {
      browse::WriteNoticeRow(*this, fields);
      ++tj;
      Rs.MoveNext();
      if (tj >= Pagesize) break;
    }
  }

  browse::ListPager Pager(double page) const {
    browse::ListPager pager;
    pager.Allrecord = Allrecord;
    pager.Allpage = Allpage;
    pager.this_page_text = ThisPage;
    pager.this_page = page;
    pager.carried = {{"class1", Class1}, {"class2", Class2}, {"dick", dick}};
    if (dick == "3") pager.carried.emplace_back("leixing", leixing);
    return pager;
  }

  // Pins of flagged notices published on an earlier day end; one statement,
  // served by the partial index on rz. Nearly every view finds none: asking
  // first keeps those views off the file's write turn, for which every
  // writer of the site waits in line.
  void ClearPastPins() {
    if (conn.Scalar("select exists (select 1 from xinxi where rz = 1 and b <> 0 and date(fbsj) < "
                    "date('now', 'localtime'))")
            .Integer() == 0)
      return;
    conn.Execute(
        "update xinxi set b = 0 where rz = 1 and b <> 0 and date(fbsj) < date('now', 'localtime')");
  }

  std::string Class1, Class2, dick, leixing;
  NoticeFilter counted_;
  std::string ThisPage;
  int64_t Pagesize = 0, Allrecord = 0, Allpage = 0, tj = 0;
};

}  // namespace

TARVENIX_PAGE("info", Class140);

}  // namespace tarvenix
