// The page `admin/detail` ("网站添加管理"): every site of the web directory,
// 100 to a page, oldest first, with links to edit and delete each, and a
// form that adds a site through the popup wz_add.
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

constexpr std::string_view kHead = R"(<html>
<head>
<title>New Document</title>
<style type="text/css">
<!--
body, td, input, select { font-size: 12px; }
body { background-color: #dadae9; }
.t12 { font-size: 12px; }
.bai { font-size: 12px; color: #FFFFFF; font-weight: bold; }
-->
</style>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<link href="Style.css" rel="stylesheet" type="text/css">
</head>
)";

// The form is sent into the popup, so that the browser encodes its values.
constexpr std::string_view kAddForm = R"html(<script language="JavaScript">
<!--
function wz_add() {
  var f = document.form1;
  if (f.leibie.value == 0) {
    alert("请选择网站所属类别！");
    return false;
  }
  window.open("", "wz_add_1", "width=300,height=100,scrollbars=yes,resizable=yes");
  f.target = "wz_add_1";
  return true;
}
//-->
</script>
<form name="form1" method="post" action="wz_add.asp" onsubmit="return wz_add()">
<table width="100%" border="0" cellspacing="1" cellpadding="3" bgcolor="#ADAED6">
  <tr><td height="24" bgcolor="#6D6FAA" class="bai">添加新网站</td></tr>
  <tr><td bgcolor="#FFFFFF">网站标题：<input type="text" name="title"><br>
网站url：<input type="text" name="url" size="35"><br>
类别名称：<select name="leibie">
<option value='0' selected>请选择一个类别</option>
)html";

constexpr std::string_view kAddFormEnd = R"(</select><br>
其他信息：<input type="text" name="memo" size="50"></td></tr>
  <tr><td bgcolor="#eeeeee"><input type="hidden" name="action" value="add"><input type="submit" value="添加新网站"></td></tr>
</table>
</form>
)";

constexpr std::string_view kListStart = R"(<table width="100%" border="0" cellspacing="1" cellpadding="3" bgcolor="#ADAED6">
  <tr><td height="24" bgcolor="#6D6FAA" class="bai">管理网址（越新的排在越后）</td></tr>
  <tr><td bgcolor="#FFFFFF">
<table width="100%" border="1" cellspacing="0" cellpadding="2" bordercolor="#eeeeee">
  <tr bgcolor="#dadae9"><td nowrap>编号</td><td>网站名称</td><td>网站url</td><td nowrap>所属分类</td><td>编辑</td><td>删除</td></tr>
)";

class Class28 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn1(*this);
    fragment::admin::cookies(*this);
    Response.Write(kHead);
    pn = Request("pn");
    Response.Write("<body>\r\n");

    // A reload of a deletion does nothing; one that finds no site says nothing.
    del = Request("delete");
    const int64_t site = del.empty() ? 0 : DirectoryId(del);
    if (!del.empty() && std::to_string(site) != Session.Get(kSiteDeletedKey).Text()) {
      if (IsCrossSiteAdminRequest(Request)) {
        // Above the list, where a done deletion says so.
        Response.Write("<big><big><font color='#DB0000'>" + std::string(kForeignAdminRequestRefused) +
                       "</font></big></big><br><br>");
      } else if (conn.Execute("delete from detail where id = ?", {site}) > 0) {
        Response.Write("<big><big><font color='#DB0000'>已删除一条编号为" + std::to_string(site) +
                       "的网站记录!</font></big></big><br><br>");
        Session.Set(kSiteDeletedKey, std::to_string(site));
      }
    }

    Response.Write(kAddForm);
    CategoryTree tree(*this, CategoryTree::Marks::kNone);
    tree.WriteList();
    Response.Write(kAddFormEnd);

    Response.Write(kListStart);
    SitePage list = OpenSitePage(conn, false, pn);
    const std::string own = Request.ServerVariables("SCRIPT_NAME");
    const std::string page = std::to_string(list.page);
    for (Recordset& r = list.rows; !r.Eof(); r.MoveNext()) {
      const std::string id = r("id").Text();
      Response.Write("  <tr><td nowrap>" + id + "</td><td nowrap>" + HtmlEncode(r("title").Text()) +
                     "</td><td nowrap>" + HtmlEncode(r("url").Text()) + "</td><td nowrap>" +
                     HtmlEncode(r("classname").Text()) + "</td><td nowrap><a href=\"wz_edit.asp?id=" + id +
                     "\" target=\"wz_edit\">编辑</a></td><td nowrap><a href='" + AttributeEncode(own) + "?pn=" +
                     page + "&amp;delete=" + id + "'" + std::string(fragment::admin::kConfirmDeleteAttribute) +
                     ">删除</a></td></tr>\r\n");
    }
    Response.Write("</table>\r\n  </td></tr>\r\n  <tr><td align=\"center\" height=\"28\" bgcolor=\"#eeeeee\">");
    Response.Write(SitePager(own, list.page, list.pages, kSitesPerPage));
    Response.Write("</td></tr>\r\n</table>\r\n<br>\r\n</body>\r\n</html>\r\n");
  }

 private:
  std::string pn, del;
};

}  // namespace

TARVENIX_PAGE("admin/detail", Class28);

}  // namespace tarvenix
