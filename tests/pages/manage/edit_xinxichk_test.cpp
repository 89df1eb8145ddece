// The notice edit handler: its field tests in order, the owner check, what a
// save writes and keeps, the edit that changes nothing, the bound of edits a
// minute, and the failures that change nothing.
#include <gtest/gtest.h>

#include <string>

#include "pages/manage/manage_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

// The closing tag follows the message directly, so a page that listed a second message after it
// would not match.
std::string MessageLine(std::string_view message) {
  return "<span class=\"STYLE1\">    " + std::string(message) + "    </span>";
}

class NoticeEditHandler : public testing::ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    // These columns are not among the posted fields; they get recognizable values here so that a
    // save that overwrote them would be noticed.
    notice = std::to_string(InsertNotice("zhang", {{"yz", 1}, {"a", "FF0000"}, {"b", 3}, {"c", 1},
                                                   {"tupian", "p.jpg"}, {"tj", "tui"}}));
  }
  // A valid post, with `changes` replacing fields.
  testing::KeyValues Fields(const testing::KeyValues& changes = {}) {
    // All thirteen fields pass the handler's tests, so a case that changes one field fails for
    // that field alone. A name in the changes that is not listed here is ignored, not added.
    testing::KeyValues fields = {{"id", notice},        {"class1", "5"},          {"class2", "4"},
                                 {"biaoti", "新标题"},  {"leixing", "2"},         {"jiage", "88"},
                                 {"sheng", "19"},       {"shi", "246"},           {"memo", "新说明"},
                                 {"name", "王五"},      {"email", "w@b.cn"},      {"dianhua", "139"},
                                 {"zt", "1"}};
    for (const auto& [name, value] : changes)
      for (auto& field : fields)
        if (field.first == name) field.second = value;
    return fields;
  }
  testing::PageResult Save(const testing::KeyValues& fields, std::string_view member = "zhang") {
    // The login must pair name and id, so a name other than zhang goes with the id of li.
    testing::PageCall call = Post("/edit_xinxichk.asp").MemberLogin(member, member == "zhang" ? zhang_id : li_id);
    for (const auto& [name, value] : fields) call.Form(name, value);
    return call.Send();
  }
  // A column name cannot be bound as a parameter and is joined into the statement, so pass literal
  // names.
  std::string Column(std::string_view column) {
    return Scalar("SELECT " + std::string(column) + " FROM xinxi WHERE id = ?", {notice}).Text();
  }
  // The title and date are those the notice starts with; a save of Fields() would replace both, so
  // these two columns are enough to reveal it.
  bool Unchanged() { return Column("biaoti") == "二手电脑" && Column("fbsj") == "2024-03-05 09:07:02"; }

  std::string notice;
};

TEST_F(NoticeEditHandler, TheFirstFieldThatFailsShowsItsMessage) {
  // Exactly at the limit of 40, so one more character makes the title too long.
  const std::string title40(40, 'x');
  struct Case {
    testing::KeyValues changes;
    const char* message;
  };
  // Cases follow the order of the handler's tests. Where two faults meet, the message shows which
  // test runs first: 40 letters and a less-than sign are 41 characters, yet the character message
  // appears, not the length one.
  const Case cases[] = {
      {{{"class1", ""}}, "<li>一级分类没有选择！"},
      {{{"class1", " 0 "}}, "<li>一级分类没有选择！"},
      {{{"class2", "0"}}, "<li>二级分类没有选择！"},
      {{{"biaoti", "  "}}, "<li>发布信息时标题不能为空！"},
      {{{"biaoti", "a<b"}}, "<li>标题中含有非法字符，请注意空格等非法字符！"},
      {{{"biaoti", "100%"}}, "<li>标题中含有非法字符，请注意空格等非法字符！"},
      {{{"biaoti", title40 + "x"}}, "<li>标题过长，不能多于40个字符！"},
      {{{"biaoti", title40 + "<"}}, "<li>标题中含有非法字符，请注意空格等非法字符！"},  // the character test first
      {{{"jiage", ""}}, "<li>价格输入错误！"},
      {{{"jiage", "十元"}}, "<li>价格输入错误！"},
      {{{"sheng", ""}}, "<li>交易地区错误，并且需要选择二级地名，否则用户搜索不到你交易的物品！"},
      {{{"shi", "12345678901"}}, "<li>交易地区错误，并且需要选择二级地名，否则用户搜索不到你交易的物品！"},
      {{{"memo", "   "}}, "<li>发布信息的说明没有填写！"},
      {{{"name", " "}}, "<li>联系人必须填写，你可以更改为其它名字！"},
      {{{"email", ""}}, "<li>EMAIL必须填写，你可以更改为其它邮件地址！"},
      {{{"email", "w@b"}}, "<li>请检查你的邮件地址！"},
      {{{"dianhua", ""}}, "<li>联系方式/电话不能为空！"},
      // All field tests come before the owner check.
      {{{"id", "999"}, {"memo", ""}}, "<li>发布信息的说明没有填写！"},
      {{{"id", "999"}}, "<li>非法提交！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto r = Save(Fields(c.changes));
    EXPECT_TRUE(Has(r.body, MessageLine(c.message))) << r.body;
    EXPECT_FALSE(Has(r.body, "成功！"));
  }
  // One check after the loop covers all cases, since they post against the same row and none may
  // store. Refused fields are the visitor's errors and leave no log entry.
  EXPECT_TRUE(Unchanged());
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeEditHandler, ASaveRewritesTheEditableColumnsAndKeepsTheRest) {
  const auto r = Save(Fields());
  // The whole body is compared, so extra output around the message would fail as well.
  EXPECT_EQ(r.body,
            "<p align=\"center\">恭喜你，修改<font color=\"#db0000\">新标题</font>成功！</p>"
            "<meta http-equiv=\"refresh\" content=\"1;URL=user_xxgl.asp\">");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ? AND "
                  "(class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, zt) = "
                  "(5, 4, '新标题', 2, 88, '19', '246', '新说明', '王五', 'w@b.cn', '139', 1)",
                  {notice}),
            1);
  // A save that changes something renews fbsj.
  EXPECT_NE(Column("fbsj"), "2024-03-05 09:07:02");
  // The columns the form does not post survive, and so does dqsj: it stays 30 days after the
  // original fbsj and does not move along with the new one.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ? AND yz = 1 AND a = 'FF0000' AND b = 3 AND c = 1 AND "
                  "tupian = 'p.jpg' AND tj = 'tui' AND dqsj = '2024-04-04 09:07:02' AND username = 'zhang'",
                  {notice}),
            1);
  EXPECT_EQ(ErrorLog(), "");
}

// Accepted neighbours of the refused cases: 40 characters pass where 41 fail, a region of 0 passes
// where an empty one fails, and a memo of bare line breaks passes where one of spaces fails. Outer
// spaces of a title are cut, inner ones stay, and leixing 12 is stored though the edit form has no
// option for it.
TEST_F(NoticeEditHandler, ValuesAtTheEdgesOfTheTestsAreStored) {
  struct Case {
    testing::KeyValues changes;
    const char* column;
    const char* stored;
  };
  const Case cases[] = {
      {{{"biaoti", std::string(40, 'y')}}, "biaoti", "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy"},
      {{{"biaoti", " 有 空 格 "}}, "biaoti", "有 空 格"},
      {{{"biaoti", "中文标题四十个字以内"}}, "biaoti", "中文标题四十个字以内"},
      {{{"jiage", "0"}}, "jiage", "0"},
      {{{"jiage", "-3.5"}}, "jiage", "-3.5"},
      {{{"sheng", "0"}, {"shi", "0"}}, "shi", "0"},
      {{{"memo", "\r\n\r\n"}}, "memo", "\r\n\r\n"},
      {{{"leixing", "12"}}, "leixing", "12"},
  };
  // The cases share one notice and each stores a change, so these eight saves must fit under the
  // fixture's bound of edits a minute; keep that in mind when adding more.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    EXPECT_TRUE(Has(Save(Fields(c.changes)).body, "成功！"));
    EXPECT_EQ(Column(c.column), c.stored);
  }
}

// Everything the notice's row holds, and the newest row of the log of list
// moves: what an edit may have written.
std::string Written(testing::ManageTest& t, const std::string& notice) {
  // The colon keeps the last column and the move number apart: zt 1 and seq 12 read 1:12. Joining
  // with NULL gives NULL in SQL, so the columns and the move log must hold values for a comparison
  // to mean anything.
  return t.Scalar("SELECT class1 || class2 || biaoti || leixing || jiage || sheng || shi || memo || name || email || "
                  "dianhua || fbsj || zt || ':' || (SELECT max(seq) FROM notice_list_moves) FROM xinxi WHERE id = ?",
                  {notice})
      .Text();
}

TEST_F(NoticeEditHandler, AnEditThatChangesNothingWritesNothing) {
  const std::string stored =
      "<p align=\"center\">恭喜你，修改<font color=\"#db0000\">新标题</font>成功！</p>"
      "<meta http-equiv=\"refresh\" content=\"1;URL=user_xxgl.asp\">";
  ASSERT_EQ(Save(Fields()).body, stored);
  // A fixed past date makes a renewed fbsj visible; the date of the save above could equal that of
  // a second save within the same second.
  Db().Execute("UPDATE xinxi SET fbsj = '2024-03-06 10:00:00' WHERE id = ?", {notice});
  const std::string before = Written(*this, notice);
  // The same values, as the form sends them or spelt otherwise for the same
  // stored value; past the bound too, since nothing is stored.
  SetInstallation("NoticeEditsPerMemberMinute", "1");
  // The stored price is 88, so 88.0 is the same number, and the padded title is equal once
  // trimmed. The first save already used up the bound of 1, so these pass because they are not
  // counted as edits.
  for (const testing::KeyValues& same : {testing::KeyValues{}, testing::KeyValues{{"jiage", "88.0"}},
                                         testing::KeyValues{{"biaoti", " 新标题 "}}}) {
    EXPECT_EQ(Save(Fields(same)).body, stored);
    EXPECT_EQ(Written(*this, notice), before);
  }
  // A change of letter case alone is a change.
  SetInstallation("NoticeEditsPerMemberMinute", "0");
  // The bound is lifted first, as this save does store and would otherwise be refused.
  EXPECT_TRUE(Has(Save(Fields({{"email", "W@b.cn"}})).body, "成功！"));
  EXPECT_EQ(Column("email"), "W@b.cn");
  EXPECT_NE(Column("fbsj"), "2024-03-06 10:00:00");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeEditHandler, EditsPastTheBoundOfAMinuteAreRefusedAndChangeNothing) {
  SetInstallation("NoticeEditsPerMemberMinute", "3");
  const std::string lis = std::to_string(InsertNotice("li"));
  // Every title differs from the one before, because a save that changes nothing does not count
  // towards the bound.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Has(Save(Fields({{"biaoti", "标题" + std::to_string(i)}})).body, "成功！")) << i;
  const std::string before = Written(*this, notice);
  // The fourth changed title within the minute exceeds the bound of 3.
  const auto refused = Save(Fields({{"biaoti", "第四个标题"}}));
  EXPECT_TRUE(Has(refused.body, MessageLine("<li>系统保护：你修改信息太频繁，信息没有修改，请1分钟后再试！")))
      << refused.body;
  EXPECT_FALSE(Has(refused.body, "成功！"));
  EXPECT_EQ(Written(*this, notice), before);
  // Another member's edits are counted apart; 0 sets no bound.
  EXPECT_TRUE(Has(Save(Fields({{"id", lis}, {"biaoti", "李的标题"}}), "li").body, "成功！"));
  SetInstallation("NoticeEditsPerMemberMinute", "0");
  // Twelve further edits, far past the earlier bound of 3, while zhang's count for the minute is
  // already full.
  for (int i = 0; i < 12; ++i)
    EXPECT_TRUE(Has(Save(Fields({{"biaoti", "无界" + std::to_string(i)}})).body, "成功！")) << i;
  EXPECT_EQ(ErrorLog(), "");
}

// All fields are valid and the login is zhang's, so the owner of the notice is the sole reason for
// the refusal.
TEST_F(NoticeEditHandler, AnotherMembersNoticeIsNotChanged) {
  const std::string lis = std::to_string(InsertNotice("li"));
  const auto r = Save(Fields({{"id", lis}}));
  EXPECT_TRUE(Has(r.body, MessageLine("<li>非法提交！")));
  EXPECT_EQ(Scalar("SELECT biaoti FROM xinxi WHERE id = ?", {lis}).Text(), "二手电脑");
}

// These values get past the field tests, which have messages of their own, and fail later: the
// body is then empty and the error log gains one entry per request.
TEST_F(NoticeEditHandler, FailuresAreLoggedAndChangeNothing) {
  // No id, an id that is no whole number, values the columns cannot hold.
  for (const testing::KeyValues& changes : {testing::KeyValues{{"id", ""}}, testing::KeyValues{{"id", "1x"}},
                                            testing::KeyValues{{"class1", "abc"}},
                                            testing::KeyValues{{"leixing", "two"}}, testing::KeyValues{{"zt", ""}}}) {
    SCOPED_TRACE(changes[0].first + "=" + changes[0].second);
    EXPECT_EQ(Save(Fields(changes)).body, "");
  }
  EXPECT_TRUE(Unchanged());
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 5u);
  // Searching backwards from position 0 can match at the start alone, so this tests the prefix and
  // leaves the rest of the entry open.
  for (const auto& line : log) EXPECT_EQ(line.rfind("\\edit_xinxichk: AspClassInit   ", 0), 0u) << line;
}

TEST_F(NoticeEditHandler, AFieldInTheQueryStringWinsAndIsGuarded) {
  // The same name also comes in the posted form with another title; the stored value tells which
  // source the handler reads first.
  testing::PageCall call = Post("/edit_xinxichk.asp").MemberLogin("zhang", zhang_id).Query("biaoti", "查询里的");
  for (const auto& [name, value] : Fields()) call.Form(name, value);
  EXPECT_TRUE(Has(call.Send().body, "成功！"));
  EXPECT_EQ(Column("biaoti"), "查询里的");

  testing::PageCall guarded = Post("/edit_xinxichk.asp").MemberLogin("zhang", zhang_id).Query("biaoti", "a'b");
  for (const auto& [name, value] : Fields()) guarded.Form(name, value);
  EXPECT_TRUE(Has(guarded.Send().body, "请不要在参数中包含非法字符尝试注入！"));
  // The title of the first request is still there, so the guard stopped the second one before it
  // stored.
  EXPECT_EQ(Column("biaoti"), "查询里的");
}

// The fields are valid and name an existing notice, so the missing login alone sends the visitor
// away.
TEST_F(NoticeEditHandler, WithoutTheMemberStateNothingIsChanged) {
  testing::PageCall call = Post("/edit_xinxichk.asp");
  for (const auto& [name, value] : Fields()) call.Form(name, value);
  EXPECT_EQ(call.Send().location, "login.asp");
  EXPECT_TRUE(Unchanged());
}

}  // namespace
}  // namespace tarvenix
