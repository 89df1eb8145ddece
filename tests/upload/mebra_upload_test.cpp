// The upload object inside a page: lookups, saving file parts to files and
// rows, Up2DB, and what its teardown and broken bodies leave.
#include "upload/mebra_upload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "includes/connection_fragments.h"
#include "platform/text/script.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"
#include "upload/browser_bodies.h"
#include "upload/multipart_builder.h"
#include "upload/upload_page.h"

namespace tarvenix {
namespace {

using testing::BrowserBody;
using testing::kBrowserPhoto;
using testing::MultipartBuilder;

// Writes what the upload object holds for the names in `form` and `file`.
class DescribesUpload : public UploadPage {
 public:
  using UploadPage::UploadPage;
  void AspClassInit() override {
    Mebra_Upload upload(*this);
    for (const std::string& name : Split(Request.QueryString("form"), ", "))
      Response.Write(name + "=[" + upload.Form(name) + "] ");
    for (const std::string& name : Split(Request.QueryString("file"), ", ")) {
      // The result is used without a null check: a name that was not posted must still give a
      // record, with empty texts and zero numbers.
      const std::shared_ptr<FileInfo> f = upload.File(name);
      Response.Write(name + ": [" + f->FormName + "] [" + f->FileName + "] " + std::to_string(f->FileSize) + " [" +
                     f->FileType + "] " + std::to_string(f->FileStart) + " ");
    }
    // Read while the upload object is still alive, so it shows whether the constructor opened the
    // body stream, not what the teardown did.
    Response.Write(Data_Mebra.IsOpen() ? "open" : "closed");
  }
};
TARVENIX_PAGE("test_upload_describe", DescribesUpload);

// Saves the part `file` to every `path` (as given), then once more after the
// upload object has gone; writes each result.
class SavesUpload : public UploadPage {
 public:
  using UploadPage::UploadPage;
  void AspClassInit() override {
    // Held by pointer so that it can be destroyed in the middle of the page, while `file` lives
    // on.
    auto upload = std::make_unique<Mebra_Upload>(*this);
    const std::shared_ptr<FileInfo> file = upload->File(Request.QueryString("file"));
    std::vector<std::string> paths = Split(Request.QueryString("path"), "|");
    // Splitting an empty `path` gives no items. One empty path is put in so that Save2File("") is
    // still called once and the page answers "false ".
    if (paths.empty()) paths.emplace_back();
    for (const std::string& path : paths)
      Response.Write(file->Save2File(path) ? "true " : "false ");
    upload.reset();
    // The shared pointer keeps the record itself valid here; what is gone is the upload object it
    // came from.
    if (Request.QueryString("after") != "") Response.Write(file->Save2File(Request.QueryString("after")) ? "true" : "false");
  }
};
TARVENIX_PAGE("test_upload_save", SavesUpload);

// Save2DB of `file` or Up2DB, with the query's arguments.
class StoresUpload : public UploadPage {
 public:
  using UploadPage::UploadPage;
  void AspClassInit() override {
    fragment::upconn(*this);
    Mebra_Upload upload(*this);
    const int64_t type = CLng(Request.QueryString("otype"));
    if (Request.QueryString("op") == "Save2DB") {
      const Variant result =
          upload.File(Request.QueryString("file"))->Save2DB(conn, Request.QueryString("sql"), "data", type);
      // Save2DB has three outcomes: an empty Variant when there is no file to store, otherwise a
      // value whose text is "True" or "False". The page keeps them apart for the tests.
      Response.Write(result.IsEmpty() ? "empty" : result.Text());
    } else {
      Response.Write(upload.Up2DB(conn, Request.QueryString("sql"), Request.QueryString("forms"),
                                  Request.QueryString("columns"), Request.QueryString("files"),
                                  Request.QueryString("blobs"), type)
                         ? "True"
                         : "False");
    }
  }
};
TARVENIX_PAGE("test_upload_store", StoresUpload);

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UploadObject : public testing::SiteTest {
 protected:
  testing::PageCall PostCurl(std::string_view page) {
    // Returned by value because the call made by Post ends with this statement. The move avoids a
    // copy, and the caller goes on adding Query and Send.
    return std::move(Post(page).Body(BrowserBody("curl_upfile.bin"), std::string(testing::kCurlContentType)));
  }
  std::string InSite(std::string_view relative) const { return (SiteRoot() / relative).string(); }
  void MakePictureTable() {
    Db().Execute("CREATE TABLE pics (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, data BLOB)");
  }
};

// The form posts `id`, `B1` and `file1`, and each is asked for in the other letter case. FormName
// answers with the posted spelling, not the one asked for.
TEST_F(UploadObject, LooksUpFieldsAndFilesIgnoringCase) {
  const std::string raw = BrowserBody("curl_upfile.bin");
  const auto r = PostCurl("/test_upload_describe.asp").Query("form", "ID, b1, nothing").Query("file", "FILE1, nothing").Send();
  // FileStart counts from 0 over the whole raw body, so it has to equal the offset at which find
  // meets the photo's first byte.
  const std::string start = std::to_string(raw.find(kBrowserPhoto));
  EXPECT_EQ(r.body, "ID=[12] b1=[提交] nothing=[] FILE1: [file1] [photo.JPG] 31 [image/jpeg] " + start +
                        " nothing: [] [] 0 [] 0 open");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(UploadObject, EmptyBodyMakesNoStreamAndLogsNothing) {
  const auto r = Post("/test_upload_describe.asp").Query("form", "id").Query("file", "file1").Send();
  EXPECT_EQ(r.body, "id=[] file1: [] [] 0 [] 0 closed");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(UploadObject, BodiesItCannotSplitAreLoggedAndKeepWhatCameBefore) {
  // A url-encoded form holds no line end at all.
  auto r = Post("/test_upload_describe.asp").Query("form", "id").Form("id", "12").Send();
  // The stream is open although nothing could be split: it is filled before the parts are looked
  // for, and a body that fails to split does not close it.
  EXPECT_EQ(r.body, "id=[] open");
  // Cut inside the file: the field before it stays, the file goes.
  const std::string raw = BrowserBody("curl_upfile.bin");
  // The cut keeps the first ten bytes of the photo, up to and including "JFIF". The `id` part lies
  // before the file and is complete, so it survives; the file has no delimiter behind it and is
  // dropped whole, not kept as a ten-byte file.
  r = Post("/test_upload_describe.asp")
          .Query("form", "id")
          .Query("file", "file1")
          .Body(raw.substr(0, raw.find(kBrowserPhoto) + 10), std::string(testing::kCurlContentType))
          .Send();
  EXPECT_EQ(r.body, "id=[12] file1: [] [] 0 [] 0 open");
  const auto log = ErrorLogEntries();
  // One entry per request, in the order they were posted.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "\\xinxi_sc:Class_Initialize  the body holds no line end, so it is no multipart body");
  EXPECT_EQ(log[1], "\\xinxi_sc:Class_Initialize  a part has no delimiter after it (the body is cut short)");
}

TEST_F(UploadObject, SavesThePartsBytesCreatingOrReplacingFiles) {
  std::ofstream(SiteRoot() / "uptupian/old.jpg") << "an older picture";
  // The second path has a "\" before the file name and must reach the same old.jpg that was
  // created with "/" above.
  const std::string a = InSite("uptupian/a.jpg"), old = InSite("uptupian") + "\\old.jpg";
  const auto r = PostCurl("/test_upload_save.asp").Query("file", "file1").Query("path", a + "|" + old).Send();
  EXPECT_EQ(r.body, "true true ");
  // One part is saved twice in one request, so each save has to start again at the part's first
  // byte and not where the last one stopped reading.
  EXPECT_EQ(FileBytes(a), kBrowserPhoto);
  EXPECT_EQ(FileBytes(SiteRoot() / "uptupian/old.jpg"), kBrowserPhoto);
  // No staging file is left beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SiteRoot() / "uptupian"), {}), 2);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(UploadObject, SaveRefusesPathsAndRecordsWithoutAFile) {
  struct Case {
    std::string what, body, file, path;
    bool logged;
  };
  const std::string curl = BrowserBody("curl_upfile.bin");
  const std::string outside = (TempFolder() / "outside.jpg").string();
  // Nothing is logged when there is nothing to do: a blank path, a path ending in "/", or a record
  // without a file. Paths that are tried and refused are logged. A final "\" belongs to that
  // second group, unlike a final "/".
  const Case cases[] = {
      {"empty path", curl, "file1", "", false},
      {"blank path", curl, "file1", "   ", false},
      {"path ending in a slash", curl, "file1", InSite("uptupian/"), false},
      {"field that was not posted", curl, "nothing", InSite("uptupian/a.jpg"), false},
      {"file field left empty", BrowserBody("chromium_no_file.bin"), "file1", InSite("uptupian/a.jpg"), false},
      {"missing folder", curl, "file1", InSite("nofolder/a.jpg"), true},
      {"path ending in a backslash", curl, "file1", InSite("uptupian") + "\\", true},
      {"outside the site root", curl, "file1", outside, true},
      {"out by ..", curl, "file1", InSite("uptupian/../../outside.jpg"), true},
  };
  size_t expected_log = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The content type goes with the body, because the boundary it names must be the one used
    // inside; with the wrong one a case could fail for another reason than the one it tests.
    const auto r = Post("/test_upload_save.asp")
                       .Query("file", c.file)
                       .Query("path", c.path)
                       .Body(c.body, std::string(c.body == curl ? testing::kCurlContentType
                                                                : testing::kChromiumContentType))
                       .Send();
    EXPECT_EQ(r.body, "false ");
    if (c.logged) ++expected_log;
    const auto log = ErrorLogEntries();
    // `expected_log` adds up over the cases, so a silent case must leave the count where the case
    // before it put it.
    ASSERT_EQ(log.size(), expected_log);
    if (c.logged) {
      EXPECT_EQ(log.back().rfind("\\xinxi_sc:Save2File  ", 0), 0u) << log.back();
    }
  }
  // An answer of "false" alone would not show that nothing was written, so the disk is checked as
  // well.
  EXPECT_FALSE(std::filesystem::exists(outside));
  EXPECT_FALSE(std::filesystem::exists(SiteRoot() / "uptupian/a.jpg"));
}

TEST_F(UploadObject, OnceTheUploadObjectIsGoneItsFilesCannotBeSaved) {
  const auto r = PostCurl("/test_upload_save.asp")
                     .Query("file", "file1")
                     .Query("path", InSite("uptupian/a.jpg"))
                     .Query("after", InSite("uptupian/b.jpg"))
                     .Send();
  // The first save works while the upload object lives, the second fails after reset(). A record
  // holds no bytes of its own; it reads them from the body stream when it is saved.
  EXPECT_EQ(r.body, "true false");
  EXPECT_FALSE(std::filesystem::exists(SiteRoot() / "uptupian/b.jpg"));
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_EQ(ErrorLogEntries()[0], "\\xinxi_sc:Save2File  the upload's body stream is closed");
}

TEST_F(UploadObject, Save2DBStoresExactlyThePartsBytes) {
  MakePictureTable();
  Db().Execute("INSERT INTO pics (title, data) VALUES ('kept', 'old')");
  auto store = [&](std::string_view file, std::string_view sql, std::string_view type) {
    return PostCurl("/test_upload_store.asp").Query("op", "Save2DB").Query("file", file).Query("sql", sql).Query("otype", type).Send().body;
  };
  // `otype` 0 adds a row, and the query serves to name the table and column. The row inserted
  // above has id 1, so the new one gets 2. Its title stays NULL because only `data` is written.
  EXPECT_EQ(store("file1", "SELECT data FROM pics WHERE id = 0", "0"), "True");
  EXPECT_EQ(Scalar("SELECT data FROM pics WHERE id = 2").Text(), kBrowserPhoto);
  EXPECT_TRUE(Scalar("SELECT title FROM pics WHERE id = 2").IsNull());
  // `otype` 1 overwrites the selected row instead of adding one; the old text in `data` is
  // replaced in full.
  EXPECT_EQ(store("file1", "SELECT data FROM pics WHERE id = 1", "1"), "True");
  EXPECT_EQ(Scalar("SELECT data FROM pics WHERE id = 1").Text(), kBrowserPhoto);
  EXPECT_EQ(ErrorLog(), "");

  // A file that was not posted ends before any row is touched and is not an error. Replacing a row
  // that does not exist is one: it answers "False" and accounts for the single log entry below.
  EXPECT_EQ(store("nothing", "SELECT data FROM pics", "0"), "empty");
  EXPECT_EQ(store("file1", "SELECT data FROM pics WHERE id = 99", "1"), "False");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM pics"), 2);
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\xinxi_sc:Save2DB  ", 0), 0u);
}

TEST_F(UploadObject, Up2DBWritesTextFieldsAndFilesIntoOneRow) {
  MakePictureTable();
  // `forms` pairs with `columns` and `files` with `blobs` by position, each list separated by "|".
  auto up = [&](std::string_view forms, std::string_view columns, std::string_view files, std::string_view blobs,
                std::string_view sql, std::string_view type) {
    return PostCurl("/test_upload_store.asp")
        .Query("op", "Up2DB")
        .Query("forms", forms)
        .Query("columns", columns)
        .Query("files", files)
        .Query("blobs", blobs)
        .Query("sql", sql)
        .Query("otype", type)
        .Send()
        .body;
  };
  // b1 goes to title and id to id, so the new row takes its key from the posted field: 12, not the
  // next free number. `FILE1` still finds the part posted as `file1`, as file names are matched
  // ignoring case.
  EXPECT_EQ(up("b1|id", "title|id", "FILE1", "data", "SELECT * FROM pics WHERE 0", "0"), "True");
  EXPECT_EQ(Scalar("SELECT title FROM pics WHERE id = 12").Text(), "提交");
  EXPECT_EQ(Scalar("SELECT data FROM pics WHERE id = 12").Text(), kBrowserPhoto);
  // Into the first row selected; a name given with capitals finds no value.
  EXPECT_EQ(up("B1", "title|ignored", "", "", "SELECT * FROM pics", "1"), "True");
  // The title held "提交" before, so the empty text shows that a field without a value is written as
  // "" and does not keep the old one.
  EXPECT_EQ(Scalar("SELECT title FROM pics WHERE id = 12").Text(), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM pics"), 1);
  EXPECT_EQ(ErrorLog(), "");

  // The other way round, two form names for one column, fails. So do a column the table lacks and,
  // with `otype` 1, a query that selects no row.
  EXPECT_EQ(up("b1|id", "title", "", "", "SELECT * FROM pics WHERE 0", "0"), "False");
  EXPECT_EQ(up("", "", "file1", "nosuchcolumn", "SELECT * FROM pics WHERE 0", "0"), "False");
  EXPECT_EQ(up("b1", "title", "", "", "SELECT * FROM pics WHERE id = 99", "1"), "False");
  // None of the three failures left a row behind, though two of them were to add one.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM pics"), 1);
  const auto log = ErrorLogEntries();
  // Three failures give three entries, so the surplus column and the missing value above were not
  // logged.
  ASSERT_EQ(log.size(), 3u);
  for (const auto& line : log) EXPECT_EQ(line.rfind("\\xinxi_sc:Up2DB  ", 0), 0u) << line;
}

}  // namespace
}  // namespace tarvenix
