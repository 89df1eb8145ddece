// The upload companions: a stored field as an image, downloads of a file or
// a field, and several files stored into one row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "includes/connection_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"
#include "upload/mebra_db2page.h"
#include "upload/mebra_download.h"
#include "upload/mebra_file2db.h"

namespace tarvenix {
namespace {

// Writes "page so far", then runs the companion named by `op`.
class RunsCompanion : public Page {
 public:
  using Page::Page;
  // The text goes out before the companion runs, so a test can tell whether the companion replaced
  // the page's output or left it alone. An unknown `op` matches no branch and leaves just that
  // text.
  void AspClassInit() override {
    fragment::upconn(*this);
    Response.Write("page so far");
    const std::string op = Request.QueryString("op");
    const std::string sql = Request.QueryString("sql");
    if (op == "Show") mebra_DB2Page(*this).Show(conn, sql);
    if (op == "DownLoadFromFile")
      mebra_DownLoad(*this).DownLoadFromFile(Request.QueryString("path"), Request.QueryString("name"));
    if (op == "DownLoadFromDB") mebra_DownLoad(*this).DownLoadFromDB(conn, sql, Request.QueryString("name"));
    if (op == "Execute") {
      mebra_File2DB store(*this);
      store.Execute(conn, sql, Request.QueryString("files"), Request.QueryString("fields"),
                    CLng(Request.QueryString("otype")));
      // Asked whether or not Execute succeeded, so the answer also shows which pairs of field and
      // file the object kept after a failure.
      for (const std::string& field : Split(Request.QueryString("ask"), ","))
        Response.Write("|" + field + "=" + store.File(field));
    }
  }
};
TARVENIX_PAGE("test_companion", RunsCompanion);

// The length is given because the bytes hold NULs; built from the pointer alone, the string would
// end after seven bytes, just behind "GIF89a\x01".
const std::string kPicture("GIF89a\x01\x00\x01\x00\x00\xff\r\n;", 15);

class UploadCompanions : public testing::SiteTest {
 protected:
  void SetUp() override {
    // Has to come first: the lines below use its database and site folder. An ofstream creates no
    // folders, so `uptupian` must already exist by then.
    testing::SiteTest::SetUp();
    Db().Execute("CREATE TABLE pics (id INTEGER PRIMARY KEY AUTOINCREMENT, small BLOB, big BLOB)");
    Db().Execute("INSERT INTO pics (small) VALUES (?)", {Variant(kPicture)});
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a request reads them.
    std::ofstream(SiteRoot() / "uptupian/a.txt", std::ios::binary) << "abc";
    std::ofstream(SiteRoot() / "uptupian/b.gif", std::ios::binary) << kPicture;
  }
  std::string InSite(std::string_view relative) const { return (SiteRoot() / relative).string(); }
  testing::PageResult Download(std::string_view path, std::string_view name = "a.txt") {
    return Get("/test_companion.asp").Query("op", "DownLoadFromFile").Query("path", path).Query("name", name).Send();
  }
};

TEST_F(UploadCompanions, DownloadSendsTheFileAloneUnderItsName) {
  const auto r = Download(InSite("uptupian/a.txt"));
  // Three bytes and nothing else: the "page so far" written earlier must not be in front of the
  // file.
  EXPECT_EQ(r.raw_body, "abc");
  EXPECT_EQ(r.Header("Content-Disposition"), "attachment;filename=a.txt");
  EXPECT_EQ(r.Header("Content-Length"), "3");
  EXPECT_EQ(r.Header("Content-Type"), "Application/Octet-Stream; charset=UTF-8");
  // A site path works as well, "\" separating folders.
  EXPECT_EQ(Download("uptupian\\b.gif", "b.gif").raw_body, kPicture);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(UploadCompanions, DownloadNameCannotAddHeadersOrParameters) {
  const auto r = Download(InSite("uptupian/a.txt"), "a.txt\r\nSet-Cookie: x=1\";b=\\..\\c,d");
  // CR, LF, the quote, ";", both "\" and "," each turn into "_", seven in all, while ":", "=",
  // spaces and dots stay. With the line end gone, the rest of the name cannot become a Set-Cookie
  // header.
  EXPECT_EQ(r.Header("Content-Disposition"), "attachment;filename=a.txt__Set-Cookie: x=1__b=_.._c_d");
  EXPECT_EQ(r.Header("Set-Cookie"), "");
}

TEST_F(UploadCompanions, DownloadOfNoFileLeavesThePageAsItWas) {
  struct Case {
    std::string what, path;
    bool logged;
  };
  // A path that names no file at all is passed over silently. One that names a file which is
  // missing or lies outside the site root gets an error entry.
  const Case cases[] = {
      {"empty path", "", false},
      {"blank path", "  ", false},
      {"path ending in a backslash", InSite("uptupian") + "\\", false},
      {"missing file", InSite("uptupian/none.txt"), true},
      {"outside the site root", (TempFolder() / "x.txt").string(), true},
      {"out by ..", "uptupian/../../x.txt", true},
  };
  // The file really exists, so the refusal of its full path comes from where it lies and not from
  // a failed open.
  std::ofstream(TempFolder() / "x.txt") << "secret";
  size_t logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = Download(c.path);
    EXPECT_EQ(r.body, "page so far");
    EXPECT_EQ(r.Header("Content-Disposition"), "");
    if (c.logged) ++logged;
    // `logged` is the running total over the cases, as the log is not emptied between them. The
    // ASSERT also keeps back() below from running on an empty list.
    ASSERT_EQ(ErrorLogEntries().size(), logged);
    if (c.logged) {
      EXPECT_EQ(ErrorLogEntries().back().rfind("\\xinxi_sc:DownLoadFromFile  ", 0), 0u);
    }
  }
}

TEST_F(UploadCompanions, FieldsGoOutAsAnImageOrADownload) {
  auto r = Get("/test_companion.asp").Query("op", "Show").Query("sql", "SELECT small FROM pics").Send();
  EXPECT_EQ(r.raw_body, kPicture);
  // Only the start is compared, since a charset can follow the type, as it does for the octet
  // stream download.
  EXPECT_EQ(r.Header("Content-Type").rfind("image/*", 0), 0u);

  r = Get("/test_companion.asp").Query("op", "DownLoadFromDB").Query("sql", "SELECT small FROM pics").Query("name", "p.gif").Send();
  EXPECT_EQ(r.raw_body, kPicture);
  EXPECT_EQ(r.Header("Content-Disposition"), "attachment;filename=p.gif");
  EXPECT_EQ(r.Header("Content-Length"), "15");
  EXPECT_EQ(ErrorLog(), "");

  // No row has id 9, so there is no field to send. Both operations must then keep the page's text
  // and its own content type, and log one entry each.
  for (const char* op : {"Show", "DownLoadFromDB"}) {
    r = Get("/test_companion.asp").Query("op", op).Query("sql", "SELECT small FROM pics WHERE id = 9").Send();
    EXPECT_EQ(r.body, "page so far") << op;
    EXPECT_EQ(r.Header("Content-Type"), "text/html; charset=gb2312") << op;
  }
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("\\xinxi_sc:Show  ", 0), 0u);
  EXPECT_EQ(log[1].rfind("\\xinxi_sc:DownLoadFromDB  ", 0), 0u);
}

TEST_F(UploadCompanions, ExecuteStoresEachFileIntoItsField) {
  const auto r = Get("/test_companion.asp")
                     .Query("op", "Execute")
                     .Query("sql", "SELECT * FROM pics WHERE 0")
                     .Query("files", "uptupian/a.txt|uptupian/b.gif")
                     .Query("fields", "Small|BIG")
                     .Query("otype", "0")
                     .Query("ask", "small,big,other")
                     .Send();
  // Field names match whatever their case: stored as "Small" and "BIG", asked for as "small" and
  // "big". A name without a file answers an empty string and logs nothing.
  EXPECT_EQ(r.body, "page so far|small=uptupian/a.txt|big=uptupian/b.gif|other=");
  // `WHERE 0` selects no row and `otype` 0 adds one. SetUp's row has id 1, so the new row is 2,
  // and both files land in that single row.
  EXPECT_EQ(Scalar("SELECT small FROM pics WHERE id = 2").Text(), "abc");
  EXPECT_EQ(Scalar("SELECT big FROM pics WHERE id = 2").Text(), kPicture);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(UploadCompanions, ExecuteThatFailsWritesNoRow) {
  struct Case {
    std::string what, files, fields, sql, otype, answer, operation;
  };
  // `answer` tells how far Execute came. With too few fields, or a field named twice, the first
  // pair is kept and still answered although no row is written; a file that cannot be read leaves
  // nothing to answer. The blank list is the one case logged under File instead of Execute. The
  // last case uses `otype` 1, which needs an existing row.
  const Case cases[] = {
      {"blank file list", " ", "small", "SELECT * FROM pics WHERE 0", "0", "|small=", "File"},
      {"fewer fields than files", "uptupian/a.txt|uptupian/b.gif", "small", "SELECT * FROM pics WHERE 0", "0",
       "|small=uptupian/a.txt", "Execute"},
      {"a field named twice", "uptupian/a.txt|uptupian/b.gif", "small|SMALL", "SELECT * FROM pics WHERE 0", "0",
       "|small=uptupian/a.txt", "Execute"},
      {"missing file", "uptupian/none.txt", "small", "SELECT * FROM pics WHERE 0", "0", "|small=", "Execute"},
      {"outside the site root", "../x.txt", "small", "SELECT * FROM pics WHERE 0", "0", "|small=", "Execute"},
      {"no row to write", "uptupian/a.txt", "small", "SELECT * FROM pics WHERE id = 9", "1", "|small=", "Execute"},
  };
  size_t logged = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = Get("/test_companion.asp")
                       .Query("op", "Execute")
                       .Query("sql", c.sql)
                       .Query("files", c.files)
                       .Query("fields", c.fields)
                       .Query("otype", c.otype)
                       .Query("ask", "small")
                       .Send();
    EXPECT_EQ(r.body, "page so far" + c.answer);
    // Still just the row from SetUp, so a failure after the first file leaves no half-filled row
    // behind.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM pics"), 1);
    EXPECT_TRUE(Scalar("SELECT big FROM pics").IsNull());
    // The macro evaluates its arguments once, so `logged` grows by one per case: every case here
    // must add exactly one entry.
    ASSERT_EQ(ErrorLogEntries().size(), ++logged);
    EXPECT_EQ(ErrorLogEntries().back().rfind("\\xinxi_sc:" + c.operation + "  ", 0), 0u) << ErrorLogEntries().back();
  }
}

}  // namespace
}  // namespace tarvenix
