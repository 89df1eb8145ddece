// The script file generator ads/createjs and the deletion page ads/del.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/gbk.h"
#include "tests/ads/ads_fixture.h"

namespace tarvenix {
namespace {

using testing::AdRow;
using testing::Browser;
using testing::PageResult;
namespace fs = std::filesystem;

constexpr std::string_view kDone = "<script>alert(' 生成JS代码成功 !');history.back();</script>";
// Stops where the reason begins, so tests can look for a failure without fixing its reason. Both
// texts come after a line break in the page's answer.
constexpr std::string_view kFailed = "<script>alert(' 生成JS代码失败! \\n\\n ";

class ScriptFile : public testing::AdsTest {
 protected:
  fs::path JsFolder() { return SiteRoot() / "ads" / "JS"; }
  // Goes into subfolders too and lists names without their paths, in no set order. The iterator
  // throws if the folder does not exist.
  std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
  }
  // Read in binary mode so that line breaks and GBK bytes compare exactly. A file that cannot be
  // opened reads as empty.
  std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  PageResult Generate(Browser& b, std::string_view id) { return b.Get("/ads/createjs.asp").Query("id", id).Send(); }
};

TEST_F(ScriptFile, WritesTheFileFormInGbkUnderTheStoredIdAndCountsAView) {
  // Stored as Ad1 but asked for as ad1: the file takes the stored spelling, while the click
  // address inside it keeps the spelling of the request.
  InsertAd({.ADID = "Ad1", .ADAlt = "好店"});
  Browser b = Administrator();
  const PageResult r = Generate(b, "ad1");
  EXPECT_EQ(r.body, "\r\n" + std::string(kDone));
  EXPECT_EQ(FilesIn(JsFolder()), std::vector<std::string>{"Ad1.js"}) << "no temporary file stays";
  EXPECT_EQ(FileBytes(JsFolder() / "Ad1.js"),
            Utf8ToGbk("<!--\r\ndocument.write('<a href=\"http://localhost:80/ads/openad.asp?adid=ad1\" "
                      "target=_blank><img src=\"http://img.example.cn/a.gif\" border=0 width=\"468\" height=\"60\" "
                      "style=\"max-width:100%;height:auto\" alt=\"好店\" align=top></a>');\r\n//-->"));
  EXPECT_EQ(Views("ad1"), 1);
  EXPECT_EQ(Generate(b, "ad1").body, "\r\n" + std::string(kDone));
  EXPECT_EQ(Views("ad1"), 1) << "once a window from one address";
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ScriptFile, AStoppedOrMissingAdvertisementGetsTheStoppedLine) {
  InsertAd({.ADID = "old", .ADStopDate = "2000-01-01 00:00:00"});
  InsertAd({.ADID = "k2", .ADType = 2});
  Browser b = Administrator();
  EXPECT_EQ(Generate(b, "old").body, "\r\n" + std::string(kDone));
  EXPECT_EQ(GbkToUtf8(FileBytes(JsFolder() / "old.js")), "<!--\r\ndocument.write('<!-- 过期广告 IDold -->')\r\n//-->");
  // For an unknown id the page writes a notice ahead of the success message, and a file with the
  // stopped line is still made under the requested name.
  EXPECT_EQ(Generate(b, "gone").body,
            "\r\ndocument.write('<! -- 没有找到您要浏览的广告 -->');" + std::string(kDone));
  EXPECT_EQ(GbkToUtf8(FileBytes(JsFolder() / "gone.js")), "<!--\r\ndocument.write('<!-- 过期广告 IDgone -->')\r\n//-->");
  // The file form keeps the line breaks of a kind with several lines.
  Generate(b, "k2");
  const std::string k2 = GbkToUtf8(FileBytes(JsFolder() / "k2.js"));
  // Only the start is compared: the opening comment mark and then the first lines, each still
  // ending in its own line break.
  EXPECT_EQ(k2.rfind("<!--\r\nns4=(document.layers)?true:false;\r\nie4=(document.all)?true:false;\r\nif(ns4)", 0), 0u);
}

TEST_F(ScriptFile, AnIdThatIsNoPlainFileNameWritesNoFile) {
  Browser b = Administrator();
  // Parent folders, both kinds of slash, a leading dot, a name of 21 letters and an empty one. All
  // are refused before a file is made.
  for (const char* id : {"../x", "..", "a/b", "a\\b", ".hidden", "abcdefghijklmnopqrstu", ""}) {
    SCOPED_TRACE(id);
    const PageResult r = Generate(b, id);
    EXPECT_NE(r.body.find(kFailed), std::string::npos) << r.body;
    // The reason given must not reveal where the site lies on the disk.
    EXPECT_EQ(r.body.find(SiteRoot().string()), std::string::npos);
  }
  EXPECT_TRUE(FilesIn(JsFolder()).empty());
  // Taken from ads/JS, "../x" would have ended up here.
  EXPECT_FALSE(fs::exists(SiteRoot() / "ads" / "x.js"));
}

TEST_F(ScriptFile, AWrongKindOrAMissingFolderIsReportedWithoutAFile) {
  InsertAd({.ADType = 11});
  InsertAd({.ADID = "ok"});
  Browser b = Administrator();
  EXPECT_EQ(Generate(b, "ad1").body,
            "\r\n<script>alert(' 生成JS代码失败! \\n\\n 广告类型不正确!');history.back();</script>");
  // The view is counted although the kind was refused and no file came of it.
  EXPECT_EQ(Views("ad1"), 1);
  // Without its folder the generator reports a failure; it does not create the folder again.
  fs::remove_all(JsFolder());
  const PageResult r = Generate(b, "ok");
  EXPECT_EQ(r.body.rfind("\r\n" + std::string(kFailed), 0), 0u) << r.body;
  EXPECT_EQ(r.body.find(SiteRoot().string()), std::string::npos);
  EXPECT_FALSE(fs::exists(JsFolder()));
}

TEST_F(ScriptFile, AnotherSitesPageCannotMakeTheAdministratorGenerate) {
  InsertAd({});
  Browser b = Administrator();
  // Generating is a plain GET that writes a file and counts a view, so the login alone is not
  // enough: a foreign Origin is refused before either happens.
  const PageResult r = b.Get("/ads/createjs.asp").Query("id", "ad1").Header("Origin", "http://evil.example").Send();
  EXPECT_NE(r.body.find(kFailed), std::string::npos);
  EXPECT_EQ(Views("ad1"), 0);
  EXPECT_TRUE(FilesIn(JsFolder()).empty());
}

// Builds on ScriptFile for Generate and JsFolder, since deletion is also checked against a
// generated file.
class AdDeletion : public ScriptFile {};

TEST_F(AdDeletion, DeletesTheRowByItsIdAndKeepsTheScriptFile) {
  const int64_t id = InsertAd({});
  const int64_t other = InsertAd({.ADID = "ad2"});
  Browser b = Administrator();
  // The file has to exist before the row goes, or the check that it outlives the row would have
  // nothing to find.
  Generate(b, "ad1");
  const PageResult r = b.Get("/ads/del.asp").Query("id", std::to_string(id)).Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "list.asp");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad WHERE id = ?", {id}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad WHERE id = ?", {other}), 1);
  EXPECT_TRUE(fs::exists(JsFolder() / "ad1.js"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdDeletion, WithoutAnIdItSaysSo) {
  InsertAd({});
  Browser b = Administrator();
  // A missing id and an empty one get the same answer.
  EXPECT_EQ(b.Get("/ads/del.asp").Send().body, "参数错误");
  EXPECT_EQ(b.Get("/ads/del.asp").Query("id", "").Send().body, "参数错误");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad"), 1);
}

TEST_F(AdDeletion, AnIdThatIsNoRowIdAnswersEmptyLogsOnceAndDeletesNothing) {
  const int64_t id = InsertAd({});
  InsertAd({.ADID = "ad2"});
  Browser b = Administrator();
  // "1 or 1=1" reaches the page: the guard lets blanks and "=" pass.
  for (const std::string bad : {"1 or 1=1", "1.0", "+1", " 1", "99", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    // Taken anew on each pass, so every bad id must add exactly one entry of its own.
    const size_t logged = ErrorLogEntries().size();
    const PageResult r = b.Get("/ads/del.asp").Query("id", bad).Send();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");
    ASSERT_EQ(ErrorLogEntries().size(), logged + 1);
    EXPECT_EQ(ErrorLogEntries().back().rfind("\\ads\\del: AspClassInit   ", 0), 0u);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad"), 2);
  // A cross-site request deletes nothing either.
  b.Get("/ads/del.asp").Query("id", std::to_string(id)).Referer("http://evil.example/x").Send();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ad"), 2);
}

}  // namespace
}  // namespace tarvenix
