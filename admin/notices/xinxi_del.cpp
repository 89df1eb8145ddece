// The page `admin/xinxi_del`: deletes the notices ticked in the notice list
// (or the one of a row's panel link), each with its favourites, its replies
// and its picture file, then returns to the list.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "pages/manage/notice_picture.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using admin_notices::BackToListScript;

class Class85 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Trim(Request("selectedid"));
    if (id.empty()) {
      Response.Write(BackToListScript("没有选择记录！"));
      Response.End();
    }
    admin_notices::RefuseCrossSiteRequest(*this, BackToListScript);
    // Every piece is an id, or nothing is deleted. When none of them named
    // a notice the answer says that nothing was chosen.
    const std::vector<int64_t> ids = admin_notices::DecimalIdList(id);
    int64_t deleted = 0;
    for (const int64_t notice : ids) deleted += DeleteNotice(notice) ? 1 : 0;
    Response.Write(BackToListScript(deleted > 0 ? "删除信息成功！" : "没有选择记录！"));
    Response.End();
  }

 private:
  // A notice that is gone already (a stale list, a second click) is skipped;
  // the result tells whether there was one.
  bool DeleteNotice(int64_t notice) {
    sql = "select c, tupian from xinxi where id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {notice});
    if (Rs.Eof()) {
      Rs.Close();
      return false;
    }
    const bool has_picture = Rs("c").Integer() == 1;
    tupian = Rs("tupian").Text();
    Rs.Close();

    // The notice goes with everything that points to it, or not at all.
    const std::string as_text = std::to_string(notice);
    Connection::Transaction deletion(conn);
    conn.Execute("delete from xinxi where id = ?", {notice});
    sql1 = "delete from shoucang where scid = ?";
    conn.Execute(sql1, {as_text});
    sql2 = "delete from hf where xxid = ?";
    conn.Execute(sql2, {as_text});
    deletion.Commit();

    // The file goes last: a notice row never names a picture already gone.
    if (!has_picture) return true;
    fileExt = LCase(Right(tupian, 4));
    if (fileExt == ".gif" || fileExt == ".jpg") deltu();
    return true;
  }

  // Deletes the picture named by `tupian`, a plain file name of uptupian.
  void deltu() {
    Procedure("deltu", [&] { DeleteNoticePicture(*this, tupian); });
  }

  void closedb() { fragment::admin::closedb(*this); }

  std::string id, tupian, fileExt, sql1, sql2;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_del", Class85);

}  // namespace tarvenix
