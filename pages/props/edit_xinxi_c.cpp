// The popup `edit_xinxi_c`: one picture prop gives one of the member's own
// notices its picture, uploaded as multipart/form-data (fields id, c and
// file1) to this page with dick=chk. The picture is tested first, the
// notice looked up before anything is stored; the stored file, the prop and
// the notice's tupian then go together: when the prop or the notice is gone
// by the time they change, the new file is deleted again, so no file stays
// that no notice names. The picture replaced is deleted after the commit.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "includes/window_close.h"
#include "pages/manage/notice_picture.h"
#include "pages/props/prop_stock.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"
#include "upload/mebra_upload.h"
#include "upload/upload_failures.h"
#include "upload/upload_page.h"

namespace tarvenix {
namespace {

// Shows the upload form on a plain request and runs up() when the query string says dick=chk. A
// file on disk is not covered by a database transaction, so up() works in a fixed order: check the
// picture, check the notice, store the file, then change prop and notice together. Each failure
// after the file is stored has to delete it by its name. The replaced picture is removed only when
// the new one is committed, so the notice does not lose its old picture to a failed upload.
constexpr int kUploadScriptTimeout = 5000;  // seconds
constexpr int kCloseAfter = 2000;           // ms

constexpr std::string_view kOpening =
    "                    \r\n<link href=\"css.css\" rel=\"stylesheet\" type=\"text/css\">\r\n";
constexpr std::string_view kUploaded = "图片成功上传！";

constexpr std::string_view kNoFileLine =
    "<font size=2>请先选择你要上传的图片　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
constexpr std::string_view kWrongFormatLine =
    "<font size=2>文件格式不对　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
constexpr std::string_view kTooLargeLine =
    "<font size=2>图片大小超过了限制　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";
constexpr std::string_view kNotStoredLine =
    "<font size=2>图片保存失败，请稍后重新上传　[ <a href=# onclick=history.go(-1)>重新上传</a> ]</font>";

class Class123 : public UploadPage {
 public:
  using UploadPage::UploadPage;

  void AspClassInit() override {
    fragment::upconn(*this);
    fragment::usercookies(*this);
    Response.Write(kOpening);
    username = Request.Cookies("dick", "username");
    // Read from the query string, where the form's action puts it; the multipart body with id, c
    // and file1 is read through Mebra_Upload in up().
    if (Request.QueryString("dick") == "chk") {
      up();
      Response.End();
    }

    id = Trim(Request.QueryString("id"));
    const std::optional<int64_t> stock = MemberPropStock(*this, 'c', username);
    if (!stock) Say(kPropRefused, true);
    user_c = *stock;
    if (user_c == 0) Say(kNoProps, true);

    const std::optional<int64_t> notice = PopupNoticeId(id);
    if (!notice) Say(kPropRefused, true);
    Rs = Recordset();
    sql = "select c, tupian from xinxi where id = ? and username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {*notice, username});
    if (Rs.Eof()) Say(kPropRefused, true);
    c = Rs("c").Integer();
    // The name is read only when c marks the notice as having a picture; uptu uses it for the link
    // under the same condition.
    if (c == 1) tupian = Trim(Rs("tupian").Text());
    Rs.Close();
    uptu();
  }

  void closedb() { fragment::closedb(*this); }

  void uptu() {
    Procedure("uptu", [&] {
      std::string form = "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
                         "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n"
                         "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\" "
                         "bordercolor=\"#111111\" width=\"100%\">\r\n  <tr>\r\n    <td width=\"100%\">\r\n"
                         "    <p align=\"center\">该信息";
      if (c == 1) {
        // The stored name becomes part of a URL inside an attribute, so it is encoded for the URL
        // first and for HTML second.
        form += "<a href=\"uptupian/" + HtmlEncode(UrlEncode(tupian)) +
                "\" target=\"_blank\"><b><font color=\"#db0000\">已有</font></b></a>(<font "
                "color=#0000FF>可直接覆盖</font>)";
      } else {
        form += "<font color=#0000FF>没有</font>";
      }
      form += "贴图，上传图片（gif,jpg）</td>\r\n  </tr>\r\n</table>\r\n";
      form += "<form name=\"form1\" method=\"post\" action=\"?dick=chk\" enctype=\"multipart/form-data\" >\r\n";
      form += "<input type=\"hidden\" name=\"id\" value=\"" + HtmlEncode(id) + "\">\r\n";
      // Comes back as the flag in up(), where "1" is one of the conditions for deleting the
      // picture that was replaced.
      form += "<input type=\"hidden\" name=\"c\" value=\"" + std::string(c == 1 ? "1" : "0") + "\">\r\n";
      form += "<p align=\"center\">\r\n<input type=\"file\" name=\"file1\" value=\"\" size=\"17\"><br>\r\n"
              "<input type=\"submit\" value=\"上传图片\" name=\"B1\"><br>\r\n";
      form += "说明：不论上传或修改都会扣除<font color=\"#0000FF\">1</font>个<font color=\"#0000FF\">贴图道具</font>."
              "道具数量：<font color=\"#DB0000\">" +
              std::to_string(user_c) + "</font>个</p>\r\n</form>\r\n";
      Response.Write(form);
    });
  }

  void up() {
    Procedure("up", [&] {
      // Set before the upload is read, so that a large picture over a slow line has time to
      // arrive.
      Server.ScriptTimeout = kUploadScriptTimeout;
      if (IsCrossSiteRequest(Request)) Say(kPropRefused, true);
      username = Request.Cookies("dick", "username");
      const std::optional<int64_t> stock = MemberPropStock(*this, 'c', username);
      if (!stock) Say(kPropRefused, true);
      if (*stock < 1) Say(kNotEnoughProps, true);

      // The prop stock is checked before this point, so a member without props is turned away
      // before the upload object is created.
      upload = std::make_unique<Mebra_Upload>(*this);
      File = upload->File("file1");
      id = upload->Form("id");
      const std::string flag = upload->Form("c");
      // Each fault ends the request in Say, so no case runs into the next and only kNone goes on.
      // These messages leave the window open because their link leads back to the form.
      switch (CheckNoticePicture(*File)) {
        case PictureFault::kNoFile:
          Say(kNoFileLine, false);
        case PictureFault::kWrongFormat:
          Say(kWrongFormatLine, false);
        case PictureFault::kTooLarge:
          Say(kTooLargeLine, false);
        case PictureFault::kNone:
          break;
      }

      // The notice is looked up before anything is stored, so a refused
      // upload leaves no file behind.
      const std::optional<int64_t> notice = PopupNoticeId(Trim(id));
      if (!notice) Say(kPropRefused, true);
      Rs = Recordset();
      sql = "select tupian from xinxi where id = ? and username = ?";
      Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {*notice, username});
      const bool found = !Rs.Eof();
      Rs.Close();
      if (!found) Say(kPropRefused, true);

      std::string name;
      try {
        // Has to come before the database change, since the update needs the name the file was
        // stored under. From here on, each way out without a commit has to delete that file.
        name = StoreNoticePicture(*this, *File, Now());
      } catch (const ScriptError& e) {
        // The cause goes to the log, while the member gets only the general message.
        LogUploadFailure("Save2File", e.what());
        Say(kNotStoredLine, false);
      }
      // Only the stored name is needed from here on, so the file and the upload it came from are
      // let go before the database work.
      File.reset();
      upload.reset();

      std::string replaced;
      // Becomes true only when both updates changed exactly one row; it decides the commit inside
      // the lambda and the clean-up after it.
      bool settled = false;
      // A write the disk refuses spends no prop and leaves no new file.
      WriteOrSayNotStored(
          *this,
          [&] {
            // Covers the transaction including its commit. On an exception the transaction object
            // is destroyed first, then the handler deletes the new file and passes the exception
            // on to WriteOrSayNotStored.
            try {
              Connection::Transaction change(conn);
              Rs = Recordset();
              // Runs the earlier look-up again, with sql still holding the same text, so sql must
              // not be reassigned in between. Reading again here gives the picture name as it is
              // at the change, not as it was before the file was stored.
              Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {*notice, username});
              const bool still_there = !Rs.Eof();
              if (still_there) replaced = Trim(Rs("tupian").Text());
              Rs.Close();
              if (still_there) {
                // The && keeps the notice from being touched when no prop could be taken. If the
                // prop is taken but the notice is not found, settled stays false and the missing
                // commit leaves the prop unspent.
                settled = conn.Execute("update [user] set c = c - 1, jf = jf + " + PointsForUseSql('c') +
                                           " where username = ? and c >= 1",
                                       {1, username}) == 1 &&
                          conn.Execute("update xinxi set tupian = ?, c = 1 where id = ? and username = ?",
                                       {name, *notice, username}) == 1;
              }
              if (settled) change.Commit();
            } catch (...) {
              DeleteNoticePicture(*this, name);
              throw;
            }
          },
          [&] { Say(kNotStoredLine, false); });
      // Reached without an exception when the notice has gone, the prop was spent meanwhile or the
      // notice update found no row. These cases share one message, and the new file is deleted
      // first because Say does not return.
      if (!settled) {
        DeleteNoticePicture(*this, name);
        Say(kNotEnoughProps, true);
      }
      // Only a picture of the folder, and never the one just stored.
      if (flag == "1" && replaced != name && IsPictureFileName(replaced)) DeleteNoticePicture(*this, replaced);
      closedb();
      Say(kUploaded, true);
    });
  }

  // The delay leaves the message readable for two seconds before the window closes.
  void cl() { fragment::cl(*this, kCloseAfter); }

 private:
  [[noreturn]] void Say(std::string_view message, bool close) {
    Response.Write(message);
    if (close) cl();
    Response.End();
  }

  std::unique_ptr<Mebra_Upload> upload;
  std::shared_ptr<FileInfo> File;
  std::string id, tupian;
  int64_t user_c = 0, c = 0;
};

}  // namespace

TARVENIX_PAGE("edit_xinxi_c", Class123);

}  // namespace tarvenix
