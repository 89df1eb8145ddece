// The page `admin/admin_dd`: the members' payment confirmations, all, only
// the waiting or only the processed ones, newest first, each with its links
// to approve and to delete it.
#include <string>

#include "admin/admin_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead = R"(<meta http-equiv="Content-Language" content="zh-cn">
<link href="../css.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
body { background-color: #dadae9; }
.style1 { color: #FFFFFF; font-weight: bold; }
.style2 { color: #FFFFFF; }
-->
</style>
)";

// The filter links carry the values AspClassInit tests: dick=2 for waiting rows, dick=1 for
// processed ones, none for all. The heading has eight columns, which each row written below must
// match.
constexpr std::string_view kTableHead =
    R"(<table border="1" width="100%" cellspacing="0" cellpadding="2" bordercolor="#ADAED6" style="border-collapse: collapse">
<tr><td colspan="8" bgcolor="#6D6FAA" align="center"><span class="style1">在线订单管理</span></td></tr>
<tr><td colspan="8" bgcolor="#BDBEDE" align="center"><a href="admin_dd.asp">查找全部定单</a> <a href="admin_dd.asp?dick=2">未处理定单</a> <a href="admin_dd.asp?dick=1">已处理定单</a></td></tr>
<tr bgcolor="#eeeeee"><td width="6%">编号</td><td width="13%">用户名</td><td width="13%">支付方式</td><td width="13%">定单号码</td><td width="12%">支付现金</td><td width="13%">状态</td><td width="22%">时间</td><td width="8%">删除</td></tr>
)";

// Maps the stored code to its label; an unknown code gives an empty cell. The views point at
// literals, so they stay valid after the return.
std::string_view WayOfPayment(const std::string& zffs) {
  if (zffs == "1") return "在线支付";
  if (zffs == "2") return "手机支付";
  if (zffs == "3") return "电子汇款";
  return "";
}

class Class12 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write(kHead);
    dick = Request("dick");
    sql = "SELECT * FROM dingdan";
    // The request value only selects one of two fixed conditions and never becomes part of the SQL
    // text. Any other value lists all rows.
    if (dick == "1") sql += " WHERE admincl = 1";
    if (dick == "2") sql += " WHERE admincl = 0";
    sql += " ORDER BY id DESC";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenForwardOnly, adLockReadOnly);
    // An empty result ends the page here, so the table head is written only when at least one row
    // follows.
    if (Rs.Eof()) {
      Response.Write("还没有定单！");
      Response.End();
    }
    Response.Write(kTableHead);
    for (k = 0; !Rs.Eof(); Rs.MoveNext()) {
      // Counts the rows shown, starting at 1 under every filter; the links use the id in `uid`
      // instead.
      ++k;
      uid = Rs("id").Text();
      const std::string username = Rs("username").Text();
      // Two separate tests, because the column may hold neither value: such a row shows the cross
      // but gets no approval link.
      const bool processed = Rs("admincl").Text() == "1";
      const bool waiting = Rs("admincl").Text() == "0";
      const std::string grey = "<td bgcolor=\"#F5F5F5\">";
      // The name is encoded twice for the link: UrlEncode keeps a name such as "a&b" inside T1, as
      // a%26b, and HtmlEncode then makes the whole address fit the attribute.
      std::string row = "<tr>" + grey + std::to_string(k) + "</td><td><a href=\"" +
                        HtmlEncode("userlist.asp?T1=" + UrlEncode(username) + "&dick=1") +
                        "\"><font color=\"#B00000\">" + HtmlEncode(username) + "</font></a></td>" + grey +
                        std::string(WayOfPayment(Rs("zffs").Text())) + "</td><td>" + HtmlEncode(Rs("ddhm").Text()) +
                        "</td>" + grey + "<font color=\"#0000FF\">" + HtmlEncode(Rs("cash").Text()) +
                        "</font>元</td><td>";
      row += processed ? "<font color=\"#006400\">√</font>" : "<font color=\"#B00000\">ⅹ</font>";
      if (waiting) row += " <a href=\"dd_yz.asp?selectedid=" + uid + "\">通过</a>";
      row += "</td>" + grey + HtmlEncode(Rs("data").Text()) + "</td><td><a href=\"dd_del.asp?selectedid=" + uid +
             "\"" + std::string(fragment::admin::kConfirmDeleteAttribute) + ">删除</a></td></tr>\r\n";
      // Each row goes out as it is read, so the page never holds the whole table in one string.
      Response.Write(row);
    }
    Rs.Close();
    Rs = Recordset();
    closedb();
    Response.Write("</table>\r\n");
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  std::string dick, uid;
  int64_t k = 0;
};

}  // namespace

TARVENIX_PAGE("admin/admin_dd", Class12);

}  // namespace tarvenix
