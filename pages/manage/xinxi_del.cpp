// The page `xinxi_del`: deletes the member's selected notices, from the
// form of the own-notice list (several ticked boxes) or a row's link (one
// id), each with its favourites, its replies and its picture file; then the
// browser goes back to the list.
#include <string>
#include <string_view>
#include <vector>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "pages/manage/notice_id.h"
#include "pages/manage/notice_picture.h"
#include "runtime/page.h"
#include "runtime/refused_write.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kNothingSelected =
    "<script language=JavaScript>\ralert('没有选择记录！');window.location='user_xxgl.asp';</script>";
constexpr std::string_view kDeleted =
    "<script language=JavaScript>\ralert('删除信息成功！');window.location='user_xxgl.asp';</script>";
constexpr std::string_view kNotDeleted =
    "<script language=JavaScript>\ralert('系统忙，信息没有删除，请稍后再试！');window.location='user_xxgl.asp';"
    "</script>";

class Class194 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::usercookies(*this);
    // A form or link of another site acting in the member's name.
    if (IsCrossSiteRequest(Request)) Response.Redirect("login.asp");
    username = Request.Cookies("dick", "username");
    id = Trim(Request("selectedid"));
    if (id.empty()) {
      Response.Write(kNothingSelected);
      Response.End();
    }

    // The first id that names no notice of the member ends the page: those
    // before it are deleted, it and those after it are not touched.
    str2 = Split(id, ",");
    for (i = 0; i < str2.size(); ++i) DeleteNotice(NoticeId(Trim(str2[i])));
    Response.Write(kDeleted);
    Response.End();
  }

 private:
  void DeleteNotice(int64_t notice) {
    sql = "select c, tupian from xinxi where id = ? and username = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {notice, username});
    const bool has_picture = Rs("c").Integer() == 1;  // no row: the read fails
    tupian = Rs("tupian").Text();
    Rs.Close();

    // The notice goes with everything that points to it, or not at all.
    const std::string as_text = std::to_string(notice);
    WriteOrSayNotStored(
        *this,
        [&] {
          Connection::Transaction deletion(conn);
          sql = "delete from xinxi where username = ? and id = ?";
          conn.Execute(sql, {username, notice});
          sql1 = "delete from shoucang where scid = ?";
          conn.Execute(sql1, {as_text});
          sql2 = "delete from hf where xxid = ?";
          conn.Execute(sql2, {as_text});
          deletion.Commit();
        },
        [&] { Response.Write(kNotDeleted); });

    // The file goes last: a notice row never names a picture already gone.
    if (!has_picture) return;
    fileExt = LCase(Right(tupian, 4));
    if (fileExt == ".gif" || fileExt == ".jpg") deltu();
  }

  // Deletes the picture named by `tupian`, a plain file name of uptupian.
  void deltu() {
    Procedure("deltu", [&] { DeleteNoticePicture(*this, tupian); });
  }

  void closedb() { fragment::closedb(*this); }

  std::string id;
  std::size_t i = 0;
  std::vector<std::string> str2;
  std::string tupian, fileExt, sql1, sql2;
};

}  // namespace

TARVENIX_PAGE("xinxi_del", Class194);

}  // namespace tarvenix
