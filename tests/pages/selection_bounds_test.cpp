// The member pages that change the rows a list's ticked boxes name
// (`selectedid`): at most kMostSelectedIds ids a request, changed by one
// statement per table, so no member's request holds the write turn for
// long; a longer list is refused with the page's own message before it is
// split, changing nothing and costing little more memory than its body.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "includes/selected_ids.h"
#include "pages/manage/manage_fixture.h"
#include "platform/db/recordset.h"
#include "support/writer_statements.h"

namespace tarvenix {
namespace {

using testing::PageResult;

struct SelectionCase {
  const char* page;
  // The rows the member's ids name: favourites, or notices.
  bool favourites;
  const char* done;
  const char* refused;
  std::vector<const char*> statements;  // each run once for the whole list
  friend void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.page; }
};

const std::string kMost = std::to_string(kMostSelectedIds);

class SelectionBound : public testing::ManageTest, public ::testing::WithParamInterface<SelectionCase> {
 protected:
  // `count` rows of zhang's, with a favourite and a reply of li's for each
  // notice; their ids in order.
  std::vector<std::string> MakeRows(size_t count) {
    Connection::Transaction rows(Db());
    for (size_t i = 0; i < count; ++i) {
      if (GetParam().favourites) {
        Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('zhang', ?)", {std::to_string(i + 1)});
      } else {
        InsertNotice("zhang");
      }
    }
    if (!GetParam().favourites) {
      Db().Execute("INSERT INTO shoucang (username, scid) SELECT 'li', CAST(id AS TEXT) FROM xinxi");
      Db().Execute("INSERT INTO hf (xxid, username, neirong) SELECT CAST(id AS TEXT), 'li', '还在吗？' FROM xinxi");
    }
    rows.Commit();
    std::vector<std::string> ids;
    Recordset list;
    list.Open(GetParam().favourites ? "SELECT id FROM shoucang WHERE username = 'zhang' ORDER BY id"
                                    : "SELECT id FROM xinxi ORDER BY id",
              Db());
    for (; !list.Eof(); list.MoveNext()) ids.push_back(list("id").Text());
    return ids;
  }
  int64_t Left() {
    return Count(GetParam().favourites ? "SELECT COUNT(*) FROM shoucang WHERE username = 'zhang'"
                                       : "SELECT COUNT(*) FROM xinxi");
  }
  PageResult Select(std::string_view selection) {
    return Post(GetParam().page).MemberLogin("zhang", zhang_id).Form("selectedid", selection).Send();
  }
  static std::string Joined(const std::vector<std::string>& ids, size_t count) {
    std::string list;
    for (size_t i = 0; i < count; ++i) list += (i == 0 ? "" : ", ") + ids[i];
    return list;
  }
};

TEST_P(SelectionBound, OneMoreThanTheBoundIsRefusedAndTheBoundGoesInOneStatement) {
  const SelectionCase& c = GetParam();
  const std::vector<std::string> ids = MakeRows(kMostSelectedIds + 1);
  ASSERT_EQ(ids.size(), kMostSelectedIds + 1);

  // Too many, whether ids or empty pieces: nothing changes, nothing logged.
  for (const std::string& selection : {Joined(ids, ids.size()), ids[0] + std::string(kMostSelectedIds, ',')}) {
    EXPECT_EQ(Select(selection).body, c.refused);
    EXPECT_EQ(Left(), static_cast<int64_t>(kMostSelectedIds + 1));
  }
  if (!c.favourites) {
    EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang") + Count("SELECT COUNT(*) FROM hf"), 2 * 101);
  }

  // The largest list allowed: each table changed by one statement.
  testing::WriterStatements statements(Db());
  EXPECT_EQ(Select(Joined(ids, kMostSelectedIds)).body, c.done);
  for (const char* statement : c.statements) EXPECT_EQ(statements.Starting(statement), 1u) << statement;
  EXPECT_EQ(Left(), 1);
  EXPECT_EQ(Count(c.favourites ? "SELECT id FROM shoucang WHERE username = 'zhang'" : "SELECT id FROM xinxi"),
            std::stoll(ids.back()));
  if (std::string_view(c.page) == "/xinxi_del.asp") {
    EXPECT_EQ(Count("SELECT COUNT(*) FROM shoucang"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM hf"), 1);
  }
  EXPECT_EQ(ErrorLog(), "");
}

// The process's peak memory while it answers, over its state before:
// refused before it is split, a list of the largest body costs a few copies
// of its text (the body, its field, the trimmed value), where one string
// per id took ten times the body.
TEST_P(SelectionBound, ALongListCostsAFewCopiesOfItsBody) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps freed memory resident";
#endif
  std::ofstream reset("/proc/self/clear_refs");
  if (!(reset << "5" << std::flush)) GTEST_SKIP() << "the peak resident size cannot be reset here";
  reset.close();
  auto status_kib = [](std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with(field)) return std::stoll(line.substr(field.size()));
    return 0LL;
  };

  std::string body = "selectedid=";
  while (body.size() < 8 * 1024 * 1024 - 16) body += "1234567,";
  body += "1";
  const HttpRequest request = Post(GetParam().page).MemberLogin("zhang", zhang_id)
                                  .Body(body, "application/x-www-form-urlencoded").Build();
  Select("");  // what the first request of the process sets up is not the list's
  std::ofstream("/proc/self/clear_refs") << "5";
  const long long before = status_kib("VmRSS:");
  const PageResult r = Send(request);
  const long long growth = (status_kib("VmHWM:") - before) * 1024;

  EXPECT_EQ(r.body, GetParam().refused);
  EXPECT_LT(growth, static_cast<long long>(6 * body.size())) << growth / (1024 * 1024) << " MiB";
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SelectionBound,
    ::testing::Values(
        SelectionCase{"/user_scchk.asp", true,
                      "<script language=JavaScript>\ralert('删除收藏成功！');window.location='user_sc.asp'</script>",
                      "<script language=JavaScript>\ralert('一次最多删除100条收藏！');history.back()</script>",
                      {"delete from shoucang"}},
        SelectionCase{"/user_zlchk.asp", false,
                      "<script language=JavaScript>\ralert('删除信息成功！');history.back()</script>",
                      "<script language=JavaScript>\ralert('一次最多删除100条信息！');history.back()</script>",
                      {"delete from xinxi"}},
        SelectionCase{"/xinxi_del.asp", false,
                      "<script language=JavaScript>\ralert('删除信息成功！');window.location='user_xxgl.asp';</script>",
                      "<script language=JavaScript>\ralert('一次最多删除100条信息！');"
                      "window.location='user_xxgl.asp';</script>",
                      {"delete from xinxi", "delete from shoucang", "delete from hf"}}),
    [](const auto& info) { return std::string(info.param.page).substr(1, std::string(info.param.page).size() - 5); });

}  // namespace
}  // namespace tarvenix
