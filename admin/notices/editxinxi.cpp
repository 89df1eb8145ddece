// The page `admin/editxinxi`: a notice editor on one page. Called with the
// notice's id it shows eight of its fields, free-text region included; its
// form posts back with ok=1, which stores the posted values as they come.
#include <cstdint>
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "includes/settings_loaders.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kFormHead = R"html(<title>沣岚二手后台管理---信息修改</title>
<table border="0" cellpadding="0" cellspacing="0" width="100%">
  <tr>
    <td width="2%"></td>
    <td width="98%">
)html";

constexpr std::string_view kTableHead = R"html(    <table border="0" cellpadding="2" cellspacing="1" width="600">
      <tr>
        <td colspan="2" bgcolor="#008000" height="25"><b><font color="#FFFFFF">信息修改</font></b></td>
      </tr>
      <tr>
        <td width="80">　</td>
        <td></td>
      </tr>
)html";

constexpr std::string_view kTail = R"html(      <tr>
        <td colspan="2" align="center"><input type="submit" value="信息修改" name="B1" style="font-weight: bold"></td>
      </tr>
    </table>
    </form>
    </td>
  </tr>
</table>
)html";

std::string Row(std::string_view label, const std::string& control) {
  return "      <tr>\r\n        <td width=\"80\" nowrap>" + std::string(label) + "</td>\r\n        <td>" + control +
         "</td>\r\n      </tr>\r\n";
}

std::string TextBox(std::string_view name, int size, int maxlength, const std::string& value) {
  return "<input type=\"text\" name=\"" + std::string(name) + "\" size=\"" + std::to_string(size) +
         "\" maxlength=\"" + std::to_string(maxlength) + "\" value=\"" + HtmlEncode(value) + "\">";
}

class Class37 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    id = Request("id");
    const int64_t notice = admin_notices::DecimalId(id);
    if (IsSave()) {
      Save(notice);
      Response.Write("<font size=\"2\">修改成功!</font><br>");
      Response.End();
    }
    fragment::config(*this);
    ShowForm(notice);
  }

 private:
  // ok compared as a number: absent shows the form, a value that is no
  // number (the empty one included) fails the page.
  bool IsSave() const {
    if (!HasRequestKey("ok")) return false;
    const std::string ok = Request("ok");
    if (!IsNumeric(ok)) throw ScriptError("类型不匹配");
    return CDbl(ok) == 1;
  }
  bool HasRequestKey(std::string_view key) const {
    for (const auto& item : Request.QueryItems())
      if (LCase(item.first) == key) return true;
    for (const auto& item : Request.FormItems())
      if (LCase(item.first) == key) return true;
    return false;
  }

  // The eight values as they come, in one statement: a value its column
  // cannot hold fails it and the row keeps what it had.
  void Save(int64_t notice) {
    admin_notices::RefuseCrossSiteRequest(
        *this, [](std::string_view refusal) { return "<font size=\"2\">" + std::string(refusal) + "</font><br>"; });
    sql = "update xinxi set biaoti = ?, leixing = ?, jiage = ?, diqu = ?, memo = ?, name = ?, email = ?, "
          "dianhua = ? where id = ?";
    const int64_t changed =
        conn.Execute(sql, {Request("biaoti"), Request("leixing"), Request("jiage"), Request("diqu"), Request("memo"),
                           Request("name"), Request("email"), Request("dianhua"), notice});
    if (changed == 0) throw ScriptError("no notice has that id");
  }

  void ShowForm(int64_t notice) {
    sql = "select biaoti, leixing, jiage, diqu, memo, name, email, dianhua from xinxi where id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic, {notice});
    if (Rs.Eof()) throw ScriptError("no notice has that id");
    Response.Write(kFormHead);
    Response.Write("    <form method=\"POST\" action=\"editxinxi.asp?ok=1&id=" + UrlEncode(id) + "\" name=\"theForm\">\r\n");
    Response.Write(kTableHead);
    std::string rows = Row("标&nbsp;&nbsp;&nbsp; 题：", TextBox("biaoti", 75, 50, Rs("biaoti").Text()));
    rows += Row("交易类型：", TypeList(Rs("leixing").Text()));
    rows += Row("价&nbsp;&nbsp;&nbsp; 格：",
                TextBox("jiage", 12, 6, Rs("jiage").Text()) + "<font color=\"#DB0000\"> 元（0表示面仪）</font>");
    rows += Row("交易地区：", TextBox("diqu", 21, 10, Rs("diqu").Text()));
    rows += Row("内容：", "<textarea rows=\"18\" name=\"memo\" cols=\"64\">" + HtmlEncode(Rs("memo").Text()) +
                             "</textarea>");
    rows += Row("联系人：", TextBox("name", 23, 15, Rs("name").Text()));
    rows += Row("email：", TextBox("email", 23, 40, Rs("email").Text()));
    rows += Row("联系电话：", TextBox("dianhua", 23, 40, Rs("dianhua").Text()));
    Response.Write(rows);
    Response.Write(kTail);
    Rs.Close();
    closedb();
  }

  std::string TypeList(const std::string& stored) const {
    std::string list = "<select name=\"leixing\">\r\n";
    for (int n = 1; n <= 9; ++n) {
      const std::string value = std::to_string(n);
      list += std::string("<option ") + (stored == value ? "selected " : "") + "value=\"" + value + "\">" +
              HtmlEncode(settings.leixing[n]) + "</option>\r\n";
    }
    return list + "</select>";
  }

  void closedb() { fragment::admin::closedb(*this); }

  std::string id;
};

}  // namespace

TARVENIX_PAGE("admin/editxinxi", Class37);

}  // namespace tarvenix
