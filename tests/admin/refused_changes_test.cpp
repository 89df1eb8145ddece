// Every administration page that changes something, asked by a logged-in
// administrator's browser without naming the site's own page (no Origin
// and no Referer, or the Origin of another site): the answer says why it
// was refused, in the page's own frame, and nothing changes: no row, no
// file, no mail, no login state, and no line in the error log (the refusal
// is no failure of the site). The same request from the area's own pages
// does change something, so that every row of the table stands for a real
// change.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "admin/maintenance/maintenance_frame.h"
#include "includes/view_flusher.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageCall;
using testing::PageResult;

// The bare sentence without markup; each page puts it in its own frame, so the tests add the list
// tag or the alert around it themselves.
constexpr std::string_view kRefusal = "请求不是来自本站的管理页面，操作没有完成！";

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Replaces the first occurrence only and returns the text unchanged when there is none. Callers
// therefore assert beforehand that the message is present, or a comparison could fail for a reason
// that is hard to see.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Holds one logged-in browser, a mail listener and a row for each kind of thing the requests
// change. Snapshot turns that whole state into one string, so a test can show that a request
// changed nothing, or something, without knowing which table is concerned.
class RefusedChange : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // The listener has to exist before the UPDATE, which writes its address into the mail
    // settings. From then on the site's mails end up where Snapshot can count them.
    smtp = std::make_unique<testing::SmtpListener>();
    Db().Execute("UPDATE mail SET mailsmtp = ?, mailname = 'site@a.cn', mailform = 'site@a.cn'", {smtp->Server()});
    admin = std::make_unique<Browser>(NewBrowser());
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(*admin));
    // A backup of the site as it starts: the restore and the compaction
    // have a file to work on, and a restore takes away the rows below.
    ASSERT_TRUE(Has(PostBackup(*admin).Send().body, "成功备份数据"));

    // A second account gives the delete link a target other than the account the browser is logged
    // in with.
    second_admin = testing::AddAdministrator(*this, "second", "second-password");
    zhang = InsertMember("zhang", "secret1", {{"email", "z@a.com"}});
    li = InsertMember("li", "secret2");
    Db().Execute(
        "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, "
        "dianhua, fbsj, dqsj, yz) VALUES ('zhang', 1, 1, '二手电脑', 1, 100, '19', '245', '九成新', '张三', "
        "'z@a.com', '13800000000', '2024-03-05 09:07:02', '2024-04-04 09:07:02', 0)");
    // The id must be read before the next INSERT, which would replace it. The reply below refers
    // to this value, and the same pattern repeats for each row.
    notice = Db().LastInsertId();
    Db().Execute("INSERT INTO hf (username, xxid, neirong) VALUES ('li', ?, '还在吗？')", {std::to_string(notice)});
    reply = Db().LastInsertId();
    Db().Execute("INSERT INTO shoucang (username, scid) VALUES ('li', ?)", {std::to_string(notice)});
    Db().Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES ('公告', '内容', 0, "
                 "'2024-03-05 09:07:02', 0)");
    announcement = Db().LastInsertId();
    Db().Execute("INSERT INTO gonggao (biaoti, neirong, te, data, leixing) VALUES ('新闻', '内容', 0, "
                 "'2024-03-05 09:07:02', 1)");
    news = Db().LastInsertId();
    Db().Execute("INSERT INTO gbook (username, lx, gbook1, fbsj, hf) VALUES ('li', 0, '问题', '2024-03-05 09:07:02', 0)");
    entry = Db().LastInsertId();
    Db().Execute("INSERT INTO dingdan (username, zffs, ddhm, cash, data, admincl) VALUES ('zhang', 1, '20240102', "
                 "'100', '2024-01-02 03:04:05', 0)");
    order = Db().LastInsertId();
    // The row starts with Kill_ip set to 1, so the unlock link has something to change; its case
    // demands a different snapshot afterwards.
    Db().Execute("INSERT INTO SqlIn (Sqlin_IP, SqlIn_Web, SqlIn_FS, SqlIn_CS, SqlIn_SJ, Kill_ip) "
                 "VALUES ('10.9.9.9', '/info.asp', 'GET', 'id', '1 and 1=1', 1)");
    guard_row = Db().LastInsertId();
    // Both the category and the site below start with verity 0, which leaves the approving
    // requests a state to change. The site is stored under this category's id.
    Db().Execute("insert into feilei (classname, topclass, level, verity) values ('待审类别', 0, 1, 0)");
    category = Db().LastInsertId();
    Db().Execute("insert into detail (title, url, classid, email, memo, verity) values ('待审网站', 'http://a.cn/', ?, "
                 "'a@b.cn', 'm', 0)",
                 {category});
    site = Db().LastInsertId();
    // No advertisement is inserted here; the tests use the one with the lowest id that the site
    // starts with, and its ADID text for requests that go by that.
    ad = Scalar("SELECT MIN(id) FROM ad").Integer();
    adid = Scalar("SELECT ADID FROM ad WHERE id = ?", {ad}).Text();
  }

 public:
  // Returns the call unsent, because set-up sends it to make the first backup while the table of
  // changes needs it as a request to be refused. The file it names is the one the restore and
  // compaction requests use as well.
  static PageCall PostBackup(Browser& b) {
    PageCall call = b.Post("/admin/admin_backupdata.asp");
    call.Form("DBpath", "../data/#data#.asp")
        .Form("bkfolder", "../DataBackup")
        .Form("bkDBname", "#databack#.asp")
        .Form("action", "Backup");
    return call;
  }

  // Every row of every table, every file of the site beside the live
  // database, the mails sent: what a change would leave different.
  std::string Snapshot() {
    // View counts still waiting in memory are written first. Otherwise they could reach the tables
    // between two snapshots and look like a change made by the request.
    StorePendingViews();
    std::string all;
    // The table names come from the database itself, so a table added later is covered without
    // touching this code. The pattern leaves out SQLite's own tables, but not SqlIn, whose fifth
    // letter differs.
    const std::string tables =
        Scalar("SELECT group_concat(name, ',') FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
            .Text();
    for (const std::string& table : Split(tables)) {
      // Builds an SQL expression from the column names: for columns id and name it is
      // quote([id])||','||quote([name]). quote keeps NULL, an empty text and a number distinct,
      // and it prevents a single NULL from turning the whole joined row into NULL.
      const std::string columns =
          Scalar("SELECT group_concat('quote([' || name || '])', '||'',''||') FROM pragma_table_info(?)", {table})
              .Text();
      // The expression is evaluated for each row and the rows are joined with semicolons. A row
      // (7, NULL) of table t thus gives the line t:7,NULL.
      all += table + ":" + Scalar("SELECT group_concat(" + columns + ", ';') FROM [" + table + "]").Text() + "\n";
    }
    for (const auto& file : std::filesystem::recursive_directory_iterator(SiteRoot())) {
      const std::filesystem::path relative = std::filesystem::relative(file.path(), SiteRoot());
      // Only the first part of the relative path is compared, and case counts: data/#data#.asp is
      // skipped, DataBackup/#databack#.asp is kept. Directories are not recorded, so creating an
      // empty one would go unnoticed.
      if (*relative.begin() == "data" || !file.is_regular_file()) continue;
      struct stat st {};
      ::stat(file.path().c_str(), &st);
      // The contents are not read. A file that is replaced or rewritten shows through its inode or
      // its modification time in nanoseconds even if its size stays the same, which is how a
      // repeated backup counts as a change.
      all += relative.string() + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
             std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "\n";
    }
    // A mail that was sent need not leave a trace in tables or files, so the number of received
    // messages is part of the state.
    return all + "mails: " + std::to_string(smtp->Messages().size());
  }

  static std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // An empty list gives no pieces at all, while a trailing comma gives an empty last piece,
    // since start may equal the size.
    while (start <= list.size() && !list.empty()) {
      const std::size_t comma = list.find(',', start);
      // Without another comma the length is npos minus start, which is still larger than what is
      // left, and substr cuts it at the end of the text. For "ad,mail" the pieces are "ad" and
      // then "mail".
      pieces.push_back(list.substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    return pieces;
  }

  // These members are public because the request functions in the table are free lambdas that
  // receive the fixture as an argument.
  std::unique_ptr<testing::SmtpListener> smtp;
  std::unique_ptr<Browser> admin;
  // The ids stay 0 until SetUp has inserted the rows, so they may be read only when a request is
  // built inside a running test.
  int64_t second_admin = 0, zhang = 0, li = 0, notice = 0, reply = 0, announcement = 0, news = 0, entry = 0,
          order = 0, guard_row = 0, category = 0, site = 0, ad = 0;
  std::string adid;
};

// One request that changes something. The name doubles as the generated test's name, so it must be
// unique and consist of letters, digits and underscores.
struct Change {
  const char* name;
  // A function and not a finished request: the table exists before any fixture does, and each test
  // builds the same request three times, twice to be refused and once to be carried out.
  std::function<PageCall(RefusedChange&)> request;
  friend void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }
};

// A form post of the administrator's browser.
PageCall AdminPost(RefusedChange& s, std::string_view path, std::string_view query,
              std::initializer_list<std::pair<std::string_view, std::string>> form) {
  // No origin header is set here or in AdminLink. As it stands the request counts as coming from
  // the area's own pages, and a test that wants a refusal changes the headers afterwards.
  PageCall call = s.admin->Post(path);
  if (!query.empty()) call.RawQuery(query);
  for (const auto& [key, value] : form) call.Form(key, value);
  return call;
}
// A link of the area, followed by the administrator's browser.
PageCall AdminLink(RefusedChange& s, std::string_view path, const std::string& query) {
  PageCall call = s.admin->Get(path);
  // The query goes in as written, so callers put the ampersands between the fields themselves.
  call.RawQuery(query);
  return call;
}
std::string Id(int64_t id) { return std::to_string(id); }

// Each entry must cause a change that Snapshot or the dick cookie can show when it is sent
// unaltered; an entry that changes nothing fails the last check of its test. A new page that
// changes something needs an entry here.
const Change kChanges[] = {
    // The frame of the area: accounts, settings, the notices script.
    {"admin_add_delete", [](RefusedChange& s) { return AdminLink(s, "/admin/admin_add.asp", "dick=del&id=" + Id(s.second_admin)); }},
    {"admin_addchk", [](RefusedChange& s) { return AdminPost(s, "/admin/admin_addchk.asp", "", {{"username", "wang"}, {"password", "pw-of-wang"}}); }},
    {"admintitle",
     [](RefusedChange& s) {
       PageCall call = s.admin->Post("/admin/admintitle.asp");
       call.RawQuery("ok=1&id=1");
       // The settings form expects all its fields, so the current values are read from the config
       // row and posted back. Field and column names are the same, which lets one list serve both,
       // and the new title is what makes the difference.
       for (const char* c :
            {"web", "logo", "tel", "leixing1", "leixing2", "leixing3", "leixing4", "leixing5", "leixing6", "leixing7",
             "leixing8", "leixing9", "z_hb", "z_a", "z_b", "z_c", "z_d", "jf_1", "jf_2", "jf_3", "jf_4", "jf_hb", "g_a",
             "g_b", "g_c", "g_d", "rmb_hb", "pay", "vipje", "spzs", "flxx", "huiyuansp", "huiyuanxx"})
         call.Form(c, s.Scalar(std::string("SELECT ") + c + " FROM config WHERE id = 1").Text());
       call.Form("title", "新的网站名称").Form("paykey", "");
       return call;
     }},
    {"adminmail",
     [](RefusedChange& s) {
       // The server stays the listener's address; the changed account name and sender are what
       // alters the row.
       return AdminPost(s, "/admin/adminmail.asp", "ok=1&id=1",
                   {{"mailsmtp", s.smtp->Server()}, {"mailname", "new@a.cn"}, {"mailpass", ""}, {"mailform", "new@a.cn"}});
     }},
    {"indexjs", [](RefusedChange& s) { return AdminLink(s, "/admin/indexjs.asp", ""); }},
    // Categories, regions, announcements, news, guestbook.
    {"fenlei_add", [](RefusedChange& s) { return AdminPost(s, "/admin/fenlei.asp", "dick=class1", {{"class1", "新大类"}, {"paixu", "1"}}); }},
    {"fenlei_delete", [](RefusedChange& s) { return AdminLink(s, "/admin/fenlei.asp", "dick=del&id=1"); }},
    {"diqu_add", [](RefusedChange& s) { return AdminPost(s, "/admin/diqu.asp", "dick=sheng", {{"sheng", "新省"}, {"paixu", "1"}}); }},
    {"diqu_delete", [](RefusedChange& s) { return AdminLink(s, "/admin/diqu.asp", "dick=del&id=19"); }},
    {"fenleiedit", [](RefusedChange& s) { return AdminPost(s, "/admin/fenleiedit.asp", "dick=ok&id=1", {{"class1", "改名"}, {"paixu", "5"}}); }},
    {"diquedit", [](RefusedChange& s) { return AdminPost(s, "/admin/diquedit.asp", "dick=ok&id=19", {{"sheng", "改名"}, {"paixu", "5"}}); }},
    {"fenlei_2chk", [](RefusedChange& s) { return AdminPost(s, "/admin/fenlei_2chk.asp", "id=1", {{"class1", "1"}, {"class2", "新小类"}, {"paixu", "0"}}); }},
    {"diqu_2chk", [](RefusedChange& s) { return AdminPost(s, "/admin/diqu_2chk.asp", "id=19", {{"sheng", "19"}, {"shi", "新城"}, {"paixu", "0"}}); }},
    {"fenlei_2editchk", [](RefusedChange& s) { return AdminPost(s, "/admin/fenlei_2editchk.asp", "classid=1", {{"class1", "1"}, {"class2", "改名"}, {"paixu", "9"}}); }},
    {"diqu_2editchk", [](RefusedChange& s) { return AdminPost(s, "/admin/diqu_2editchk.asp", "classid=245", {{"sheng", "19"}, {"shi", "改名"}, {"paixu", "9"}}); }},
    {"fenlei_2editdel", [](RefusedChange& s) { return AdminLink(s, "/admin/fenlei_2editdel.asp", "id=1&dick=del"); }},
    {"diqu_2editdel", [](RefusedChange& s) { return AdminLink(s, "/admin/diqu_2editdel.asp", "id=245&dick=del"); }},
    {"addgonggaochk", [](RefusedChange& s) { return AdminPost(s, "/admin/addgonggaochk.asp", "", {{"biaoti", "标题"}, {"neirong", "正文"}, {"te", "0"}}); }},
    {"news_addchk", [](RefusedChange& s) { return AdminPost(s, "/admin/news_addchk.asp", "", {{"biaoti", "标题"}, {"neirong", "正文"}, {"te", "0"}}); }},
    {"delgonggao", [](RefusedChange& s) { return AdminLink(s, "/admin/delgonggao.asp", "id=" + Id(s.announcement)); }},
    {"delnews", [](RefusedChange& s) { return AdminLink(s, "/admin/delnews.asp", "id=" + Id(s.news)); }},
    {"editgonggao", [](RefusedChange& s) { return AdminPost(s, "/admin/editgonggao.asp", "ok=1&id=" + Id(s.announcement), {{"biaoti", "改"}, {"neirong", "改"}, {"te", "1"}}); }},
    {"editnews", [](RefusedChange& s) { return AdminPost(s, "/admin/editnews.asp", "ok=1&id=" + Id(s.news), {{"biaoti", "改"}, {"neirong", "改"}, {"te", "1"}}); }},
    {"gbookdel", [](RefusedChange& s) { return AdminLink(s, "/admin/gbookdel.asp", "id=" + Id(s.entry)); }},
    {"gbookedit", [](RefusedChange& s) { return AdminPost(s, "/admin/gbookedit.asp", "id=" + Id(s.entry) + "&chk=1", {{"memo", "改"}}); }},
    {"gbookhf", [](RefusedChange& s) { return AdminPost(s, "/admin/gbookhf.asp", "id=" + Id(s.entry) + "&chk=1", {{"memo", "答"}}); }},
    // The web directory.
    {"leibie_add", [](RefusedChange& s) { return AdminPost(s, "/admin/leibie.asp", "", {{"action", "add"}, {"classname", "新类别"}, {"leibie", "0"}, {"memo", "m"}}); }},
    {"leibie_delete", [](RefusedChange& s) { return AdminPost(s, "/admin/leibie.asp", "", {{"action", "delete"}, {"leibie", Id(s.category)}}); }},
    {"leibie_verity", [](RefusedChange& s) { return AdminPost(s, "/admin/leibie.asp", "", {{"action", "verity"}, {"leibie", Id(s.category)}}); }},
    {"leibie_rename", [](RefusedChange& s) { return AdminPost(s, "/admin/leibie.asp", "", {{"action", "rename"}, {"leibie", Id(s.category)}, {"newname", "新名"}}); }},
    {"wz_verity_approve", [](RefusedChange& s) { return AdminLink(s, "/admin/wz_verity.asp", "verity=" + Id(s.site)); }},
    {"wz_verity_delete", [](RefusedChange& s) { return AdminLink(s, "/admin/wz_verity.asp", "delete=" + Id(s.site)); }},
    {"detail_delete", [](RefusedChange& s) { return AdminLink(s, "/admin/detail.asp", "delete=" + Id(s.site)); }},
    {"wz_edit", [](RefusedChange& s) { return AdminLink(s, "/admin/wz_edit.asp", "id=" + Id(s.site) + "&modify=yes&title=x&url=http://b.cn/&leibie=" + Id(s.category) + "&memo=m"); }},
    {"wz_add", [](RefusedChange& s) { return AdminPost(s, "/admin/wz_add.asp", "", {{"title", "新网站"}, {"url", "http://c.cn/"}, {"leibie", Id(s.category)}, {"memo", "m"}}); }},
    // Maintenance.
    {"admin_backupdata", [](RefusedChange& s) { return RefusedChange::PostBackup(*s.admin); }},
    {"admin_Redata", [](RefusedChange& s) { return AdminPost(s, "/admin/admin_Redata.asp", "", {{"backpath", "../DataBackup/#databack#.asp"}, {"DBpath", "../data/#data#.asp"}, {"action", "Restore"}}); }},
    {"admin_Compressdata", [](RefusedChange& s) { return AdminPost(s, "/admin/admin_Compressdata.asp", "", {{"dbpath", "../DataBackup/#databack#.asp"}}); }},
    {"admin_sql", [](RefusedChange& s) { return AdminPost(s, "/admin/admin_sql.asp", "", {{"action", "save"}, {"SQL_Statement", "DELETE * from [sqlin]"}}); }},
    {"sqladmin_delete", [](RefusedChange& s) { return AdminLink(s, "/admin/sqladmin.asp", "action=del&id=" + Id(s.guard_row)); }},
    {"sqladmin_unlock", [](RefusedChange& s) { return AdminLink(s, "/admin/sqladmin.asp", "action=unlock&id=" + Id(s.guard_row)); }},
    // Members and payment confirmations.
    {"user_gl", [](RefusedChange& s) { return AdminLink(s, "/admin/user_gl.asp", "id=" + Id(s.zhang)); }},
    {"deluser", [](RefusedChange& s) { return AdminLink(s, "/admin/deluser.asp", "id=" + Id(s.li)); }},
    {"user_del", [](RefusedChange& s) { return AdminPost(s, "/admin/user_del.asp", "", {{"selectedid", "li"}}); }},
    {"dd_del", [](RefusedChange& s) { return AdminPost(s, "/admin/dd_del.asp", "", {{"selectedid", Id(s.order)}}); }},
    {"dd_yz", [](RefusedChange& s) { return AdminPost(s, "/admin/dd_yz.asp", "", {{"selectedid", Id(s.order)}}); }},
    {"add_userchk", [](RefusedChange& s) { return AdminPost(s, "/admin/add_userchk.asp", "", {{"username", "wang"}, {"email", "w@a.cn"}}); }},
    {"user_editdjchk", [](RefusedChange& s) { return AdminPost(s, "/admin/user_editdjchk.asp", "id=" + Id(s.zhang), {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}); }},
    {"user_edithbchk", [](RefusedChange& s) { return AdminPost(s, "/admin/user_edithbchk.asp", "id=" + Id(s.zhang), {{"jf", "5"}, {"hb", "6"}}); }},
    {"user_editdpchk", [](RefusedChange& s) { return AdminPost(s, "/admin/user_editdpchk.asp", "id=" + Id(s.zhang), {{"sdname", "店"}, {"sdjj", "介绍"}, {"vip", "1"}}); }},
    {"user_editpasschk", [](RefusedChange& s) { return AdminPost(s, "/admin/user_editpasschk.asp", "id=" + Id(s.zhang), {{"password", "newpass"}}); }},
    {"user_editzjchk",
     [](RefusedChange& s) {
       return AdminPost(s, "/admin/user_editzjchk.asp", "id=" + Id(s.zhang),
                   {{"name", "张三"}, {"email", "z@a.com"}, {"idcard", "110101199001011234"}, {"Sex", "1"},
                    {"dianhua", "13800000000"}, {"youbian", "100000"}, {"dizhi", "北京"}});
     }},
    {"user_editmailchk", [](RefusedChange& s) { return AdminPost(s, "/admin/user_editmailchk.asp", "", {{"maildizhi", "z@a.com"}, {"mailbiaoti", "标题"}, {"S1", "正文"}}); }},
    // Notices and replies.
    {"delhf", [](RefusedChange& s) { return AdminLink(s, "/admin/delhf.asp", "id=" + Id(s.reply)); }},
    {"delxinxi", [](RefusedChange& s) { return AdminLink(s, "/admin/delxinxi.asp", "id=" + Id(s.notice)); }},
    {"xinxi_yz", [](RefusedChange& s) { return AdminPost(s, "/admin/xinxi_yz.asp", "", {{"selectedid", Id(s.notice)}}); }},
    {"xinxi_del", [](RefusedChange& s) { return AdminPost(s, "/admin/xinxi_del.asp", "", {{"selectedid", Id(s.notice)}}); }},
    {"xinxi_hfdel", [](RefusedChange& s) { return AdminLink(s, "/admin/xinxi_hfdel.asp", "selectedid=" + Id(s.notice)); }},
    {"editxinxi",
     [](RefusedChange& s) {
       // The notice is named in the query here, together with ok=1, whereas the other notice
       // editor below takes its id from the form.
       return AdminPost(s, "/admin/editxinxi.asp", "ok=1&id=" + Id(s.notice),
                   {{"biaoti", "新标题"}, {"leixing", "2"}, {"jiage", "90"}, {"diqu", "北京"}, {"memo", "改"},
                    {"name", "张三"}, {"email", "z@a.com"}, {"dianhua", "138"}});
     }},
    {"xinxi_editchk",
     [](RefusedChange& s) {
       return AdminPost(s, "/admin/xinxi_editchk.asp", "",
                   {{"id", Id(s.notice)}, {"class1", "1"}, {"class2", "1"}, {"biaoti", "新标题"}, {"jiage", "90"},
                    {"sheng", "19"}, {"shi", "245"}, {"memo", "改"}, {"name", "张三"}, {"email", "z@a.com"},
                    {"dianhua", "138"}, {"b", "0"}, {"leixing", "1"}, {"zt", "0"}});
     }},
    {"xinxi_tjchk", [](RefusedChange& s) { return AdminPost(s, "/admin/xinxi_tjchk.asp", "", {{"id", Id(s.notice)}, {"tj", "1"}}); }},
    {"xinxi_hf",
     [](RefusedChange& s) {
       // The one entry that also carries a member login: zhang, who posted the notice, beside the
       // administrator's session.
       PageCall call = AdminPost(s, "/admin/xinxi_hf.asp", "id=" + Id(s.notice) + "&dick=chk", {{"neirong", "管理员的回复"}});
       call.MemberLogin("zhang", Id(s.zhang));
       return call;
     }},
    {"xinxi_mailchk",
     [](RefusedChange& s) {
       // For the mail handlers it is the message count at the end of the snapshot that reveals a
       // mail that went out.
       return AdminPost(s, "/admin/xinxi_mailchk.asp", "",
                   {{"id", Id(s.notice)}, {"maildizhi", "admin@a.cn"}, {"emailto", "z@a.com"}, {"mailbiaoti", "标题"},
                    {"s1", "正文"}});
     }},
    {"xinximailchk", [](RefusedChange& s) { return AdminPost(s, "/admin/xinximailchk.asp", "", {{"maildizhi", "z@a.com"}, {"mailbiaoti", "标题"}, {"s1", "正文"}}); }},
    // The advertising module.
    {"ads_add",
     [](RefusedChange& s) {
       return AdminPost(s, "/ads/add.asp", "",
                   {{"AddAD", "确定添加"}, {"ADID", "new"}, {"ADType", "1"}, {"ADWidth", "1"}, {"ADHeight", "1"},
                    {"ADStopViews", "0"}, {"ADStopHits", "0"}, {"ADStopDate", "2030-1-1"}});
     }},
    {"ads_edit",
     [](RefusedChange& s) {
       // The ADID is posted back as it is, so the row keeps the name by which the other
       // advertising requests find it, while the remaining fields get new values.
       return AdminPost(s, "/ads/edit.asp", "id=" + Id(s.ad),
                   {{"ChangeAD", "确定修改"}, {"ADID", s.adid}, {"ADType", "2"}, {"ADSrc", "http://img.example.cn/b.gif"},
                    {"ADWidth", "300"}, {"ADHeight", "100"}, {"ADLink", "http://b.example/"}, {"ADAlt", "新"},
                    {"ADStopViews", "50"}, {"ADStopHits", "5"}, {"ADStopDate", "2031-2-3"}, {"ADNote", "n"}});
     }},
    {"ads_del", [](RefusedChange& s) { return AdminLink(s, "/ads/del.asp", "id=" + Id(s.ad)); }},
    {"ads_createjs", [](RefusedChange& s) { return AdminLink(s, "/ads/createjs.asp", "ID=" + s.adid); }},
};

// A way of making a finished request look as if it did not come from the site's pages. The
// function alters the call in place before it is sent.
struct Sender {
  const char* name;
  std::function<void(PageCall&)> headers;
};

// The two cases differ in kind: in the first the request names no source at all, in the second it
// names a wrong one. A page that accepted a missing source would fail on the first alone.
const Sender kForeignSenders[] = {
    {"neither Origin nor Referer", [](PageCall& c) { c.WithoutReferer(); }},
    {"another site's Origin", [](PageCall& c) { c.Header("Origin", "http://evil.example"); }},
};

// The parameter is added in a class of its own, so that RefusalFrame can use the same fixture in
// ordinary tests without one.
class RefusedChanges : public RefusedChange, public ::testing::WithParamInterface<Change> {};

TEST_P(RefusedChanges, SayWhyInThePagesFrameAndChangeNothing) {
  const Change& change = GetParam();
  // Taken after SetUp, so the inserted rows and the first backup are part of the starting state.
  const std::string before = Snapshot();
  for (const Sender& sender : kForeignSenders) {
    // Built anew for each sender, because the headers of the previous one would otherwise remain
    // on the call.
    PageCall call = change.request(*this);
    sender.headers(call);
    const PageResult r = call.Send();
    // The refusal is an ordinary page with status 200, not an HTTP error.
    EXPECT_EQ(r.status, 200) << sender.name;
    EXPECT_TRUE(Has(r.body, kRefusal)) << sender.name << "\n" << r.body;
    // A login handed out in this cookie lives in the browser and not in a table, so the snapshot
    // could not show it.
    EXPECT_EQ(r.Cookie("dick"), nullptr) << sender.name;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two dumps of the whole database.
    // The check is made after each sender, so the message names the one that got through.
    EXPECT_TRUE(Snapshot() == before) << sender.name;
  }
  // The log is checked before the accepted request is sent, so it covers the two refusals alone.
  EXPECT_EQ(ErrorLog(), "");

  // The accepted request comes last because it alters the state that the refusals are measured
  // against.
  const PageResult own = change.request(*this).Send();
  EXPECT_FALSE(Has(own.body, kRefusal)) << own.body;
  // Either sign is enough: a different snapshot, or the cookie for a change that consists of a
  // login.
  EXPECT_TRUE(Snapshot() != before || own.Cookie("dick") != nullptr) << own.body;
}

INSTANTIATE_TEST_SUITE_P(Pages, RefusedChanges, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// The refusal in full, for a few of the frames: each is the answer the page
// gives another failure of the same request, the message line replaced.
class RefusalFrame : public RefusedChange {
 protected:
  // Takes the call by value, so the caller's request can be built on the spot, and removes the
  // source headers before sending it.
  PageResult Refused(PageCall call) { return call.WithoutReferer().Send(); }
};

TEST_F(RefusalFrame, TheNoticeEditorsErrorPage) {
  // Both requests come from one lambda and differ in class1 alone, so any other difference between
  // the two answers must come from the refusal.
  const auto call = [&](std::string_view class1) {
    return AdminPost(*this, "/admin/xinxi_editchk.asp", "",
                {{"id", Id(notice)}, {"class1", std::string(class1)}, {"class2", "1"}, {"biaoti", "新标题"},
                 {"jiage", "90"}, {"memo", "改"}, {"name", "张三"}, {"email", "z@a.com"}, {"dianhua", "138"},
                 {"b", "0"}, {"leixing", "1"}, {"zt", "0"}});
  };
  // The value 0 counts as no category chosen, so this request fails in the page's own way and
  // supplies the frame to compare with.
  const PageResult failure = call("0").Send();
  ASSERT_TRUE(Has(failure.body, "<li>一级分类没有选择！"));
  // The whole body is compared: apart from the message line, the refusal must match the page's own
  // error answer byte for byte.
  EXPECT_EQ(Refused(call("1")).body, Replaced(failure.body, "<li>一级分类没有选择！", "<li>" + std::string(kRefusal)));
}

TEST_F(RefusalFrame, ThePasswordPopupsLineAndClosing) {
  const auto call = [&](std::string_view password) {
    return AdminPost(*this, "/admin/user_editpasschk.asp", "id=" + Id(zhang), {{"password", std::string(password)}});
  };
  // A password of one character is below the minimum of three. The page's answer to it has the
  // same closing part that the refusal must have.
  const PageResult failure = call("x").Send();
  ASSERT_TRUE(Has(failure.body, "<li>密码必须在3-15位之间！"));
  EXPECT_EQ(Refused(call("newpass")).body,
            Replaced(failure.body, "<li>密码必须在3-15位之间！", "<li>" + std::string(kRefusal)));
}

TEST_F(RefusalFrame, TheAdvertisementEditorsErrorLine) {
  const auto call = [&](std::string_view type) {
    return AdminPost(*this, "/ads/edit.asp", "id=" + Id(ad),
                {{"ChangeAD", "确定修改"}, {"ADID", adid}, {"ADType", std::string(type)}, {"ADWidth", "300"},
                 {"ADHeight", "100"}, {"ADStopViews", "50"}, {"ADStopHits", "5"}, {"ADStopDate", "2031-2-3"}});
  };
  const PageResult failure = call("x").Send();
  // The prefix before the message is asserted here but left out of the replacement below, so it
  // must also stand in front of the refusal.
  ASSERT_TRUE(Has(failure.body, "错误:广告类型必须是整数"));
  EXPECT_EQ(Refused(call("2")).body, Replaced(failure.body, "广告类型必须是整数", kRefusal));
}

TEST_F(RefusalFrame, TheCategoryPagesMessageBox) {
  const auto call = [&](std::string_view name) {
    return AdminPost(*this, "/admin/leibie.asp", "", {{"action", "add"}, {"classname", std::string(name)}, {"leibie", "0"}});
  };
  // The refused request has to go first. It stores nothing, so the second one can still add the
  // same name and get the success message; here the frame comes from a success, not from a
  // failure.
  const PageResult refused = Refused(call("新类别"));
  const PageResult added = call("新类别").Send();
  ASSERT_TRUE(Has(added.body, "新网站分类已经成功添加！！"));
  EXPECT_EQ(refused.body, Replaced(added.body, "新网站分类已经成功添加！！", kRefusal));
}

TEST_F(RefusalFrame, TheRestorePagesAnswerBox) {
  const PageResult r = Refused(AdminPost(*this, "/admin/admin_Redata.asp", "",
                                    {{"backpath", "../DataBackup/#databack#.asp"},
                                     {"DBpath", "../data/#data#.asp"},
                                     {"action", "Restore"}}));
  // No second request is needed, since the expected page is put together from the pieces in
  // maintenance_frame.h. The leading space and the line breaks belong to the answer and are
  // compared too.
  EXPECT_EQ(r.body, " \r\n" + std::string(kMaintenanceFormHead) + MaintenanceBox("<li>" + std::string(kRefusal)) + "\r\n");
}

TEST_F(RefusalFrame, TheGuardLogsAlertAboveItsList) {
  const PageResult r = Refused(AdminLink(*this, "/admin/sqladmin.asp", "action=del&id=" + Id(guard_row)));
  // The list is fetched by a plain visit without an action. The refusal must be exactly this page
  // with the alert in front, so the administrator still gets the complete list.
  const PageResult list = admin->Get("/admin/sqladmin.asp").Send();
  EXPECT_EQ(r.body, "<script language=JavaScript>alert('" + std::string(kRefusal) + "');</script>" + list.body);
}

TEST_F(RefusalFrame, TheAccountPagesAlert) {
  const PageResult r = Refused(AdminPost(*this, "/admin/admin_addchk.asp", "", {{"username", "wang"}, {"password", "pw"}}));
  // With both fields empty the page raises its own alert. The refused request has both filled in,
  // so the refusal is the message it has to give, in the same alert.
  const PageResult empty = AdminPost(*this, "/admin/admin_addchk.asp", "", {{"username", ""}, {"password", ""}}).Send();
  ASSERT_TRUE(Has(empty.body, "帐号或密码为空！"));
  EXPECT_EQ(r.body, Replaced(empty.body, "帐号或密码为空！", kRefusal));
}

}  // namespace
}  // namespace tarvenix
