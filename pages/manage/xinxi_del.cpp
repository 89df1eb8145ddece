// The page `xinxi_del`: deletes the member's selected notices, from the
// form of the own-notice list (several ticked boxes) or a row's link (one
// id), each with its favourites, its replies and its picture file; then the
// browser goes back to the list.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "includes/fragments.h"
#include "includes/request_origin.h"
#include "includes/selected_ids.h"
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
const std::string kTooMany = "<script language=JavaScript>\ralert('一次最多删除" +
                             std::to_string(kMostSelectedIds) + "条信息！');window.location='user_xxgl.asp';</script>";
constexpr std::string_view kMalformed =
    "<script language=JavaScript>\ralert('选择的记录有误，信息没有删除！');window.location='user_xxgl.asp';</script>";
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
    if (SelectsTooMany(id)) {
      Response.Write(kTooMany);
      Response.End();
    }

    // The whole selection is checked before anything is deleted: a piece
    // that is no id refuses it all. An id of no notice of the member is
    // passed over.
    const std::optional<std::vector<int64_t>> ids = ReadSelectedIds(id);
    if (!ids) {
      Response.Write(kMalformed);
      Response.End();
    }
    const std::vector<Notice> notices = OwnNotices(*ids);
    if (!notices.empty()) DeleteNotices(notices);
    Response.Write(kDeleted);
    Response.End();
  }

 private:
  struct Notice {
    int64_t id;
    bool has_picture;
    std::string tupian;
  };

  // The member's notices that `ids` name, each once, in the list's order.
  std::vector<Notice> OwnNotices(const std::vector<int64_t>& ids) {
    Params values = {username};
    for (const int64_t notice : ids) values.emplace_back(notice);
    sql = "select id, c, tupian from xinxi where username = ? and id in (" + ParameterMarks(ids.size()) + ")";
    std::map<int64_t, Notice> rows;
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, values);
    for (; !Rs.Eof(); Rs.MoveNext()) {
      const int64_t row = Rs("id").Integer();
      rows[row] = {row, Rs("c").Integer() == 1, Rs("tupian").Text()};
    }
    Rs.Close();
    std::vector<Notice> found;
    for (const int64_t notice : ids) {
      const auto row = rows.find(notice);
      if (row == rows.end()) continue;
      found.push_back(std::move(row->second));
      rows.erase(row);
    }
    return found;
  }

  // The notices go with everything that points to them, in one transaction
  // of three statements, or not at all; then their pictures.
  void DeleteNotices(const std::vector<Notice>& notices) {
    Params ids = {username}, texts;
    for (const Notice& notice : notices) {
      ids.emplace_back(notice.id);
      texts.emplace_back(std::to_string(notice.id));
    }
    const std::string marks = ParameterMarks(notices.size());
    WriteOrSayNotStored(
        *this,
        [&] {
          Connection::Transaction deletion(conn);
          sql = "delete from xinxi where username = ? and id in (" + marks + ")";
          conn.Execute(sql, ids);
          sql1 = "delete from shoucang where scid in (" + marks + ")";
          conn.Execute(sql1, texts);
          sql2 = "delete from hf where xxid in (" + marks + ")";
          conn.Execute(sql2, texts);
          deletion.Commit();
        },
        [&] { Response.Write(kNotDeleted); });

    // The files go last: a notice row never names a picture already gone.
    for (const Notice& notice : notices) {
      if (!notice.has_picture) continue;
      tupian = notice.tupian;
      fileExt = LCase(Right(tupian, 4));
      if (fileExt == ".gif" || fileExt == ".jpg") deltu();
    }
  }

  // Deletes the picture named by `tupian`, a plain file name of uptupian.
  void deltu() {
    Procedure("deltu", [&] { DeleteNoticePicture(*this, tupian); });
  }

  void closedb() { fragment::closedb(*this); }

  std::string id;
  std::string tupian, fileExt, sql1, sql2;
};

}  // namespace

TARVENIX_PAGE("xinxi_del", Class194);

}  // namespace tarvenix
