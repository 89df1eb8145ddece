/*
 * Shows and saves a few numeric columns of one member row, driven by a CounterEditor that holds
 * the texts, the save page and the fields. WriteCounterForm reads the current values into a form
 * whose action is the editor's save page with the id; SaveCounters reads the same field names
 * back, checks them and updates the row. The form and the save must therefore use the same editor.
 */
#include "admin/members/counter_editor.h"

#include <string>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "includes/request_origin.h"
#include "runtime/page.h"

namespace tarvenix::admin_members {

// Each field name serves as a column of [user], as the input name in the form and as the request
// key in the save. The static object is built once and keeps its address, which IsPropEditor
// relies on.
const CounterEditor& PropEditor() {
  static const CounterEditor editor{"修改道具数量",
                                    "user_editdjchk.asp",
                                    {{"a", "颜色道具：", "<li>道具只能为数字！"},
                                     {"b", "置顶道具：", "<li>道具只能为数字！"},
                                     {"c", "图片道具：", "<li>道具只能为数字！"},
                                     {"d", "验证道具：", "<li>道具只能为数字！"}},
                                    "<li>参数错误1！",
                                    "<li>修改道具成功！"};
  return editor;
}

const CounterEditor& BalanceEditor() {
  static const CounterEditor editor{
      "修改货币",
      "user_edithbchk.asp",
      {{"jf", "积分：", "<li>积分只能为数字！"}, {"hb", "货币：", "<li>货币只能为数字！"}},
      "<li>参数错误！",
      "<li>修改积分成功！"};
  return editor;
}

namespace {

// One message and the self-closing body end the save.
[[noreturn]] void Refuse(Page& page, std::string_view message) {
  page.Response.Write(message);
  cl(page);
  page.Response.End();
}

// Compares addresses, not contents: a copy of the prop editor would get the layout of the balance
// form.
bool IsPropEditor(const CounterEditor& editor) { return &editor == &PropEditor(); }

// Gives "jf, hb" for the balance editor. Names cannot be bound as parameters and go into the SQL
// as text, so they must come from the editor's table and never from a request.
std::string Columns(const CounterEditor& editor) {
  std::string columns;
  for (const CounterField& f : editor.fields) columns += (columns.empty() ? "" : ", ") + std::string(f.name);
  return columns;
}

}  // namespace

void WriteCounterForm(Page& page, const CounterEditor& editor) {
  fragment::admin::conn(page);
  fragment::admin::cookies(page);
  const std::string id = Trim(page.Request("id"));
  const std::optional<int64_t> key = DecimalValue(id);
  if (!key) {
    page.Response.Write(kBadParameter);
    // Does not return, so `key` holds a value from here on.
    page.Response.End();
  }
  page.sql = "SELECT " + Columns(editor) + " FROM [user] WHERE id = ?";
  page.Rs = Recordset();
  page.Rs.Open(page.sql, page.conn, adOpenForwardOnly, adLockReadOnly, {*key});
  if (page.Rs.Eof()) {
    page.Response.Write(kBadParameter);
    page.Response.End();
  }

  // Selects the layout: the prop form has a border, a unit after each input and a length limit of
  // 10; the balance form has a blank first row instead.
  const bool props = IsPropEditor(editor);
  std::string html =
      "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n" + std::string(kStyleLink) + "<title>" +
      std::string(editor.title) +
      "</title>\r\n<body topmargin=\"0\" leftmargin=\"0\">\r\n<div align=\"center\">\r\n"
      "<table width=\"180\" height=\"35\" cellspacing=\"0\" cellpadding=\"0\" style=\"font-size: 12px\"" +
      (props ? " border=\"1\" bordercolor=\"#CCCCCC\"" : " border=\"0\"") + ">\r\n<form method=\"POST\" action=\"" +
      std::string(editor.save_page) + "?id=" + id + "\">\r\n";
  if (!props) html += "<tr><td colspan=\"2\">&nbsp;</td></tr>\r\n";
  for (const CounterField& f : editor.fields) {
    const std::string value = HtmlEncode(page.Rs(f.name).Text());
    if (props) {
      html += "<tr><td align=\"center\" nowrap><font color=\"#DB0000\">" + std::string(f.label) +
              "</font></td><td nowrap><input type=\"text\" name=\"" + std::string(f.name) +
              "\" size=\"10\" maxlength=\"10\" value=\"" + value + "\"><font color=\"#DB0000\">个</font></td></tr>\r\n";
    } else {
      html += "<tr><td align=\"center\" nowrap>" + std::string(f.label) + "</td><td><input type=\"text\" name=\"" +
              std::string(f.name) + "\" size=\"12\" value=\"" + value + "\"></td></tr>\r\n";
    }
  }
  html +=
      "<tr><td>&nbsp;</td><td><input type=\"submit\" value=\"提交\" name=\"B1\" style=\"color: #FFFFFF; "
      "background-color: #666666; border: 1px solid #000000\"></td></tr>\r\n"
      "<tr><td colspan=\"2\" align=\"center\"><font color=\"#DB0000\">" +
      std::string(props ? "全部必须为数字" : "两项都必须为数字") +
      "</font></td></tr>\r\n</form>\r\n</table>\r\n</div>\r\n</body>\r\n";
  page.Response.Write(html);
  page.Rs.Close();
  page.Rs = Recordset();
  fragment::admin::closedb(page);
}

// Checks the origin, then every field, then the id, and only then runs a single UPDATE, so a
// refusal at any of these checks leaves the row as it was.
void SaveCounters(Page& page, const CounterEditor& editor) {
  fragment::admin::conn(page);
  fragment::admin::cookies(page);
  page.Response.Write(kStyleLink);
  if (IsCrossSiteAdminRequest(page.Request)) Refuse(page, fragment::admin::ForeignRequestLine());

  std::vector<int64_t> values;
  std::string assignments;
  for (const CounterField& f : editor.fields) {
    const std::optional<int64_t> value = DecimalValue(Trim(page.Request(f.name)));
    if (!value) Refuse(page, f.refusal);
    // The values are collected in the order of the placeholders, with the id last. The balance
    // editor gives "UPDATE [user] SET jf = ?, hb = ? WHERE id = ?" and three values.
    values.push_back(*value);
    assignments += (assignments.empty() ? "" : ", ") + std::string(f.name) + " = ?";
  }
  const std::optional<int64_t> key = DecimalValue(Trim(page.Request("id")));
  if (!key) Refuse(page, editor.bad_id);
  values.push_back(*key);

  page.sql = "UPDATE [user] SET " + assignments + " WHERE id = ?";
  // A count of 0 means no row was updated, as for an id that no member has; the page then refuses
  // instead of reporting success.
  if (page.conn.Execute(page.sql, Params(values.begin(), values.end())) == 0) Refuse(page, kBadParameter);
  fragment::admin::closedb(page);
  page.Response.Write(editor.saved);
  cl(page);
}

}  // namespace tarvenix::admin_members
