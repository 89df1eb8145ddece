// The page `admin/sqladmin`: the request guard's log, ten rows a page, with
// links that delete a row and lock or unlock it. A locked row makes the
// guard refuse its address on the public pages.
#include <cstdint>
#include <string>

#include "admin/admin_fragments.h"
#include "includes/connection_fragments.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int64_t kPageSize = 10;

// Ends inside an open table row: kHeadings fills and closes it, and the empty list in Main closes
// it without headings.
constexpr std::string_view kFrame =
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    "table, td {font-size: 14px; font-family: Tahoma, Verdana, 宋体;}\r\n"
    "a {color: #036; text-decoration: none;}\r\n"
    "a:hover {color: #A36200;}\r\n"
    "body {background-color: #dadae9;}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style3 {color: #FFFFFF; font-weight: bold;}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<table width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n"
    "  <tr align=\"center\" bgcolor=\"#6D6FAA\">\r\n";

constexpr std::string_view kHeadings =
    "    <td width=\"5%\" height=\"28\"><span class=\"style3\">编号</span></td>\r\n"
    "    <td width=\"10%\" height=\"28\"><span class=\"style3\">操作ＩＰ</span></td>\r\n"
    "    <td width=\"10%\" height=\"28\"><span class=\"style3\">是否锁定</span></td>\r\n"
    "    <td width=\"20%\" height=\"28\"><span class=\"style3\">操作页面</span></td>\r\n"
    "    <td width=\"10%\" height=\"28\"><span class=\"style3\">操作时间</span></td>\r\n"
    "    <td width=\"10%\" height=\"28\"><span class=\"style3\">提交方式</span></td>\r\n"
    "    <td width=\"10%\" height=\"28\"><span class=\"style3\">提交参数</span></td>\r\n"
    "    <td width=\"10%\" height=\"28\"><span class=\"style3\">提交数据</span></td>\r\n"
    "    <td width=\"10%\" height=\"28\"><span class=\"style3\">操作</span></td>\r\n"
    "  </tr>\r\n";

// A whole number in decimal digits within 32 bits.
bool ParseId(const std::string& text, int64_t& id) {
  // Ten digits are enough for INT32_MAX (2147483647), and the limit keeps the sum below far from
  // overflowing int64_t. Leading zeros count towards it: "007" gives 7, while eleven zeros are
  // refused.
  if (text.empty() || text.size() > 10) return false;
  id = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    id = id * 10 + (c - '0');
  }
  // Ten digits can still be too large: 2147483648 is refused here. After a refusal `id` may hold a
  // partial value, so callers must not use it.
  return id <= INT32_MAX;
}

// The page number as the request gives it: a whole number, signed.
int64_t ParsePage(const std::string& text) {
  std::string digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) {
    negative = digits[0] == '-';
    digits.erase(0, 1);
  }
  // A lone sign, an empty text and anything beyond nine digits throw; nine digits always fit, so
  // stoll cannot fail on range. "+3" gives 3 and "-2" gives -2, which Main then raises to page 1.
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    throw ScriptError("类型不匹配");
  const int64_t n = std::stoll(digits);
  return negative ? -n : n;
}

// Checks the login, opens the database and picks one action from the request. The three changing
// actions go through Act, which shows the list again through Main; any other action, or none,
// shows the list directly.
class Class63 : public Page {
 public:
  using Page::Page;

  std::string url;
  std::string action;

  void AspClassInit() override {
    fragment::admin::cookies(*this);
    Server.ScriptTimeout = 500;
    url = Request.ServerVariables("URL");
    action = Request("action");
    db = std::string(fragment::admin::kAdminDatabasePath);
    connstr = std::string(kJetConnectionText) + Server.MapPath(db);
    // Without a connection there is nothing to list or change, so the page answers with the
    // failure text and ends before the dispatch.
    if (!TryOpen(conn, connstr)) {
      conn = Connection();
      Response.Write(kConnectionFailedText);
      Response.End();
    }
    if (action == "del")
      Delip();
    else if (action == "lock")
      Lockip();
    else if (action == "unlock")
      UnLockip();
    else
      Main();
  }

  // Nothing calls it.
  void Login() { Response.Write("\t"); }

  // The three actions differ only in their statement. Each has a single placeholder, which Act
  // fills with the row's id.
  void Delip() { Act("Delip", "DELETE FROM SqlIn WHERE id = ?"); }
  void Lockip() { Act("Lockip", "UPDATE SqlIn SET Kill_ip = 1 WHERE id = ?"); }
  void UnLockip() { Act("UnLockip", "UPDATE SqlIn SET Kill_ip = 0 WHERE id = ?"); }

  void Main() {
    Procedure("Main", [&] {
      std::string out(kFrame);
      Recordset rs;
      const int64_t count = conn.Scalar("SELECT COUNT(*) FROM SqlIn").Integer();
      // An empty log ends here, before the page number is parsed, so the division into pages below
      // has at least one row and gives at least one page.
      if (count == 0) {
        out += "暂无内容";
        out += "</tr>\r\n</table>\r\n";
        Response.Write(out);
        return;
      }
      Response.Write(out);
      out.clear();
      // Rounds up: 23 rows give (23 + 9) / 10 = 3 pages.
      const int64_t pages = (count + kPageSize - 1) / kPageSize;
      const std::string requested = Request("page");
      // Only a request that does not name `page` at all defaults to 1; "?page=" with no value goes
      // to ParsePage and throws.
      int64_t p = requested.empty() && !Asked("page") ? 1 : ParsePage(requested);
      // Brings the number into 1 to `pages`, so the offset below is never negative or past the
      // last row: with 3 pages, 99 becomes 3 and -2 becomes 1.
      if (p > pages)
        p = pages;
      else if (p < 1)
        p = 1;

      out += kHeadings;
      // The fixed order by id keeps the pages from overlapping; the highest id comes first. Page 3
      // binds limit 10 and offset 20, and so reads rows 21 to 30.
      rs.Open(
          "SELECT id, Sqlin_IP, Kill_ip, SqlIn_Web, SqlIn_TIME, SqlIn_FS, SqlIn_CS, SqlIn_SJ FROM SqlIn "
          "ORDER BY id DESC LIMIT ? OFFSET ?",
          conn, adOpenForwardOnly, adLockReadOnly, {kPageSize, (p - 1) * kPageSize});
      const std::string base = HtmlEncode(url);
      for (int64_t k = 1; !rs.Eof() && k <= kPageSize; ++k, rs.MoveNext()) {
        const std::string id = rs("id").Text();
        const bool locked = rs("Kill_ip").Integer() != 0;
        out += "  <tr align=\"center\" bgcolor=\"#FFFFFF\" height=\"22\">\r\n";
        // The number shown is the position in the whole list, not the id: the third row of page 2
        // is 13. The links below use the id.
        out += "    <td>" + std::to_string((p - 1) * kPageSize + k) + "</td>\r\n";
        out += "    <td>" + HtmlEncode(rs("Sqlin_IP").Text()) + "</td>\r\n";
        out += locked ? "    <td><font color='#DB0000'>已锁定</font></td>\r\n"
                      : "    <td><font color='green'>已解锁</font></td>\r\n";
        out += "    <td>" + HtmlEncode(rs("SqlIn_Web").Text()) + "</td>\r\n";
        out += "    <td>" + HtmlEncode(TimeText(rs("SqlIn_TIME"))) + "</td>\r\n";
        out += "    <td>" + HtmlEncode(rs("SqlIn_FS").Text()) + "</td>\r\n";
        out += "    <td>" + HtmlEncode(rs("SqlIn_CS").Text()) + "</td>\r\n";
        out += "    <td>" + HtmlEncode(rs("SqlIn_SJ").Text()) + "</td>\r\n";
        out += "    <td><a href=" + base + "?action=del&id=" + id + std::string(fragment::admin::kConfirmDeleteAttribute) +
               ">删除</a>&nbsp;";
        // Offers only the change that is possible: a locked row can be unlocked, any other locked.
        out += locked ? "<a href=" + base + "?action=unlock&id=" + id + ">解锁</a>"
                      : "<a href=" + base + "?action=lock&id=" + id + ">锁定</a>";
        out += "</td>\r\n  </tr>\r\n";
      }
      out += "  <tr bgcolor=\"#FFFFFF\">\r\n    <td colspan=\"9\" align=\"right\">";
      out += std::to_string(count) + " 条记录&nbsp;&nbsp;" + std::to_string(kPageSize) +
             " 条记录/页&nbsp;&nbsp;共 " + std::to_string(pages) + " 页 ";
      const auto link = [&](int64_t page, const std::string& label) {
        return "<a href=" + base + "?page=" + std::to_string(page) + ">" + label + "</a> ";
      };
      // On page 2 of 3 the links read: first, previous, [1], [2], [3], next, last. With a single
      // page none of the three conditions holds and only the counts remain.
      if (p != 1) {
        // Names no page, which Main takes as page 1.
        out += "<a href=" + base + ">第一页</a> ";
        out += link(p - 1, "上一页");
        out += link(p - 1, "[" + std::to_string(p - 1) + "]");
      }
      if (pages != 1) out += "[" + std::to_string(p) + "] ";
      if (p != pages) {
        out += link(p + 1, "[" + std::to_string(p + 1) + "]");
        out += link(p + 1, "下一页");
        out += link(pages, "最后页");
      }
      out += "</td>\r\n";
      out += "  </tr>\r\n</table>\r\n";
      Response.Write(out);
    });
  }

 private:
  // One statement on the row the request names, then the list. An id that
  // is not a whole number in digits changes nothing and answers nothing; a
  // request that no page of ours sent changes nothing and gets the list as
  // it is, below an alert that says why.
  void Act(std::string_view name, std::string_view sql) {
    // Set as the last step inside Procedure, so a refused id or a failed statement leaves it false
    // and the list is not shown.
    bool list = false;
    Procedure(name, [&] {
      int64_t id = 0;
      const std::string text = Request("id");
      // A request without any `id` passes with id 0, and the statement then runs for a row of that
      // number; an `id` that is present but empty or malformed throws.
      if (!(text.empty() && !Asked("id")) && !ParseId(text, id)) throw ScriptError("类型不匹配");
      // Checked after the id, so a foreign request with a malformed id gets no alert. With a
      // well-formed one, the alert takes the place of the statement.
      if (IsCrossSiteAdminRequest(Request)) {
        Response.Write("<script language=JavaScript>alert('" + std::string(kForeignAdminRequestRefused) +
                       "');</script>");
      } else {
        conn.Execute(sql, {id});
      }
      list = true;
    });
    // Runs after the action's Procedure has returned, so the list is a Procedure of its own and
    // already reflects the change.
    if (list) Main();
  }

  // Whether the request names `key` at all (an empty value included).
  bool Asked(std::string_view key) const {
    for (const auto* items : {&Request.QueryItems(), &Request.FormItems()})
      for (const auto& [k, v] : *items)
        if (k.size() == key.size() && std::equal(k.begin(), k.end(), key.begin(), [](char a, char b) {
              // Setting bit 0x20 folds the case of ASCII letters, so "ID" matches "id". The sizes
              // are compared first because std::equal walks only the range of `k`.
              return (a | 0x20) == (b | 0x20);
            }))
          return true;
    return false;
  }

  // Writes a value that converts to a date in the date form of Variant; one that does not convert
  // keeps its stored text, so a single odd entry does not stop the list.
  static std::string TimeText(const Variant& value) {
    try {
      return Variant(value.Date()).Text();
    } catch (...) {
      return value.Text();
    }
  }
};

}  // namespace

TARVENIX_PAGE("admin/sqladmin", Class63);

}  // namespace tarvenix
