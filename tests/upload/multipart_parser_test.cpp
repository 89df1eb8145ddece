// The multipart splitter on bodies browsers send, on the quirks of its
// header rules, and on bodies that are broken or hostile.
#include "upload/multipart_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/script.h"
#include "upload/browser_bodies.h"
#include "upload/multipart_builder.h"

namespace tarvenix {
namespace {

using testing::BrowserBody;
using testing::kBrowserPhoto;
using testing::MultipartBuilder;

std::string FieldOf(const MultipartBody& body, std::string_view name) {
  for (const auto& [key, value] : body.fields)
    if (key == name) return value;
  return "<absent>";
}

const MultipartFile* FileOf(const MultipartBody& body, std::string_view name) {
  for (const MultipartFile& file : body.files)
    if (file.form_name == name) return &file;
  return nullptr;
}

std::string_view ContentOf(std::string_view body, const MultipartFile& file) {
  return body.substr(file.start, file.size);
}

TEST(MultipartParser, ReadsTheBodiesBrowsersSend) {
  struct Case {
    const char* body;
    const char* file_name;
  };
  for (const Case& c : {Case{"curl_upfile.bin", "photo.JPG"}, Case{"chromium_upfile.bin", "照片.JPG"}}) {
    SCOPED_TRACE(c.body);
    const std::string raw = BrowserBody(c.body);
    ASSERT_FALSE(raw.empty());
    const MultipartBody body = ParseMultipartBody(raw);
    EXPECT_EQ(body.failure, "");
    EXPECT_EQ(FieldOf(body, "id"), "12");
    EXPECT_EQ(FieldOf(body, "b1"), "提交");
    ASSERT_EQ(body.files.size(), 1u);
    const MultipartFile& file = body.files[0];
    EXPECT_EQ(file.form_name, "file1");
    EXPECT_EQ(file.file_name, c.file_name);
    EXPECT_EQ(file.file_type, "image/jpeg");
    EXPECT_EQ(ContentOf(raw, file), kBrowserPhoto);
  }
}

TEST(MultipartParser, FileFieldLeftEmptyIsAFileWithoutNameOrBytes) {
  const std::string raw = BrowserBody("chromium_no_file.bin");
  const MultipartBody body = ParseMultipartBody(raw);
  EXPECT_EQ(body.failure, "");
  const MultipartFile* file = FileOf(body, "file1");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->file_name, "");
  EXPECT_EQ(file->size, 0u);
  EXPECT_GT(file->start, 0u);
  EXPECT_EQ(file->file_type, "application/octet-stream");
}

TEST(MultipartParser, RepeatedTextFieldsJoinAndTheFirstFileOfANameWins) {
  const std::string raw = MultipartBuilder()
                              .Field("tag", "a")
                              .File("file1", "first.gif", "GIF1")
                              .Field("other", "")
                              .Field("TAG", "b")
                              .File("File1", "second.gif", "GIF2")
                              .Body();
  const MultipartBody body = ParseMultipartBody(raw);
  EXPECT_EQ(body.failure, "");
  ASSERT_EQ(body.fields.size(), 2u);
  EXPECT_EQ(body.fields[0].first, "tag");
  EXPECT_EQ(body.fields[0].second, "a, b");
  EXPECT_EQ(FieldOf(body, "other"), "");
  ASSERT_EQ(body.files.size(), 1u);
  EXPECT_EQ(body.files[0].file_name, "first.gif");
  EXPECT_EQ(ContentOf(raw, body.files[0]), "GIF1");
}

// The file name is looked for from the header's 45th character on, so the
// usual header of a one- or two-character field name puts it too early.
TEST(MultipartParser, AFileFieldNeedsANameOfThreeCharacters) {
  for (const char* name : {"f", "f1", "fi1", "Fil1"}) {
    SCOPED_TRACE(name);
    const std::string raw = MultipartBuilder().File(name, "a.jpg", "\xb0\xa1jpg").Body();
    const MultipartBody body = ParseMultipartBody(raw);
    EXPECT_EQ(body.failure, "");
    const bool file_part = std::string_view(name).size() >= 3;
    EXPECT_EQ(body.files.size(), file_part ? 1u : 0u);
    EXPECT_EQ(FieldOf(body, LCase(name)), file_part ? "<absent>" : "啊jpg");
  }
}

TEST(MultipartParser, FileNameKeepsOnlyWhatFollowsTheLastBackslash) {
  const std::string raw = MultipartBuilder()
                              .File("windows", "C:\\Documents and Settings\\张三\\photo.jpg", "x")
                              .File("unix", "folder/photo.jpg", "y")
                              .Body();
  const MultipartBody body = ParseMultipartBody(raw);
  ASSERT_EQ(body.files.size(), 2u);
  EXPECT_EQ(FileOf(body, "windows")->file_name, "photo.jpg");
  EXPECT_EQ(FileOf(body, "unix")->file_name, "folder/photo.jpg");
}

TEST(MultipartParser, OffsetsFollowTheDelimiterLine) {
  // Delimiter line "--abc" (5 bytes): the header starts at 7; this one is
  // 45 bytes with its blank line, so the value sits at 52 and the next
  // delimiter at 55.
  const std::string raw =
      "--abc\r\nContent-Disposition: form-data; name=\"ab\"\r\n\r\nx\r\n"
      "--abc\r\nContent-Disposition: form-data; name=\"pic\"; filename=\"p.gif\"\r\n\r\nGIF\r\n--abc--";
  const MultipartBody body = ParseMultipartBody(raw);
  EXPECT_EQ(body.failure, "");
  EXPECT_EQ(FieldOf(body, "ab"), "x");
  ASSERT_EQ(body.files.size(), 1u);
  EXPECT_EQ(body.files[0].start, raw.find("GIF"));
  EXPECT_EQ(body.files[0].size, 3u);
  EXPECT_EQ(body.files[0].file_type, "");  // no Content-Type line
}

TEST(MultipartParser, ClosingDelimiterWithOrWithoutLineEndEndsCleanly) {
  const std::string whole = MultipartBuilder().Field("id", "7").Body();
  for (const std::string& raw : {whole, whole.substr(0, whole.size() - 2)}) {
    const MultipartBody body = ParseMultipartBody(raw);
    EXPECT_EQ(body.failure, "");
    EXPECT_EQ(FieldOf(body, "id"), "7");
  }
}

TEST(MultipartParser, EmptyBodyHoldsNothingAndIsNoFailure) {
  const MultipartBody body = ParseMultipartBody("");
  EXPECT_TRUE(body.fields.empty());
  EXPECT_TRUE(body.files.empty());
  EXPECT_EQ(body.failure, "");
}

// Broken bodies stop the split with a failure; what came before stays.
TEST(MultipartParser, BrokenBodiesFailAndKeepWhatWasReadBefore) {
  const std::string good = MultipartBuilder("xyz").Field("id", "12").Body();
  const std::string first_part = good.substr(0, good.find("--xyz--"));  // "--xyz ... 12\r\n"
  struct Case {
    const char* what;
    std::string body;
    bool keeps_id;
  };
  const Case cases[] = {
      {"url-encoded form, no line end", "id=12&file1=a.jpg", false},
      {"empty first line", "\r\nContent-Disposition: form-data; name=\"id\"\r\n\r\n12\r\n\r\n--", false},
      {"cut inside a file part",
       first_part + "--xyz\r\nContent-Disposition: form-data; name=\"file1\"; filename=\"a.jpg\"\r\n\r\nJPEGDATA", true},
      {"no closing delimiter", first_part, false},
      {"header without blank line", first_part + "--xyz\r\nContent-Disposition: form-data; name=\"b\"\r\nxx", true},
      {"huge header",
       first_part + "--xyz\r\nContent-Disposition: form-data; name=\"b\"; x=\"" +
           std::string(kMaxPartHeaderBytes, 'a') + "\"\r\n\r\nv\r\n--xyz--\r\n",
       true},
      {"no name in the header", first_part + "--xyz\r\nContent-Disposition: form-data\r\n\r\nv\r\n--xyz--\r\n", true},
      {"unclosed name", first_part + "--xyz\r\nContent-Disposition: form-data; name=\"b\r\n\r\nv\r\n--xyz--\r\n", true},
      {"unclosed file name",
       first_part + "--xyz\r\nContent-Disposition: form-data; name=\"file1\"; filename=\"a.jpg\r\n\r\nv\r\n--xyz--\r\n",
       true},
      {"delimiter right after the blank line",
       first_part + "--xyz\r\nContent-Disposition: form-data; name=\"bbbbbb\"\r\n\r\n--xyz--\r\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MultipartBody body = ParseMultipartBody(c.body);
    EXPECT_NE(body.failure, "");
    EXPECT_EQ(body.files.size(), 0u);
    EXPECT_EQ(body.fields.size(), c.keeps_id ? 1u : 0u);
    if (c.keeps_id) {
      EXPECT_EQ(FieldOf(body, "id"), "12");
    }
  }
}

}  // namespace
}  // namespace tarvenix
