// The page `upfile`: receives the picture of a member's notice, posted as
// multipart/form-data by the upload form the posting handler offers (fields
// id and file1). A picture that passes the tests is stored in uptupian under
// a new name, which the notice's tupian then names; the browser goes on to
// the member's notice list.
#include <memory>
#include <string>
#include <string_view>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "pages/manage/notice_id.h"
#include "pages/manage/notice_picture.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"
#include "upload/mebra_upload.h"
#include "upload/upload_failures.h"
#include "upload/upload_page.h"

namespace tarvenix {
namespace {

constexpr int kUploadScriptTimeout = 5000;  // seconds

constexpr std::string_view kNoFileLine =
    "<font size=2>请先选择你要上传的图片　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
constexpr std::string_view kWrongFormatLine =
    "<font size=2>文件格式不对　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
constexpr std::string_view kTooLargeLine =
    "<font size=2>图片大小超过了限制(不大于100K)　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
// A picture that could not be written: the notice keeps what it had.
constexpr std::string_view kNotStoredLine =
    "<font size=2>图片保存失败，请稍后重新上传　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";

constexpr std::string_view kNoSuchNotice =
    "<script language=JavaScript>\ralert('参数错误！');history.back()</script>";
constexpr std::string_view kUploaded =
    "<script language=JavaScript>\ralert('图片成功上传！');window.location='user_xxgl.asp';</script><br>\r\n";

class Class174 : public UploadPage {
 public:
  using UploadPage::UploadPage;

  void AspClassInit() override {
    fragment::upconn(*this);
    fragment::usercookies(*this);
    // A form or link of another site acting in the member's name.
    if (IsCrossSiteRequest(Request)) Response.Redirect("login.asp");
    Server.ScriptTimeout = kUploadScriptTimeout;
    Response.Write("\r\n");

    upload = std::make_unique<Mebra_Upload>(*this);
    File = upload->File("file1");
    id = upload->Form("id");
    switch (CheckNoticePicture(*File)) {
      case PictureFault::kNoFile:
        Stop(kNoFileLine);
      case PictureFault::kWrongFormat:
        Stop(kWrongFormatLine);
      case PictureFault::kTooLarge:
        Stop(kTooLargeLine);
      case PictureFault::kNone:
        break;
    }

    // The notice is looked up before anything is stored, so a refused
    // upload leaves no file behind.
    username = Request.Cookies("dick", "username");
    // Only a notice whose picture prop was spent (c = 1) takes a picture.
    sql = "select tupian from xinxi where id = ? and username = ? and c = 1";
    const Params owner = {NoticeId(id), username};
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, owner);
    if (Rs.Eof()) Stop(kNoSuchNotice);
    const std::string replaced = Rs("tupian").Text();
    Rs.Close();
    // A member stores a bounded number of pictures a minute.
    RateLimiter& uploads = PictureUploads();
    const RateLimiter::Charge upload_charge[] = {PictureUploadCharge(username)};
    if (!uploads.Allows(upload_charge)) Stop(kNotStoredLine);

    try {
      FileName = StoreNoticePicture(*this, *File, Now());
    } catch (const ScriptError& e) {
      LogUploadFailure("Save2File", e.what());
      Stop(kNotStoredLine);
    }
    File.reset();
    upload.reset();

    // A picture no notice names does not stay: not when the notice went
    // while it was written, nor when the notice cannot be changed.
    // A write the disk refuses leaves the notice as it was.
    int64_t changed = 0;
    WriteOrSayNotStored(
        *this,
        [&] {
          try {
            changed =
                conn.Execute("update xinxi set tupian = ? where id = ? and username = ?", {FileName, owner[0], owner[1]});
          } catch (...) {
            DeleteNoticePicture(*this, FileName);
            throw;
          }
        },
        [&] { Response.Write(kNotStoredLine); });
    if (changed == 0) {
      DeleteNoticePicture(*this, FileName);
      Stop(kNoSuchNotice);
    }
    uploads.Count(upload_charge);
    DeleteReplaced(replaced);
    closedb();
    Response.Write(kUploaded);
  }

 private:
  // The picture the notice named before, once the new name is stored and
  // no notice names it any more. Its removal failing fails no upload.
  void DeleteReplaced(const std::string& name) {
    if (name.empty() || name == FileName || !IsPictureFileName(name)) return;
    try {
      if (!conn.Scalar("select 1 from xinxi where tupian = ? limit 1", {name}).IsBlank()) return;
      DeleteNoticePicture(*this, name);
    } catch (const std::exception& e) {
      LogUploadFailure("DeleteFile", e.what());
    }
  }

  [[noreturn]] void Stop(std::string_view answer) {
    Response.Write(answer);
    Response.End();
  }

  void closedb() { fragment::closedb(*this); }

  std::unique_ptr<Mebra_Upload> upload;
  std::shared_ptr<FileInfo> File;
  std::string id;
  std::string FileName;
};

}  // namespace

TARVENIX_PAGE("upfile", Class174);

}  // namespace tarvenix
