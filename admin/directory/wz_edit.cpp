// The page `admin/wz_edit`: one site of the web directory in a form that
// sends itself back here by GET; "modify=yes" saves the fields first. The
// site's approval and e-mail stay as they are.
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/directory/directory_fragments.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"(<html>
<head>
<title>网站信息编辑</title>
<style type="text/css">
<!--
body, td, input { font-size: 12px; }
body { background-color: #dadae9; }
.bai { font-size: 12px; color: #FFFFFF; font-weight: bold; }
-->
</style>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<link href="Style.css" rel="stylesheet" type="text/css">
</head>
<body>
<form method="get" action="wz_edit.asp">
)";

class Class80 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn1(*this);
    fragment::admin::cookies(*this);
    Response.Write("<br>");
    id = Request("id");
    if (id.empty()) {
      Response.Write("参数丢失!");
      Response.End();
    }
    const int64_t site = DirectoryId(id);
    modify = Request("modify");
    title = Request("title");
    url = Request("url");
    leibie = Request("leibie");
    memo = Request("memo");

    if (modify == "yes") {
      if (title.empty() || url.empty() || leibie.empty()) {
        Response.Write("<font color=\"red\">表单不完整!</font><br>");
      } else {
        const int64_t classid = DirectoryId(leibie);
        if (IsCrossSiteAdminRequest(Request)) {
          // Above the stored values, where a done save says so.
          Response.Write("<font color=\"red\">" + std::string(kForeignAdminRequestRefused) + "</font><br>");
        } else if (conn.Execute("update detail set title = ?, url = ?, memo = ?, classid = ? where id = ?",
                                {title, url, memo.empty() ? std::string(" ") : memo, classid, site}) > 0) {
          Response.Write("<font color=\"red\">网站信息修改成功!</font><br>");
        }
      }
    }

    Response.Write(kHead);
    r.Open("select id, title, url, classid, memo from detail where id = ?", conn, adOpenForwardOnly, adLockReadOnly,
           {site});
    if (!r.Eof()) WriteFields();
    Response.Write("<input type=\"hidden\" name=\"modify\" value=\"yes\">\r\n</form>\r\n</body>\r\n</html>\r\n");
  }

 private:
  void Field(std::string_view label, std::string_view name, const std::string& value) {
    Response.Write("  <tr><td align=\"right\">");
    Response.Write(label);
    Response.Write("</td><td><input type=\"text\" name=\"");
    Response.Write(name);
    Response.Write("\" value=\"" + AttributeEncode(value) + "\" size=\"40\"></td></tr>\r\n");
  }

  // The administration's form box: the heading row, the fields on white and
  // the button row on light grey, as the directory's other forms have it.
  void WriteFields() {
    const std::string stored_id = r("id").Text();
    Response.Write(
        "<table width=\"100%\" border=\"0\" cellspacing=\"1\" cellpadding=\"3\" bgcolor=\"#ADAED6\">\r\n"
        "  <tr><td height=\"24\" bgcolor=\"#6D6FAA\" class=\"bai\">网站信息修改</td></tr>\r\n"
        "  <tr><td bgcolor=\"#FFFFFF\"><table border=\"0\" cellspacing=\"1\" cellpadding=\"3\">\r\n");
    Response.Write("  <tr><td align=\"right\">网站编号：</td><td><input type=\"text\" name=\"x\" value=\"" + stored_id +
                   "\" disabled><input type=\"hidden\" name=\"id\" value=\"" + stored_id + "\"></td></tr>\r\n");
    Field("网站名称：", "title", r("title").Text());
    Field("网站URL：", "url", r("url").Text());
    Field("所属类别：", "leibie", r("classid").Text());
    Field("其他信息：", "memo", r("memo").Text());
    Response.Write(
        "  </table></td></tr>\r\n"
        "  <tr><td bgcolor=\"#eeeeee\"><input type=\"submit\" value=\"提交\"></td></tr>\r\n"
        "</table>\r\n");
  }

  std::string id, modify, title, url, leibie, memo;
  Recordset r;
};

}  // namespace

TARVENIX_PAGE("admin/wz_edit", Class80);

}  // namespace tarvenix
