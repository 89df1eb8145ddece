// The picture upload: who may upload, the picture tests, the stored file and
// the notice's tupian, and what a refused or failed upload leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "pages/manage/manage_fixture.h"
#include "pages/manage/notice_picture.h"
#include "runtime/registry.h"
#include "upload/browser_bodies.h"
#include "upload/mebra_upload.h"
#include "upload/multipart_builder.h"
#include "upload/upload_page.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::MultipartBuilder;

// Posts multipart bodies to upfile.asp and compares the whole answer with one of the fixed texts
// defined first, then looks at what the upload left in the picture folder, in the notice's tupian
// and in the error log. The notice each test starts with belongs to zhang and has c = 1, without
// which the page takes no picture. Near the end a small page calls StoreNoticePicture with a time
// from the query, so that clashes between file names can be staged without depending on the clock.
const std::string kNoFile =
    "\r\n<font size=2>请先选择你要上传的图片　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
const std::string kWrongFormat = "\r\n<font size=2>文件格式不对　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
// The limit is 100 * 1024 = 102400 bytes: that size is still accepted, 102401 is refused.
const std::string kTooLarge =
    "\r\n<font size=2>图片大小超过了限制(不大于100K)　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
// Stands for two cases: the file could not be written, or the member has used up the uploads of
// the minute.
const std::string kNotStored =
    "\r\n<font size=2>图片保存失败，请稍后重新上传　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
// One answer for a notice that does not exist, belongs to another member, lacks the picture flag
// or is gone by the time of the update.
const std::string kNoSuchNotice = "\r\n<script language=JavaScript>\ralert('参数错误！');history.back()</script>";
const std::string kUploaded =
    "\r\n<script language=JavaScript>\ralert('图片成功上传！');window.location='user_xxgl.asp';</script><br>\r\n";

// Holds one notice of zhang that may take a picture. Its tupian starts as "0", the value that
// means no picture.
class PictureUpload : public testing::ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    notice = std::to_string(InsertNotice("zhang", {{"c", 1}}));
  }
  // Any name but zhang is sent with li's id, so zhang and li are the only members that make a
  // matching login.
  testing::PageResult Upload(const MultipartBuilder& body, std::string_view member = "zhang") {
    return Post("/upfile.asp")
        .MemberLogin(member, member == "zhang" ? zhang_id : li_id)
        .Body(body.Body(), body.ContentType())
        .Send();
  }
  testing::PageResult UploadFile(std::string_view file_name, std::string_view bytes) {
    return Upload(MultipartBuilder().Field("id", notice).File("file1", file_name, bytes).Field("B1", "提交"));
  }
  // Reads the row that the field `notice` names, so a test that changes the row's id must change
  // the field too.
  std::string Tupian() { return Scalar("SELECT tupian FROM xinxi WHERE id = ?", {notice}).Text(); }

  std::string notice;
};

TEST_F(PictureUpload, WithoutTheMemberStateNothingIsStored) {
  // The body is a well-formed upload for an existing notice, so the missing login is the only
  // reason for the refusal.
  const MultipartBuilder body = MultipartBuilder().Field("id", notice).File("file1", "a.jpg", "JPEG");
  const auto r = Post("/upfile.asp").Body(body.Body(), body.ContentType()).Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_TRUE(PictureFiles().empty());
}

TEST_F(PictureUpload, PicturesThatFailATestAreRefusedAndStoreNothing) {
  struct Case {
    const char* file_name;
    size_t size;
    const std::string& answer;
  };
  // The cases follow the order of the tests: is there a file with content, does the name end in an
  // accepted extension, is the size within the limit. A file that fails several gets the answer of
  // the first, as big.png shows.
  const Case cases[] = {
      {"", 0, kNoFile},                  // file field left empty
      {"empty.jpg", 0, kNoFile},         // an empty file
      {"photo.jpeg", 10, kWrongFormat},  // the name alone decides
      {"a.png", 10, kWrongFormat},
      {"a.gif.txt", 10, kWrongFormat},
      {"gif", 10, kWrongFormat},  // fewer than four characters
      {"big.jpg", 102401, kTooLarge},
      {"big.png", 102401, kWrongFormat},  // the format test comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_name);
    const auto r = UploadFile(c.file_name, std::string(c.size, 'x'));
    EXPECT_EQ(r.body, c.answer);
  }
  EXPECT_EQ(Upload(MultipartBuilder().Field("id", notice)).body, kNoFile);  // no field file1
  EXPECT_TRUE(PictureFiles().empty());
  EXPECT_EQ(Tupian(), "0");
  // A refused picture is an ordinary answer to the member and writes nothing to the log.
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PictureUpload, AcceptedPicturesAreStoredUnderTheUploadTime) {
  struct Case {
    const char* file_name;
    size_t size;
    const char* extension;
  };
  // Photo.JPG shows that the ending is matched in any case and stored in lower case; a.txt.gif
  // shows that only the last ending counts.
  for (const Case& c : {Case{"Photo.JPG", 1000, ".jpg"}, Case{"a.txt.gif", 5, ".gif"}, Case{"max.jpg", 102400, ".jpg"}}) {
    SCOPED_TRACE(c.file_name);
    const std::string bytes(c.size, 'p');
    const auto r = UploadFile(c.file_name, bytes);
    EXPECT_EQ(r.body, kUploaded);
    // The name is either fourteen digits beginning with 20, or twelve digits with an underscore
    // and one character from 1-9 or a-z. The backslash that ends the raw string escapes the dot of
    // the extension, so for .jpg the pattern ends in \.jpg.
    const std::string name = Tupian();
    // Uploads within one second: the later ones take the suffixed form.
    EXPECT_TRUE(std::regex_match(name, std::regex(R"((20\d{12}|\d{12}_[1-9a-z])\)" + std::string(c.extension))))
        << name;
    EXPECT_EQ(FileBytes(Pictures() / name), bytes);
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PictureUpload, BodiesOfRealBrowsersAreStoredByteForByte) {
  // Both name notice 12: make the member's notice that one.
  Db().Execute("UPDATE xinxi SET id = 12 WHERE id = ?", {notice});
  // Keeps Tupian() reading the row that has just been renumbered.
  notice = "12";
  // The content type carries the boundary that separates the parts, so each stored body must stay
  // paired with its own type.
  for (const auto& [body, type] : {std::pair{"curl_upfile.bin", testing::kCurlContentType},
                                   std::pair{"chromium_upfile.bin", testing::kChromiumContentType}}) {
    SCOPED_TRACE(body);
    const auto r = Post("/upfile.asp").MemberLogin("zhang", zhang_id).Body(testing::BrowserBody(body), std::string(type)).Send();
    EXPECT_EQ(r.body, kUploaded);
    EXPECT_EQ(FileBytes(Pictures() / Tupian()), testing::kBrowserPhoto);
  }
}

// The new file is written and named in the row while the old one still exists, which is why both
// uploads cannot get the same name even within one second. The old file goes afterwards, leaving
// one.
TEST_F(PictureUpload, ASecondUploadNamesANewFileAndRemovesTheFirst) {
  ASSERT_EQ(UploadFile("one.gif", "GIF-1").body, kUploaded);
  const std::string first = Tupian();
  ASSERT_EQ(UploadFile("two.gif", "GIF-2").body, kUploaded);
  const std::string second = Tupian();
  EXPECT_NE(first, second);  // in the same second too: the second name is a free one
  EXPECT_FALSE(std::filesystem::exists(Pictures() / first));
  EXPECT_EQ(FileBytes(Pictures() / second), "GIF-2");
  EXPECT_EQ(PictureFiles().size(), 1u);
  // Nothing but tupian changes.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE c = 1 AND biaoti = '二手电脑'"), 1);
}

TEST_F(PictureUpload, AReplacedPictureAnotherNoticeNamesIsKept) {
  AddPicture("shared.jpg", "SHARED");
  Db().Execute("UPDATE xinxi SET tupian = 'shared.jpg' WHERE id = ?", {notice});
  // A second row now names shared.jpg. After the upload the first row names the new file, but this
  // one still needs the old, so the file must stay.
  InsertNotice("zhang", {{"c", 1}, {"tupian", "shared.jpg"}});
  ASSERT_EQ(UploadFile("new.jpg", "NEW").body, kUploaded);
  EXPECT_EQ(FileBytes(Pictures() / "shared.jpg"), "SHARED");
}

TEST_F(PictureUpload, ANoticeWithoutThePictureFlagGetsNoPicture) {
  // Only c = 1 counts as the flag. The values 2 and -1 would pass a test for merely not zero.
  for (const int flag : {0, 2, -1}) {
    Db().Execute("UPDATE xinxi SET c = ? WHERE id = ?", {flag, notice});
    EXPECT_EQ(UploadFile("a.jpg", "JPEG").body, kNoSuchNotice) << flag;
  }
  EXPECT_TRUE(PictureFiles().empty());
  EXPECT_EQ(Tupian(), "0");
}

TEST_F(PictureUpload, TenPicturesAMinuteForOneMember) {
  // Each of the ten replaces the one before, so one file is left although ten were stored. The
  // eleventh is refused while the limit is in force and must leave the tenth's file and name
  // untouched. The requests have to run within one minute for this to hold.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(UploadFile("a.jpg", "JPEG" + std::to_string(i)).body, kUploaded) << i;
  const std::string tenth = Tupian();
  EXPECT_EQ(UploadFile("a.jpg", "JPEG-11").body, kNotStored);
  EXPECT_EQ(Tupian(), tenth);
  EXPECT_EQ(PictureFiles().size(), 1u);
  // Another member is not held up.
  const std::string lis = std::to_string(InsertNotice("li", {{"c", 1}}));
  // Li's first upload follows at once and succeeds, because the uploads are counted for each
  // member separately.
  EXPECT_EQ(Upload(MultipartBuilder().Field("id", lis).File("file1", "b.gif", "GIF"), "li").body, kUploaded);
}

TEST_F(PictureUpload, ANoticeThatIsNotTheMembersGetsNoPicture) {
  const std::string lis = std::to_string(InsertNotice("li"));
  // The first id is a real row of li's, the second names no row at all; the answer does not tell
  // them apart.
  for (const std::string& id : {lis, std::string("999")}) {
    SCOPED_TRACE(id);
    const auto r = Upload(MultipartBuilder().Field("id", id).File("file1", "a.jpg", "JPEG"));
    EXPECT_EQ(r.body, kNoSuchNotice);
  }
  EXPECT_TRUE(PictureFiles().empty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE tupian <> '0'"), 0);
}

TEST_F(PictureUpload, AnIdThatIsNoNumberIsLoggedAndStoresNothing) {
  for (const char* id : {"", "12a"}) {
    const auto r = Upload(MultipartBuilder().Field("id", id).File("file1", "a.jpg", "JPEG"));
    // The line break is all the page has written when the id fails to convert, so the member sees
    // no message and the reason is found only in the log.
    EXPECT_EQ(r.body, "\r\n");
  }
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 2u);
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves the error text after it open.
  EXPECT_EQ(log[0].rfind("\\upfile: AspClassInit   ", 0), 0u) << log[0];
  EXPECT_TRUE(PictureFiles().empty());
}

TEST_F(PictureUpload, APictureThatCannotBeWrittenLeavesTheNoticeAsItWas) {
  Db().Execute("UPDATE xinxi SET tupian = 'old.jpg' WHERE id = ?", {notice});
  // With the folder gone the file cannot be created. The row is updated only after a successful
  // write, so tupian must still hold the old name.
  std::filesystem::remove_all(Pictures());
  EXPECT_EQ(UploadFile("a.jpg", "JPEG").body, kNotStored);
  EXPECT_EQ(Tupian(), "old.jpg");
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "\\xinxi_sc:Save2File  路径未找到");
}

TEST_F(PictureUpload, APictureTheNoticeCannotTakeIsRemovedAgain) {
  // The update fails; then it finds no row (as when the notice went while
  // the picture was written).
  Db().Execute("CREATE TRIGGER refuse BEFORE UPDATE OF tupian ON xinxi BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The trigger aborts the update with an error, so the page stops with a logged error after the
  // picture was already written.
  EXPECT_EQ(UploadFile("a.jpg", "JPEG").body, "\r\n");
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\upfile: AspClassInit   ", 0), 0u);
  Db().Execute("DROP TRIGGER refuse");
  // RAISE(IGNORE) skips the row without an error, so the update succeeds but changes no rows, and
  // the page answers as for a notice that is not there.
  Db().Execute("CREATE TRIGGER skip BEFORE UPDATE OF tupian ON xinxi BEGIN SELECT RAISE(IGNORE); END");
  EXPECT_EQ(UploadFile("a.jpg", "JPEG").body, kNoSuchNotice);
  // Both failures came after the file was written, so an empty folder shows that the page took its
  // own file back each time.
  EXPECT_TRUE(PictureFiles().empty());
  EXPECT_EQ(Tupian(), "0");
}

TEST_F(PictureUpload, ABodyThatIsNoMultipartBodyHasNoFile) {
  // Here file1 is a plain form field holding a name, not a file part. The upload object logs that
  // it cannot read the body, and the page goes on as if no file had been chosen.
  const auto r = Post("/upfile.asp").MemberLogin("zhang", zhang_id).Form("id", notice).Form("file1", "a.jpg").Send();
  EXPECT_EQ(r.body, kNoFile);
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\xinxi_sc:Class_Initialize  ", 0), 0u);
}

TEST_F(PictureUpload, UploadsOverHttp) {
  testing::LiveServer server(host());
  // The name outside ASCII has to survive the real transport, but only its ending decides the
  // format and the stored name is made from the time.
  const MultipartBuilder body = MultipartBuilder().Field("id", notice).File("file1", "照片.jpg", testing::kBrowserPhoto);
  const auto r = Post("/upfile.asp").MemberLogin("zhang", zhang_id).Body(body.Body(), body.ContentType()).SendOverHttp(server);
  EXPECT_EQ(r.body, kUploaded);
  EXPECT_EQ(FileBytes(Pictures() / Tupian()), testing::kBrowserPhoto);
}

// Stores the upload's file1 with the time given as `now`.
class StoresPicture : public UploadPage {
 public:
  using UploadPage::UploadPage;
  // Checks no login and no notice; it only stores the file and answers with the name it got. The
  // request must carry a file part called file1, because the result of File is dereferenced
  // unchecked, and a `now` that DateTime can parse.
  void AspClassInit() override {
    Mebra_Upload upload(*this);
    DateTime now;
    DateTime::Parse(Request.QueryString("now"), now);
    Response.Write(StoreNoticePicture(*this, *upload.File("file1"), now));
  }
};
// The name registered here is the one requested below as /test_store_picture.asp.
TARVENIX_PAGE("test_store_picture", StoresPicture);

// Attempt 0 uses the full time. Attempts 1 to 35 drop the century's two digits and add an
// underscore and one character, 1-9 and then a-z, which makes 9 + 26 = 35 suffixes. From attempt
// 36 on no name is left, shown by an empty string.
TEST(NoticePictureName, IsTheZeroPaddedTimeThenASuffixThatKeepsTheLength) {
  const DateTime t{2010, 3, 5, 9, 7, 2};
  EXPECT_EQ(NoticePictureName(t, ".jpg", 0), "20100305090702.jpg");
  EXPECT_EQ(NoticePictureName(t, ".gif", 1), "100305090702_1.gif");
  EXPECT_EQ(NoticePictureName(t, ".jpg", 35), "100305090702_z.jpg");
  EXPECT_EQ(NoticePictureName(t, ".jpg", 36), "");
  // The unpadded form made these two the same name.
  EXPECT_NE(NoticePictureName({2010, 11, 1, 1, 1, 1}, ".jpg", 0), NoticePictureName({2010, 1, 11, 1, 1, 1}, ".jpg", 0));
  // Fourteen characters for the time, with or without suffix, and four for the extension make 18.
  for (int attempt = 0; attempt <= 35; ++attempt) EXPECT_EQ(NoticePictureName(t, ".jpg", attempt).size(), 18u);
}

TEST_F(PictureUpload, ASecondWhoseNamesAreAllTakenLendsTheNextOnes) {
  const DateTime t{2010, 3, 5, 9, 7, 2};
  // Takes the plain name and all 35 suffixed ones of second 02. The search then moves on to second
  // 03, whose plain name is free.
  for (int attempt = 0; attempt < 36; ++attempt) AddPicture(NoticePictureName(t, ".jpg", attempt), "taken");
  const MultipartBuilder body = MultipartBuilder().File("file1", "new.jpg", "NEW");
  const auto r = Post("/test_store_picture.asp").Query("now", "2010-03-05 09:07:02").Body(body.Body(), body.ContentType()).Send();
  EXPECT_EQ(r.body, "20100305090703.jpg");
  EXPECT_EQ(FileBytes(Pictures() / "20100305090703.jpg"), "NEW");
}

TEST_F(PictureUpload, ATakenNameIsNeverReplaced) {
  // Attempts 0 and 1 are taken, so attempt 2 is the first free name. The contents are compared
  // afterwards because an overwritten file would still exist under its name.
  AddPicture("20100305090702.jpg", "another notice's picture");
  AddPicture("100305090702_1.jpg", "and one more");
  const MultipartBuilder body = MultipartBuilder().File("file1", "new.JPG", "NEW");
  const auto r = Post("/test_store_picture.asp").Query("now", "2010-03-05 09:07:02").Body(body.Body(), body.ContentType()).Send();
  EXPECT_EQ(r.body, "100305090702_2.jpg");
  EXPECT_EQ(FileBytes(Pictures() / "20100305090702.jpg"), "another notice's picture");
  EXPECT_EQ(FileBytes(Pictures() / "100305090702_1.jpg"), "and one more");
  EXPECT_EQ(FileBytes(Pictures() / "100305090702_2.jpg"), "NEW");
}

}  // namespace
}  // namespace tarvenix
