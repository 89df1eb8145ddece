// The picture popup: the form page, the picture tests, the stored and the
// replaced picture, what a refused or failed upload leaves, and uploads at
// once against one prop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pages/props/props_fixture.h"
#include "platform/text/encode.h"
#include "upload/multipart_builder.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::MultipartBuilder;

// Uploads pictures to the popup as multipart posts and checks three places that must agree
// afterwards: the notice's c and tupian, the files in the picture folder, and the member's stock
// of c. Body builds the form, Upload wraps it in a logged-in post, and Picture and PictureFiles
// read back what was kept. A success changes all three together, and a refusal or a failed write
// none of them. The answers are compared whole, so the constants here hold the exact page text.
const std::string kOpening = "                    \r\n<link href=\"css.css\" rel=\"stylesheet\" type=\"text/css\">\r\n";
const std::string kClose = "<body onLoad=\"setTimeout(window.close, 2000)\">\r\n";
const std::string kUploaded = kOpening + "图片成功上传！" + kClose;
const std::string kRefused = kOpening + "参数错误！" + kClose;
const std::string kNotEnough = kOpening + "没有足够的道具！" + kClose;
// The answer to a fault in the file or its saving: it links back to the form and, unlike the
// constants above, does not close the window.
std::string Line(std::string_view text) {
  return kOpening + "<font size=2>" + std::string(text) + "　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
}

class PicturePopup : public testing::PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    notice = std::to_string(InsertNotice("zhang"));
    others = std::to_string(InsertNotice("li"));
    // Two props cover an upload and its replacement; tests that need another stock set it again.
    SetMember(0, 0, 0, 0, 2, 0);
  }
  MultipartBuilder Body(std::string_view id, std::string_view file_name, std::string_view bytes,
                        std::string_view flag = "0") {
    // The flag is the form's own c field: the form posts 1 once the notice has a picture, and the
    // default 0 is for a first one.
    return MultipartBuilder().Field("id", id).Field("c", flag).File("file1", file_name, bytes).Field("B1", "上传图片");
  }
  testing::PageCall Upload(const MultipartBuilder& body) {
    // The id is a field of the multipart body, so the query holds only dick.
    return AsZhang(Post("/edit_xinxi_c.asp")).RawQuery("dick=chk").Body(body.Body(), body.ContentType());
  }
  std::string Picture(const std::string& id) {
    // Joins the picture flag and the stored name; "0 0" is a notice without a picture.
    return Scalar("SELECT c || ' ' || tupian FROM xinxi WHERE id = ?", {id}).Text();
  }
  std::string notice, others;
};

TEST_F(PicturePopup, StoresThePictureAndReplacesTheOldOne) {
  EXPECT_EQ(Upload(Body(notice, "Photo.JPG", "first")).Send().body, kUploaded);
  const std::string first = Scalar("SELECT tupian FROM xinxi WHERE id = ?", {notice}).Text();
  // The upload was named Photo.JPG, so the stored extension has been lowercased.
  EXPECT_TRUE(first.ends_with(".jpg"));
  EXPECT_EQ(Picture(notice), "1 " + first);
  EXPECT_EQ(FileBytes(Pictures() / first), "first");
  EXPECT_EQ(Member("c"), 1);

  // The form now says there is one, and posts the flag that replaces it.
  const auto form = AsZhang(Get("/edit_xinxi_c.asp")).Query("id", notice).Send();
  EXPECT_TRUE(Has(form.body, "<a href=\"uptupian/" + UrlEncode(first) + "\" target=\"_blank\">"));
  EXPECT_TRUE(Has(form.body, "<input type=\"hidden\" name=\"c\" value=\"1\">"));
  EXPECT_TRUE(Has(form.body, "道具数量：<font color=\"#DB0000\">1</font>个</p>"));

  EXPECT_EQ(Upload(Body(notice, "a.gif", "second", "1")).Send().body, kUploaded);
  const std::string second = Scalar("SELECT tupian FROM xinxi WHERE id = ?", {notice}).Text();
  EXPECT_NE(second, first);
  // The replaced picture must be gone from the folder, leaving the new file alone in it.
  EXPECT_EQ(PictureFiles(), std::vector<std::string>{second});
  EXPECT_EQ(Member("c"), 0);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(PicturePopup, RefusedUploadsStoreAndChargeNothing) {
  struct Case {
    std::string id;
    const char* file_name;
    size_t size;
    std::string answer;
  };
  const Case cases[] = {
      {notice, "a.png", 10, Line("文件格式不对")},
      {notice, "a.jpeg", 10, Line("文件格式不对")},
      {notice, "big.jpg", 102401, Line("图片大小超过了限制")},
      {notice, "empty.jpg", 0, Line("请先选择你要上传的图片")},
      {others, "a.jpg", 10, kRefused},
      {"1.5", "a.jpg", 10, kRefused},
      {"-1", "a.jpg", 10, kRefused},
  };
  // Nothing is reset between cases, since none may change anything; the checks after the loop
  // answer for all of them.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file_name);
    EXPECT_EQ(Upload(Body(c.id, c.file_name, std::string(c.size, 'x'))).Send().body, c.answer);
  }
  EXPECT_TRUE(PictureFiles().empty());
  EXPECT_EQ(Picture(notice), "0 0");
  EXPECT_EQ(Picture(others), "0 0");
  EXPECT_EQ(Member("c"), 2);

  // The size limit is inclusive: 102400 bytes, which is 100 × 1024, are stored, and the 102401
  // above are not.
  EXPECT_EQ(Upload(Body(notice, "max.jpg", std::string(102400, 'x'))).Send().body, kUploaded);
  SetMember(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Upload(Body(notice, "a.jpg", "x")).Send().body, kNotEnough);
  EXPECT_EQ(PictureFiles().size(), 1u);
  EXPECT_EQ(AsZhang(Get("/edit_xinxi_c.asp")).Query("id", notice).Send().body,
            kOpening + "你还没有道具，请先购买道具！" + kClose);
}

TEST_F(PicturePopup, APictureThatCannotBeWrittenChangesNothing) {
  // Without the folder the write fails, and neither the notice nor the stock may show the attempt.
  std::filesystem::remove_all(Pictures());
  EXPECT_EQ(Upload(Body(notice, "a.jpg", "x")).Send().body, Line("图片保存失败，请稍后重新上传"));
  EXPECT_EQ(Picture(notice), "0 0");
  EXPECT_EQ(Member("c"), 2);
}

TEST_F(PicturePopup, AnotherSitesFormUploadsNothing) {
  EXPECT_EQ(Upload(Body(notice, "a.jpg", "x")).Header("Origin", "http://evil.example").Send().body, kRefused);
  EXPECT_TRUE(PictureFiles().empty());
  EXPECT_EQ(Member("c"), 2);
}

TEST_F(PicturePopup, UploadsAtOnceAgainstOnePropLeaveOnePicture) {
  SetMember(0, 0, 0, 0, 1, 0);
  std::vector<HttpRequest> requests;
  for (int i = 0; i < 6; ++i) requests.push_back(Upload(Body(notice, "a.jpg", "p" + std::to_string(i))).Build());
  int stored = 0;
  for (const auto& r : AllAtOnce(requests)) stored += r.body == kUploaded;
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(Member("c"), 0);
  const std::string name = Scalar("SELECT tupian FROM xinxi WHERE id = ?", {notice}).Text();
  // The five uploads that lose must leave no file behind, and the one that remains must be the one
  // the notice names.
  EXPECT_EQ(PictureFiles(), std::vector<std::string>{name});
}

}  // namespace
}  // namespace tarvenix
