// The home page through the page host: a fresh site's page is whole; each
// list shows its newest rows up to its limit with cut titles; the category
// boxes keep their fixed categories; the counts; the failure rules.
#include <gtest/gtest.h>

#include <functional>

#include "pages/home/home_fixture.h"
#include "platform/text/encode.h"

namespace tarvenix {
namespace {

using frame_testing::Between;
using frame_testing::Occurrences;
using testing::DayText;
using testing::kFooterEnd;
using testing::Keys;
using testing::Links;
using testing::ListLink;

// Fetches the home page from a test site and checks the HTML that comes back, mostly by searching
// for literal pieces of markup. Tests shape the site through the fixture's insert helpers, raw SQL
// and installation settings, then fetch, so rows must be in place before the body is taken.
// Slicing functions cut a body between two picture file names, which keeps an expectation about
// one block from being met by the same title in another. Links and Keys turn a slice into row keys
// and texts to compare with the ids the inserts returned.
class HomePage : public testing::HomeTest {};

// The blocks' places in the page, between the pictures around them.
std::string Announcements(const std::string& body) { return Between(body, "index_r2_c1.jpg", "index_r3_c11.jpg"); }
std::string Recommended(const std::string& body) { return Between(body, "index_r3_c11.jpg", "index_r7_c2.jpg"); }
// Ends at the first count's label, so a search here cannot run on into the totals below the list.
std::string Latest(const std::string& body) { return Between(body, "index_r7_c4.jpg", "□ 总计出售信息数："); }
// Starts at the same picture as Latest, so this slice holds the latest notices as well as the
// totals; searches in it need the full label to be exact.
std::string Counts(const std::string& body) { return Between(body, "index_r7_c4.jpg", "index_r10_c1.jpg"); }
std::string Showcase(const std::string& body) { return Between(body, "index_r10_c1.jpg", "index_r12_c1.jpg"); }
std::string Shops(const std::string& body) { return Between(body, "ad/adceshi.gif", "index_r17_c7.jpg"); }
std::string News(const std::string& body) { return Between(body, "index_r17_c7.jpg", "index_r21_c1.jpg"); }
std::string Boxes(const std::string& body) { return Between(body, "index_r12_c1.jpg", "index_r40_c1.jpg"); }

// A title of 20 characters whose first four tell it apart: "标题07一二…".
std::string NumberedTitle(int n) {
  // The padding keeps the number at two digits for 1 to 99, so the title stays 20 characters long:
  // 2 of prefix, 2 of number, 16 of tail. The limits tested here run from 8 to 17, so a cut always
  // falls in the tail and leaves the number readable.
  return "标题" + std::string(n < 10 ? "0" : "") + std::to_string(n) + "一二三四五六七八九十壹贰叁肆伍陆";
}

// Nothing is inserted first, so this also proves that empty tables produce empty blocks rather
// than a failure or a log entry.
TEST_F(HomePage, FreshSiteIsWholeWithEveryBlockAndNoLog) {
  const testing::PageResult r = Get("/index.asp").Send();
  ASSERT_EQ(r.status, 200);
  const std::string& body = r.body;
  // The header's document, then the page's own.
  EXPECT_NE(body.find("<form name=\"userLogin\""), std::string::npos);
  // The page holds two documents in a row. The search includes the meta line so that it finds the
  // page's own opening, not merely an earlier html tag.
  EXPECT_LT(body.find("<form name=\"userLogin\""), body.find("<html>\r\n<head>\r\n<meta http-equiv=\"Content-Language\""));
  EXPECT_NE(body.find("<title>澄岭信息网-http://localhost/-澄岭二手信息,澄岭分类信息,榆坪二手信息,苇汀二手信息,"
                      "枫垣二手信息,桐渚二手信息,征婚,交友,求租,出租,二手房</title>\r\n<link href=\"CSS.CSS\""),
            std::string::npos);
  EXPECT_NE(body.find(".STYLE7 {color: #DB0000}"), std::string::npos);
  EXPECT_NE(body.find("<body bgcolor=\"#ffffff\">"), std::string::npos);

  // Every block, empty.
  EXPECT_EQ(Links(Announcements(body), testing::kAnnouncementLink).size(), 0u);
  EXPECT_EQ(Links(Recommended(body), testing::kNoticeLink).size(), 0u);
  // An empty list of latest notices writes this message, whereas the announcements and recommended
  // blocks above simply have no links.
  EXPECT_NE(Latest(body).find("还没有添加信息！"), std::string::npos);
  const std::string counts = Counts(body);
  for (std::string_view label : {"出售", "求购", "出租", "求租", "求职", "招聘", "交友", "婚介", "其它"})
    EXPECT_NE(counts.find("□ 总计" + std::string(label) + "信息数：0</td>"), std::string::npos) << label;
  EXPECT_NE(counts.find("□ 站内总计信息数：<span class=\"STYLE7\">0</span>"), std::string::npos);
  EXPECT_NE(Showcase(body).find("<td height=\"139\">"), std::string::npos);
  // The icon stands once before a box row, so zero icons means no rows, while the links checked
  // next show that the boxes themselves are still drawn.
  EXPECT_EQ(Occurrences(Boxes(body), "image/Ico_List.gif"), 0u);
  for (int class1 : {20, 24, 5, 15, 8, 13, 18, 1, 9, 23, 14, 10})
    EXPECT_NE(Boxes(body).find("info.asp?class1=" + std::to_string(class1) + "&amp;dick=1"), std::string::npos)
        << class1;

  // The advertising module's thirty slots and the 72 directory links.
  for (int i = 1; i <= 10; ++i)
    EXPECT_EQ(Occurrences(body, "src=\"ads/ad.asp?adid=i11037" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                                    "\"></script>"),
              1u);
  // Slot ids are padded to two digits, link01 to link20. Together with the ten slots above they
  // make the thirty.
  for (int i = 1; i <= 20; ++i)
    EXPECT_EQ(Occurrences(body, "src=\"ads/ad.asp?adid=link" + std::string(i < 10 ? "0" : "") + std::to_string(i) +
                                    "\"></script>"),
              1u);
  EXPECT_EQ(Occurrences(body, "<a href=\"sc.asp?classid="), 72u);
  EXPECT_NE(body.find("<a href=\"sc.asp?classid=65\">音乐mp3</a>"), std::string::npos);
  EXPECT_NE(body.find("<a href=\"sc.asp?classid=94\">英语   MBA</a>"), std::string::npos);
  EXPECT_NE(body.find("<a href=\"sc.asp?classid=568\">安全防护</a>"), std::string::npos);
  // The closing quote belongs to the search: without it a longer id that begins with 129 would
  // match too.
  EXPECT_EQ(body.find("sc.asp?classid=129\""), std::string::npos);

  // The own document closes before the footer, which ends the answer.
  const auto own_end = body.find("</table>\r\n</body>\r\n</html>\r\n");
  // Stops the test here because the next checks compare positions and mean nothing if the closing
  // tags were not found.
  ASSERT_NE(own_end, std::string::npos);
  EXPECT_LT(own_end, body.find(kFooterEnd));
  // Tags are stripped before the check, so closing markup and line breaks may follow the footer,
  // but no visible text.
  EXPECT_EQ(testing::WithoutTags(body.substr(body.find(kFooterEnd) + kFooterEnd.size())).find_first_not_of(" \r\n"),
            std::string::npos);
  EXPECT_TRUE(ErrorLog().empty()) << ErrorLog();
}

// The forum's script stands alone in the right-hand column under its
// picture; a site that names no forum (as one out of the box) asks for none.
TEST_F(HomePage, TheForumScriptIsWrittenOnlyOnceAForumIsNamed) {
  // Cuts from the column's picture to the next closing table tag, so scripts elsewhere on the page
  // do not count.
  const auto right_hand = [](const std::string& body) {
    return Between(body, "ad/adceshi2.gif", "</table>");
  };
  std::string body = HomeBody();
  EXPECT_EQ(right_hand(body).find("<script"), std::string::npos) << right_hand(body);
  EXPECT_EQ(body.find("vtres.asp"), std::string::npos);

  // The setting changes between two fetches of one test, so the second page must pick up the new
  // value. Its plain & has to come out as &amp; inside the src attribute.
  SetInstallation("ForumScript", "bbs/vtres.asp?action=1&a=1");
  body = HomeBody();
  EXPECT_EQ(Occurrences(right_hand(body), "<td align=\"center\"><script language=\"JavaScript\" "
                                          "type=\"text/javascript\" src=\"bbs/vtres.asp?action=1&amp;a=1\">"
                                          "</script></td>"),
            1u)
      << right_hand(body);
}

// Covers both states of the outside scripts: with no settings none of their names may appear, and
// with all of them set each script appears with its values encoded for the place it is written to.
TEST_F(HomePage, OutsideEmbedsWriteNothingUntilTheirSettingsAreSet) {
  std::string body = HomeBody();
  for (std::string_view absent : {"zi_rev_EzuvUr", "var userid", "code_29.js", "bannar.js", "vtres.asp"})
    EXPECT_EQ(body.find(absent), std::string::npos) << absent;
  // With no referral page set, the picture stays and its link leads to # instead.
  EXPECT_NE(body.find("<a href=\"#\" target=\"_blank\"><img src=\"ad/ggwtg4.gif\" width=\"88\" height=\"31\""),
            std::string::npos);

  // The value holds a quote and a closing script tag, so written raw it would end the string and
  // the script early. It goes to two places with different encodings: a script string, and a query
  // string where it reads 12%22%3C%2Fscript%3E.
  const std::string account = "12\"</script>";
  SetInstallation("ForumScript", "forum/script.asp?a=1&b=2");
  SetInstallation("AdNetworkAccount", account);
  SetInstallation("AdNetworkBannerScript", "http://ad.example:8080/code_29.js");
  SetInstallation("AdNetworkReferralPage", "http://ad.example/index.php");
  SetInstallation("BannerNetworkAccount", "u7");
  SetInstallation("BannerNetworkScript", "http://banner.example/xggt60/bannar.js");
  body = HomeBody();
  EXPECT_EQ(Occurrences(body, "src=\"forum/script.asp?a=1&amp;b=2\""), 1u);
  EXPECT_EQ(Occurrences(body, "var zi_rev_EzuvUr = \"" + ScriptStringEncode(account) + "\";\r\n</script>"
                              "<script language=\"JavaScript\" type=\"text/javascript\" "
                              "src=\"http://ad.example:8080/code_29.js\"></script>"),
            1u);
  // Looks through the whole body, so a raw copy in any block fails the test, not just one in the
  // two places checked by name.
  EXPECT_EQ(body.find("12\"</script>"), std::string::npos);
  // Both banners share these closing lines; they differ in ggid and ggxm, which are 23 and 1 for
  // the first, 52 and 2 for the second.
  const std::string banner_tail =
      "var ggtkd = 758;\r\nvar ggtgd = 100;\r\nvar tc = -1;\r\nvar zhggid = 7;\r\n</script>"
      "<script language=\"JavaScript\" type=\"text/javascript\" src=\"http://banner.example/xggt60/bannar.js\">";
  EXPECT_EQ(Occurrences(body, "var userid = \"u7\";\r\nvar ggid = 23;\r\nvar ggxm = 1;\r\n" + banner_tail), 1u);
  EXPECT_EQ(Occurrences(body, "var userid = \"u7\";\r\nvar ggid = 52;\r\nvar ggxm = 2;\r\n" + banner_tail), 1u);
  EXPECT_NE(body.find("<a href=\"http://ad.example/index.php?Referer=12%22%3C%2Fscript%3E\" target=\"_blank\">"
                      "<img src=\"ad/ggwtg4.gif\""),
            std::string::npos);
}

// Insertion order is chosen to disagree with display order. The 3-day pin is the oldest row yet
// must come second, after the 12-day pin, and the unapproved notice has the highest pin of all,
// 20, so it would lead the list if approval were ignored.
TEST_F(HomePage, LatestNoticesPinnedFirstThenNewestApprovedOnlyNineRows) {
  const int64_t three_days = InsertNotice({{"b", 3}, {"biaoti", "置顶三天"}});
  std::vector<int64_t> plain;
  for (int i = 1; i <= 12; ++i) plain.push_back(InsertNotice({{"biaoti", NumberedTitle(i)}}));
  const int64_t twelve_days = InsertNotice({{"b", 12}, {"biaoti", "置顶十二天"}});
  InsertNotice({{"yz", 0}, {"biaoti", "未审核的新帖"}, {"b", 20}});

  const std::string latest = Latest(HomeBody());
  std::vector<std::string> expected = {std::to_string(twelve_days), std::to_string(three_days)};
  // Two pinned rows leave seven of the nine places. The vector counts from zero, so indexes 11
  // down to 5 are the titles numbered 12 down to 6.
  for (int i = 11; i >= 5; --i) expected.push_back(std::to_string(plain[i]));
  const std::vector<ListLink> rows = Links(latest, testing::kTitledNoticeLink);
  EXPECT_EQ(Keys(rows), expected);
  EXPECT_EQ(rows[2].text, "标题12一二三四五六七八九十壹贰");  // cut to 16 characters
  EXPECT_EQ(latest.find("未审核"), std::string::npos);
  EXPECT_EQ(latest.find("还没有添加信息！"), std::string::npos);
  // A row carries this background three times, so nine rows give 27.
  EXPECT_EQ(Occurrences(latest, "background=\"image/22.gif\""), 9u * 3);
  EXPECT_EQ(Occurrences(latest, "今天"), 9u);
}

// One notice sets every optional part of a row at once. Its type 12 takes its name from the
// leixing9 setting, and the markup characters in the type name, contact name and title must all
// come out escaped.
TEST_F(HomePage, LatestRowHasTypePropsAndPinCounter) {
  Db().Execute("UPDATE config SET leixing9 = '<其它>'");
  InsertNotice({{"leixing", 12}, {"b", 12}, {"a", "0"}, {"tupian", "20240503101010.jpg"}, {"name", "张\"三\""},
                {"biaoti", "旧书&杂志<转让>"}, {"fbsj", Now().Text()}});
  const std::string latest = Latest(HomeBody());
  const DateTime now = Now();
  EXPECT_NE(latest.find("<font color=\"#D000D0\">[&lt;其它&gt;]</font>"), std::string::npos);
  // The pin counter draws one picture per digit, so 12 days gives 1.gif followed by 2.gif. The
  // link reads dick=1 because this is the site's first notice.
  EXPECT_NE(latest.find("<img src=\"images/num/pic.gif\" border=\"0\"><a target=\"_blank\" href=xinfo.asp?dick=1 "
                        "title=\"张&quot;三&quot;发布于" +
                        std::to_string(Month(now)) + "月" + std::to_string(Day(now)) + "日\">"
                        "<font color=\"#0\">旧书&amp;杂志&lt;转让&gt;</font></a>"
                        "<img src=\"images/num/jsq.gif\" border=\"0\"><img src=\"images/num/1.gif\" border=\"0\">"
                        "<img src=\"images/num/2.gif\" border=\"0\">"),
            std::string::npos)
      << latest;
  EXPECT_NE(latest.find("<font color=\"#DB0000\">今天</font><img src=\"images/new.gif\" border=\"0\">"),
            std::string::npos);
}

// One list under test. More rows are inserted than shown, so that the limit is really reached;
// link is the markup that picks out the list's own links within its section.
struct ListCase {
  const char* name;
  std::function<std::string(const std::string&)> section;
  std::string_view link;
  std::function<std::string(testing::HomeTest&, int)> insert;  // returns the row's link key
  int inserted;
  int shown;
  int64_t title_characters;
};

TEST_F(HomePage, ListsShowTheirNewestRowsUpToTheirLimitWithCutTitles) {
  // Returns an inserter with the mark and approval already bound, so that the table below needs
  // just a row number to add a notice.
  auto notice = [](std::string_view tj, Variant yz) {
    return [tj, yz](testing::HomeTest& site, int n) {
      return std::to_string(site.InsertNotice({{"tj", std::string(tj)}, {"yz", yz}, {"biaoti", NumberedTitle(n)}}));
    };
  };
  auto gonggao = [](int64_t kind) {
    return [kind](testing::HomeTest& site, int n) { return std::to_string(site.InsertGonggao(NumberedTitle(n), kind)); };
  };
  // The last three values are rows inserted, rows shown and characters kept. Recommended notices,
  // for example, insert 20, show 15 and cut titles to 12.
  const ListCase cases[] = {
      {"announcements", Announcements, testing::kAnnouncementLink, gonggao(0), 7, 5, 15},
      {"industry news", News, testing::kNewsLink, gonggao(1), 9, 7, 17},
      {"recommended notices", Recommended, testing::kNoticeLink, notice("tui", 1), 20, 15, 12},
      {"showcase captions", Showcase, "<td align=\"center\"><a href=\"xinfo.asp?dick=", notice("ttui", 1), 10, 5,
       8},
      {"shops", Shops, testing::kShopLink,
       [](testing::HomeTest& site, int n) {
         // A shop's link key is its member's name, not a number. Plain letters and digits are the
         // same after URL encoding, so the name can be compared directly.
         const std::string name = "shop" + std::to_string(n);
         site.InsertShop(name, NumberedTitle(n));
         return name;
       },
       12, 7, 17},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears notices left by an earlier case. Gonggao rows are kept on purpose: the announcements
    // are still there when the news case runs, so a list that mixed the kinds would show a wrong
    // count.
    Db().Execute("DELETE FROM xinxi");
    std::vector<std::string> keys;
    for (int n = 1; n <= c.inserted; ++n) keys.push_back(c.insert(*this, n));
    const std::vector<ListLink> links = Links(c.section(HomeBody()), c.link);
    // Must stop on a wrong count, since the loop below indexes the links up to shown.
    ASSERT_EQ(links.size(), static_cast<std::size_t>(c.shown));
    for (int i = 0; i < c.shown; ++i) {
      // Links run from newest to oldest. With 20 inserted and 15 shown, i = 0 is title 20 and
      // keys[19], and i = 14 is title 6 and keys[5].
      const int n = c.inserted - i;
      EXPECT_EQ(links[i].key, keys[n - 1]);
      EXPECT_EQ(links[i].text, Left(NumberedTitle(n), c.title_characters));
    }
  }
  // Neither gonggao list shows the other kind.
  const std::string body = HomeBody();
  EXPECT_EQ(Links(Announcements(body), testing::kNewsLink).size(), 0u);
  EXPECT_EQ(Links(News(body), testing::kAnnouncementLink).size(), 0u);
}

// The third argument is the highlight value: 0 gives plain text, 1 wraps the title in a STYLE7
// span, and any value beyond those, here 2, leaves the link with no text.
TEST_F(HomePage, GonggaoTitlesByHighlightAndTheirPopup) {
  const int64_t plain = InsertGonggao("普通公告", 0, 0);
  InsertGonggao("醒目<公告>", 0, 1);
  InsertGonggao("其它值的公告", 0, 2);
  InsertGonggao("醒目新闻", 1, 1);
  const std::string body = HomeBody();
  const std::string announcements = Announcements(body);
  EXPECT_NE(announcements.find("·<a href=\"javascript:win=open('GONGGAO.ASP?id=" + std::to_string(plain) +
                               "','offer','width=450,height=250,status=no,menubar=no,scrollbars=yes,resizable=yes,top=0,left=0'); "
                               "win.focus()\">普通公告</a>"),
            std::string::npos);
  EXPECT_NE(announcements.find("<span class=\"STYLE7\">醒目&lt;公告&gt;</span></a>"), std::string::npos);
  EXPECT_EQ(announcements.find("其它值的公告"), std::string::npos);
  EXPECT_EQ(Occurrences(announcements, "win.focus()\"></a>"), 1u);  // its link stays, without text
  EXPECT_NE(News(body).find("win.focus()\"><span class=\"STYLE7\">醒目新闻</span></a>"), std::string::npos);
}

// A null and an empty shop name both mean no shop, so two of the four members are listed. The two
// left out carry the VIP mark, so a single mark on the page also shows that their rows are gone.
TEST_F(HomePage, ShopsAreMembersWithAShopNewestMemberFirstWithTheirVipMark) {
  InsertShop("老会员", "老店");
  InsertShop("无店", Variant::Null(), 1);
  InsertShop("空店名", "", 1);
  InsertShop("贵宾", "贵宾小店", 1);
  const std::string shops = Shops(HomeBody());
  const std::vector<ListLink> links = Links(shops, testing::kShopLink);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].key, UrlEncode("贵宾"));
  EXPECT_EQ(links[0].text, "贵宾小店");
  EXPECT_EQ(links[1].text, "老店");
  EXPECT_EQ(Occurrences(shops, "<img src=\"img/dian.gif\" title=\"当前状态为贵宾会员\""), 1u);
  // Requires the mark directly after its own shop's link, so it cannot have landed beside the
  // other shop.
  EXPECT_NE(shops.find("贵宾小店</a><img src=\"img/dian.gif\""), std::string::npos);
}

TEST_F(HomePage, CategoryBoxesKeepTheirFixedCategoriesLimitsAndPlaces) {
  struct Box {
    int64_t class1;
    int rows;
  };
  // Listed in page order, since the expected ids are built by walking this table. The rows add up
  // to 14 + 17 + 10 × 7 = 101.
  const Box boxes[] = {{20, 14}, {24, 17}, {5, 7}, {15, 7}, {8, 7}, {13, 7},
                       {18, 7},  {1, 7},   {9, 7}, {23, 7}, {14, 7}, {10, 7}};
  std::map<int64_t, std::vector<int64_t>> ids;
  // Interleaved, so that each box must pick its own; pins do not matter,
  // and category 2 has no box. (Only approved notices are listed.)
  for (int round = 0; round < 19; ++round)
    for (int64_t class1 : {20, 24, 5, 15, 8, 13, 18, 1, 9, 23, 14, 10, 2})
      ids[class1].push_back(InsertNotice({{"class1", class1}, {"yz", 1}, {"b", round == 18 ? 0 : 30 - round},
                                          {"biaoti", "类" + std::to_string(class1) + "第" + std::to_string(round)}}));

  const std::string boxes_html = Boxes(HomeBody());
  // Each box lists its newest rows first. Category 20 has 19 notices and 14 rows, so rounds 18
  // down to 5 are expected. Pins fall from 30 as rounds go on and the last is 0, so sorting by pin
  // would give the opposite order.
  std::vector<std::string> expected;
  for (const Box& box : boxes)
    for (int i = 0; i < box.rows; ++i)
      expected.push_back(std::to_string(ids[box.class1][ids[box.class1].size() - 1 - i]));
  const std::vector<ListLink> rows = Links(boxes_html, testing::kTitledNoticeLink);
  EXPECT_EQ(Keys(rows), expected);
  EXPECT_EQ(Occurrences(boxes_html, "<img src=\"image/Ico_List.gif\" width=\"12\" border=\"0\">"), 14u + 17 + 70);
  // Each box stands between its category's picture and the next one's.
  EXPECT_LT(boxes_html.find("类20第18"), boxes_html.find("index_r23_c2.jpg"));
  // The 第 right after the number keeps this search from matching categories 10 to 18, which also
  // start with 1.
  EXPECT_LT(boxes_html.find("index_r31_c2.jpg"), boxes_html.find("类1第18"));
}

// The cut has to come before the escaping. Cut afterwards, the 17 characters would be used up by
// the entities at the start and one of them would be broken in half. The empty contact name leaves
// the link's title starting straight at 发布于.
TEST_F(HomePage, CategoryBoxRowsAreEscapedAndCutToSeventeen) {
  InsertNotice({{"class1", 5}, {"name", ""}, {"biaoti", "<b>\"旧\"&冰箱</b>一二三四五六七八九十"},
                {"fbsj", "2024-12-01 08:00:00"}});
  const std::string boxes = Boxes(HomeBody());
  // 13 characters of markup, then 4 of the rest; no year, no leading zero.
  EXPECT_NE(boxes.find("title=\"发布于12月1日\">&lt;b&gt;&quot;旧&quot;&amp;冰箱&lt;/b&gt;一二三四</a>"),
            std::string::npos)
      << boxes;
}

// Unapproved notices count as well: five of type 1, of which three are approved. Of the types 9, 0
// and 12 one falls under 其它, yet all three enter the site total, so 5 + 3 = 8 and the total can
// exceed the sum of the lines.
TEST_F(HomePage, CountsEveryNoticeByTypeAndInAll) {
  for (Variant yz : {1, 1, 1, 0, 0}) InsertNotice({{"leixing", 1}, {"yz", yz}});
  InsertNotice({{"leixing", 9}});
  InsertNotice({{"leixing", 0}});
  InsertNotice({{"leixing", 12}, {"yz", 0}});
  const std::string counts = Counts(HomeBody());
  EXPECT_NE(counts.find("□ 总计出售信息数：5</td>"), std::string::npos);
  EXPECT_NE(counts.find("□ 总计求购信息数：0</td>"), std::string::npos);
  EXPECT_NE(counts.find("□ 总计其它信息数：1</td>"), std::string::npos);
  EXPECT_NE(counts.find("□ 站内总计信息数：<span class=\"STYLE7\">8</span>"), std::string::npos);
}

TEST_F(HomePage, ShowcaseFramesEachPicture) {
  const int64_t id = InsertNotice({{"tj", "ttui"}, {"tupian", "20240503101010.jpg"}, {"biaoti", "相机"}});
  // A picture value of 0 stands for no picture, so it must not be turned into a file path.
  InsertNotice({{"tj", "ttui"}, {"tupian", "0"}});
  const std::string showcase = Showcase(HomeBody());
  const std::string href = "xinfo.asp?dick=" + std::to_string(id);
  EXPECT_NE(showcase.find("<a href=\"" + href + "\" title=\"点击查看信息&gt;&gt;&gt;\"></a>"), std::string::npos);
  EXPECT_NE(showcase.find("<a href=\"" + href + "\" target=\"_blank\" title=\"点击查看信息&gt;&gt;&gt;\">"
                          "<img src=\"uptupian/20240503101010.jpg\" width=\"82\" height=\"102\" "
                          "style=\"border: 1px solid #000000\" alt=\"二手信息\"></a>"),
            std::string::npos);
  // A notice without a picture shows the box's own no-picture image.
  EXPECT_EQ(showcase.find("uptupian/0"), std::string::npos);
  EXPECT_NE(showcase.find("<img src=\"images/nopic.gif\" width=\"82\" height=\"102\""), std::string::npos);
  EXPECT_EQ(Occurrences(showcase, "background=\"images/tupian.jpg\""), 2u);
}

// The keys sent here are ones other links on the site use, and the home page must ignore them.
// Signing in swaps the login form for a sign-out link and leaves the page's own document identical
// byte for byte.
TEST_F(HomePage, QueryKeysAndTheMemberStateChangeOnlyTheHeader) {
  for (int i = 1; i <= 12; ++i) InsertNotice({{"biaoti", NumberedTitle(i)}});
  const std::string plain = HomeBody();
  const std::string with_keys = Get("/index.asp").Query("page", "2").Query("class1", "5").Query("dick", "1").Send().body;
  EXPECT_EQ(Latest(with_keys), Latest(plain));
  const int64_t member = InsertMember("zhang", "secret1");
  const std::string signed_in = Get("/index.asp").MemberLogin("zhang", std::to_string(member)).Send().body;
  EXPECT_EQ(signed_in.find("<form name=\"userLogin\""), std::string::npos);
  EXPECT_NE(signed_in.find("userout.asp"), std::string::npos);
  // Drops the header's document, where signed-in and anonymous pages are meant to differ.
  const auto own = [](const std::string& body) { return body.substr(body.find("<html>\r\n<head>\r\n<meta")); };
  EXPECT_EQ(own(signed_in), own(plain));
}

// The notice is pinned and dated two days back, so b still reading 3 afterwards shows that the
// page stopped before its countdown touched the row. This ending is a normal answer and leaves no
// log entry.
TEST_F(HomePage, WithoutCategoriesTheHeaderEndsThePageBeforeTheCountdown) {
  const int64_t id = InsertNotice({{"b", 3}, {"fbsj", DayText(-2)}});
  Db().Execute("DELETE FROM class1");
  const std::string body = HomeBody();
  EXPECT_TRUE(frame_testing::EndsWith(body, "请先添加栏目。")) << body.substr(body.size() - 200);
  EXPECT_EQ(Scalar("SELECT b FROM xinxi WHERE id = ?", {id}).Integer(), 3);
  EXPECT_TRUE(ErrorLog().empty());
}

// The guard answers before anything else runs: there is no header in the body, and the pinned
// notice keeps its 3 days.
TEST_F(HomePage, AGuardedWordGetsOnlyTheGuardsAnswer) {
  const int64_t id = InsertNotice({{"b", 3}, {"fbsj", DayText(-2)}});
  const std::string body = Get("/index.asp").Query("page", "1 and 1=1").Send().body;
  EXPECT_NE(body.find("SQL防注入系统提示你"), std::string::npos);
  EXPECT_EQ(body.find("userLogin"), std::string::npos);
  EXPECT_EQ(Scalar("SELECT b FROM xinxi WHERE id = ?", {id}).Integer(), 3);
}

TEST_F(HomePage, WithoutTheSettingsRowTheAnswerIsEmptyAndLogged) {
  Db().Execute("DELETE FROM config");
  const testing::PageResult r = Get("/index.asp").Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_TRUE(r.body.empty());
  const std::vector<std::string> log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u);
  // Searching from position 0 makes this a prefix check, so the rest of the entry may vary.
  EXPECT_EQ(log[0].rfind("\\index: AspClassInit   ", 0), 0u) << log[0];
}

// Dropping the table breaks the announcements block. What was written before it stays in the
// answer, the next block's picture and the footer never come, and exactly one entry is logged.
TEST_F(HomePage, AFailureBeforeTheLatestNoticesEndsThePageAndIsLogged) {
  Db().Execute("DROP TABLE gonggao");
  const std::string body = HomeBody();
  EXPECT_NE(body.find("index_r2_c1.jpg"), std::string::npos);
  EXPECT_EQ(body.find("index_r3_c11.jpg"), std::string::npos);
  EXPECT_EQ(body.find(kFooterEnd), std::string::npos);
  const std::vector<std::string> log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("\\index: AspClassInit   ", 0), 0u) << log[0];
}

// The counterpart of the test above: the shops query fails after the latest notices, so its list
// is empty while the boxes and the footer still follow, and nothing is logged.
TEST_F(HomePage, AFailureAfterTheLatestNoticesCostsOnlyItsBlock) {
  InsertNotice({{"class1", 10}, {"biaoti", "求职招聘的帖子"}});
  Db().Execute("DROP TABLE [user]");
  const std::string body = HomeBody();
  EXPECT_EQ(Links(Shops(body), testing::kShopLink).size(), 0u);
  EXPECT_NE(Boxes(body).find("求职招聘的帖子"), std::string::npos);
  EXPECT_NE(body.find(kFooterEnd), std::string::npos);
  EXPECT_TRUE(ErrorLog().empty()) << ErrorLog();
}

// The showcase is a strip of the home page: asked for alone (a kept or
// typed address) it leads to the home page, where it stands whole.
TEST_F(HomePage, ShowcaseAloneLeadsToTheHomePageWithoutALogLine) {
  InsertNotice({{"tj", "ttui"}, {"biaoti", "橱窗里的相机"}});
  const testing::PageResult r = Get("/tui.asp").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "index.asp");
  EXPECT_EQ(r.body.find("<td height=\"139\">"), std::string::npos);
  // The redirect's location is relative, so the slash is added before following it.
  const std::string home = Get("/" + r.location).Send().body;
  EXPECT_NE(home.find("<td height=\"139\">"), std::string::npos);
  EXPECT_NE(home.find("橱窗里的相"), std::string::npos);
  EXPECT_NE(home.find(kFooterEnd), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

// Asks for the bare root path through a live server, so it checks that / leads to the home page as
// well as the content type and the whole body over a real connection.
TEST_F(HomePage, ServedOverHttp) {
  InsertNotice({{"biaoti", "网上看到的帖子"}});
  testing::LiveServer server(host());
  const testing::PageResult r = Get("/").SendOverHttp(server);
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.Header("Content-Type").find("text/html"), std::string::npos);
  EXPECT_NE(Latest(r.body).find("网上看到的帖子"), std::string::npos);
  EXPECT_NE(r.body.find(kFooterEnd), std::string::npos);
}

// The blocks are kept between visits while nothing changes; a visit after
// a write shows it in every block.
TEST_F(HomePage, AVisitAfterAWriteShowsItInEveryBlock) {
  InsertNotice({{"class1", 5}, {"biaoti", "旧冰箱"}});
  const std::string before = HomeBody();
  // Two equal visits make sure the blocks had a chance to be kept before the writes below, without
  // which the test would not show that they are renewed.
  EXPECT_EQ(HomeBody(), before);

  // This one notice belongs in three blocks at once: its category's box, the latest notices and,
  // through its tui mark, the recommended ones. Its title is shorter than every cut, so the same
  // search works in all three.
  InsertNotice({{"class1", 5}, {"biaoti", "新空调"}, {"tj", "tui"}});
  InsertShop("店主", "小店");
  InsertGonggao("新公告", 0);
  const std::string after = HomeBody();
  EXPECT_NE(Boxes(after).find("新空调"), std::string::npos);
  EXPECT_NE(Latest(after).find("新空调"), std::string::npos);
  EXPECT_NE(Recommended(after).find("新空调"), std::string::npos);
  EXPECT_NE(Shops(after).find("小店"), std::string::npos);
  EXPECT_NE(Announcements(after).find("新公告"), std::string::npos);
  EXPECT_NE(Counts(after).find("站内总计信息数：<span class=\"STYLE7\">2</span>"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
