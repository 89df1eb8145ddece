// What every category, region, announcement and guestbook page owes before
// it acts: no administrator login, no page (a redirect to the login and
// nothing changed); a writing request sent from another site's page
// changes nothing either.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "admin/content/content_fixture.h"

namespace tarvenix {
namespace {

using testing::PageCall;
using testing::PageResult;

// Describes one request as data, so the same lists serve two checks: without a login, and with a
// login but from another site's page. The tests build the request from it, send it and compare a
// text snapshot of the tables taken before and after. The second check also sends the request from
// the site's own page and expects the snapshot to differ, which keeps the list of writing requests
// honest.
struct Call {
  const char* address;
  const char* query;  // raw
  // Left empty for requests that carry everything in the address.
  std::vector<std::pair<const char*, const char*>> form;
  // The suites below have no name generator, so their tests are merely numbered. This text tells
  // which request a failed number stands for.
  friend void PrintTo(const Call& c, std::ostream* os) { *os << c.address << "?" << c.query; }
};

// Each request would change a row when sent by a logged-in administrator
// from the site's own pages.
const std::vector<Call> kWritingCalls = {
    {"/admin/fenlei.asp", "dick=class1", {{"class1", "新大类"}, {"paixu", "1"}}},
    {"/admin/fenlei.asp", "dick=del&id=1", {}},
    {"/admin/diqu.asp", "dick=sheng", {{"sheng", "新省"}, {"paixu", "1"}}},
    {"/admin/diqu.asp", "dick=del&id=19", {}},
    {"/admin/fenleiedit.asp", "dick=ok&id=1", {{"class1", "改名"}, {"paixu", "5"}}},
    {"/admin/diquedit.asp", "dick=ok&id=19", {{"sheng", "改名"}, {"paixu", "5"}}},
    {"/admin/fenlei_2chk.asp", "id=1", {{"class1", "1"}, {"class2", "新小类"}, {"paixu", "0"}}},
    {"/admin/diqu_2chk.asp", "id=19", {{"sheng", "19"}, {"shi", "新城"}, {"paixu", "0"}}},
    {"/admin/fenlei_2editchk.asp", "classid=1", {{"class1", "2"}, {"class2", "改名"}, {"paixu", "9"}}},
    {"/admin/diqu_2editchk.asp", "classid=245", {{"sheng", "19"}, {"shi", "改名"}, {"paixu", "9"}}},
    {"/admin/fenlei_2editdel.asp", "id=1&dick=del", {}},
    {"/admin/diqu_2editdel.asp", "id=245&dick=del", {}},
    {"/admin/addgonggaochk.asp", "", {{"biaoti", "标题"}, {"neirong", "正文"}, {"te", "0"}}},
    {"/admin/news_addchk.asp", "", {{"biaoti", "标题"}, {"neirong", "正文"}, {"te", "0"}}},
    {"/admin/delgonggao.asp", "id=1", {}},
    {"/admin/delnews.asp", "id=1", {}},
    {"/admin/editgonggao.asp", "ok=1&id=1", {{"biaoti", "改"}, {"neirong", "改"}, {"te", "1"}}},
    {"/admin/editnews.asp", "ok=1&id=1", {{"biaoti", "改"}, {"neirong", "改"}, {"te", "1"}}},
    {"/admin/gbookdel.asp", "id=1", {}},
    {"/admin/gbookedit.asp", "id=1&chk=1", {{"memo", "改"}}},
    {"/admin/gbookhf.asp", "id=1&chk=1", {{"memo", "答"}}},
};

// Pages that only show something.
const std::vector<Call> kShowingCalls = {
    {"/admin/fenlei.asp", "", {}},          {"/admin/diqu.asp", "", {}},
    {"/admin/fenleiedit.asp", "id=1", {}},  {"/admin/diquedit.asp", "id=19", {}},
    {"/admin/fenlei_2.asp", "id=1", {}},    {"/admin/diqu_2.asp", "id=1", {}},
    {"/admin/fenlei_2edit.asp", "classid=1&class1=1&class2=x&paixu=0", {}},
    {"/admin/diqu_2edit.asp", "classid=1&sheng=1&shi=x&paixu=0", {}},
    {"/admin/listgonggao.asp", "", {}},     {"/admin/listnews.asp", "", {}},
    {"/admin/addgonggao.asp", "", {}},      {"/admin/addnews.asp", "", {}},
    {"/admin/editgonggao.asp", "id=1", {}}, {"/admin/editnews.asp", "id=1", {}},
    {"/admin/gbook.asp", "", {}},           {"/admin/gbook.asp", "dick=4", {}},
};

// Adds an announcement, a guestbook entry and a notice, so that the requests for those pages find
// a row to change or delete. The category and region requests use rows the site already has.
class ContentGuards : public testing::ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    InsertItem("公告", 0);
    InsertEntry("问题");
    InsertNotice("zhang", {{"class1", 1}, {"class2", 1}});
  }
  // Every row of every table these pages write, as one text.
  std::string Snapshot() {
    std::string all;
    // In SQLite, joining with NULL gives NULL, and group_concat skips such a row. That is why
    // gbook2 goes through ifnull: an unanswered entry would otherwise vanish from the text. For
    // the notices the ids are enough to show a deletion.
    for (const char* sql :
         {"SELECT group_concat(id || class1 || paixu, ';') FROM class1",
          "SELECT group_concat(id || class1 || class2 || paixu, ';') FROM class2",
          "SELECT group_concat(id || sheng || paixu, ';') FROM sheng",
          "SELECT group_concat(id || sheng || shi || paixu, ';') FROM shi",
          "SELECT group_concat(id || biaoti || neirong || te || data, ';') FROM gonggao",
          "SELECT group_concat(id || gbook1 || hf || ifnull(gbook2, '-'), ';') FROM gbook",
          "SELECT group_concat(id, ';') FROM xinxi"})
      all += Scalar(sql).Text() + "|";
    // Each query's text ends with a bar, so rows of one table cannot run into those of the next.
    return all;
  }
  // Takes the call by value and returns it filled, so the caller chooses the browser and can still
  // add headers. The query goes in raw, exactly as the lists write it, and is left out when empty.
  static PageCall Build(PageCall call, const Call& c) {
    if (*c.query) call.RawQuery(c.query);
    for (const auto& [key, value] : c.form) call.Form(key, value);
    return call;
  }
};

// Takes both lists as parameters: a page that merely shows something must be closed to strangers
// as well.
class ContentWithoutLogin : public ContentGuards, public ::testing::WithParamInterface<Call> {};

TEST_P(ContentWithoutLogin, RedirectsToTheLoginAndChangesNothing) {
  const std::string before = Snapshot();
  // Sent through the fixture's own Post and not through the admin browser, so no administrator
  // login goes with it.
  const PageResult r = Build(Post(GetParam().address), GetParam()).Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  // An empty body shows that the page stopped before it wrote any of its content.
  EXPECT_EQ(r.body, "");
  // Compared inside EXPECT_TRUE, so a failure does not print two long snapshots.
  EXPECT_TRUE(Snapshot() == before);
}

INSTANTIATE_TEST_SUITE_P(Writing, ContentWithoutLogin, ::testing::ValuesIn(kWritingCalls));
INSTANTIATE_TEST_SUITE_P(Showing, ContentWithoutLogin, ::testing::ValuesIn(kShowingCalls));

// Uses the writing list alone, since the last check expects a change that a showing page would
// never make.
class ContentFromAnotherSite : public ContentGuards, public ::testing::WithParamInterface<Call> {};

TEST_P(ContentFromAnotherSite, ChangesNothing) {
  const std::string before = Snapshot();
  // The administrator is logged in here, so the foreign Origin header is the only thing wrong with
  // the request.
  const PageResult r = Build(admin.Post(GetParam().address), GetParam())
                           .Header("Origin", "http://evil.example")
                           .Send();
  // 200 and not 302: the login was accepted, and the refusal comes from the page's answer.
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(Snapshot() == before);
  // The pages' success messages contain 成功, so its absence shows that no success is claimed for a
  // write that did not happen.
  EXPECT_EQ(r.body.find("成功"), std::string::npos) << r.body;

  // The same request from the site's own page goes through.
  const PageResult own = Build(admin.Post(GetParam().address), GetParam())
                             .Header("Origin", "http://" + std::string(testing::kServerName))
                             .Send();
  // Proves that the request changes something when its origin is right. A request that never wrote
  // would pass the checks above for no reason.
  EXPECT_TRUE(Snapshot() != before) << own.body;
}

INSTANTIATE_TEST_SUITE_P(Writing, ContentFromAnotherSite, ::testing::ValuesIn(kWritingCalls));

}  // namespace
}  // namespace tarvenix
