// The page `admin/wz_verity` ("网站审核管理"): the sites visitors submitted
// that wait for review, 100 to a page, each with a link that approves it and
// one that deletes it. A reload of an action does nothing.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/directory/directory_fragments.h"
#include "admin/directory/site_rows.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"(<br>
<html>
<head>
<title>New Document</title>
<meta name="Author" content="">
<meta name="Keywords" content="">
<meta name="Description" content="">
<style type="text/css">
<!--
body, td, input { font-size: 12px; }
body { background-color: #dadae9; }
.t12 { font-size: 12px; }
.bai { font-size: 12px; color: #FFFFFF; font-weight: bold; }
-->
</style>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<link href="Style.css" rel="stylesheet" type="text/css">
</head>
)";

constexpr std::string_view kOuterStart = R"(<body>
<table width="100%" border="0" cellspacing="1" cellpadding="3" bgcolor="#ADAED6">
  <tr><td height="24" bgcolor="#6D6FAA" class="bai">未审核网站列表</td></tr>
  <tr><td bgcolor="#FFFFFF">
)";

constexpr std::string_view kListStart = R"(<table width="100%" border="1" cellspacing="0" cellpadding="2" bordercolor="#eeeeee">
  <tr bgcolor="#dadae9"><td nowrap>编号</td><td>网站名称</td><td>网站url</td><td nowrap>所属分类</td><td>审核</td><td>删除</td></tr>
)";

std::string RedMessage(std::string_view text) {
  return "<big><big><font color='#DB0000'>" + std::string(text) + "</font></big></big><br><br>";
}

std::string Message(std::string_view start, int64_t id) {
  return RedMessage(std::string(start) + std::to_string(id) + "的网站记录!");
}

class Class81 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn1(*this);
    fragment::admin::cookies(*this);
    Response.Write(kHead);
    pn = Request("pn");
    Response.Write(kOuterStart);

    del = Request("delete");
    verity = Request("verity");
    // Both ids are checked before either statement runs.
    const int64_t deleted = del.empty() ? 0 : DirectoryId(del);
    const int64_t approved = verity.empty() ? 0 : DirectoryId(verity);
    // A reload of an action does nothing; one that finds no site (or one
    // approved already) says nothing.
    bool deleting = !del.empty() && std::to_string(deleted) != Session.Get(kSiteDeletedKey).Text();
    bool approving = !verity.empty() && std::to_string(approved) != Session.Get(kSiteApprovedKey).Text();
    // A refused action leaves its message above the list, as a done one does.
    if ((deleting || approving) && IsCrossSiteAdminRequest(Request)) {
      Response.Write(RedMessage(kForeignAdminRequestRefused));
      deleting = approving = false;
    }
    if (deleting && conn.Execute("delete from detail where id = ?", {deleted}) > 0) {
      Response.Write(Message("已删除一条编号为", deleted));
      Session.Set(kSiteDeletedKey, std::to_string(deleted));
    }
    if (approving && conn.Execute("update detail set verity = 1 where id = ? and verity is not 1", {approved}) > 0) {
      Response.Write(Message("已审核通过一条编号为", approved));
      Session.Set(kSiteApprovedKey, std::to_string(approved));
    }

    list = OpenSitePage(conn, true, pn);
    if (list.total == 0) Response.Write("没有找到相关记录！<br>");
    else listit();
    Response.Write("  </td></tr>\r\n</table>\r\n</body>\r\n</html>\r\n");
  }

  // The list and its pager; a failure ends them and the page goes on.
  void listit() {
    Procedure("listit", [&] {
      Response.Write(kListStart);
      const std::string own = Request.ServerVariables("SCRIPT_NAME");
      const std::string link = AttributeEncode(own) + "?pn=" + std::to_string(list.page);
      for (Recordset& r = list.rows; !r.Eof(); r.MoveNext()) {
        const std::string id = r("id").Text();
        Response.Write("  <tr><td nowrap>" + id + "</td><td nowrap>" + HtmlEncode(r("title").Text()) +
                       "</td><td nowrap>" + HtmlEncode(r("url").Text()) + "</td><td nowrap>" +
                       HtmlEncode(r("classname").Text()) + "</td><td nowrap><a href='" + link + "&amp;verity=" + id +
                       "'>通过</a></td><td nowrap><a href='" + link + "&amp;delete=" + id + "'" +
                       std::string(fragment::admin::kConfirmDeleteAttribute) + ">删除</a></td></tr>\r\n");
      }
      Response.Write("</table>\r\n  </td></tr>\r\n  <tr><td align=\"center\" height=\"28\" bgcolor=\"#eeeeee\">");
      Response.Write(SitePager(own, list.page, list.pages, kSitesPerPage) + "<br>\r\n");
    });
  }

 private:
  std::string pn, del, verity;
  SitePage list;
};

}  // namespace

TARVENIX_PAGE("admin/wz_verity", Class81);

}  // namespace tarvenix
