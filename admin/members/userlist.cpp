// The page `admin/userlist`: the administrators' member list, twenty a page,
// newest first, searchable by account or by full name, each row with its
// hidden panel of editors and actions.
#include <algorithm>
#include <string>
#include <string_view>

#include "admin/admin_fragments.h"
#include "admin/members/member_admin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int64_t kPageSize = 20;
// Past any page a member table can have; keeps the row offset in range.
constexpr int64_t kFurthestPage = 1'000'000'000;

constexpr std::string_view kHead = R"(<meta http-equiv="Content-Language" content="zh-cn">
<link href="../css.CSS" rel="stylesheet" type="text/css">
<script language="JavaScript">
<!--
function CheckAll(form) {
  for (var i = 0; i < form.elements.length; i++) {
    var e = form.elements[i];
    if (e.name != 'chkall') e.checked = form.chkall.checked;
  }
}
function loadThreadFollow(t_id, b_id) {
  if (document.getElementById('followImg' + t_id)) {
    var f = document.getElementById('follow' + t_id);
    f.style.display = (f.style.display == 'none') ? '' : 'none';
  }
}
//-->
</script>
<style type="text/css">
<!--
body { background-color: #dadae9; }
.style1 { color: #FFFFFF; }
-->
</style>
)";

constexpr std::string_view kSearchBar = R"(<table width="100%" border="0" cellspacing="0" cellpadding="0">
  <tr>
    <td width="50%"><form name="sou1" method="post" action="userlist.asp?dick=1">按帐号：<input type="text" name="T1" size="10"> <input type="submit" value="查找" name="B1"></form></td>
    <td width="50%"><form name="sou2" method="post" action="userlist.asp?dick=2">按姓名：<input type="text" name="T2" size="10"> <input type="submit" value="查找" name="B1"></form></td>
  </tr>
</table>
<hr color="#008080" size="1">
<div align="center">
<table border="1" width="100%" cellspacing="0" cellpadding="2" bordercolor="#ADAED6" style="border-collapse: collapse">
<form name="thisForm" method="post" action="user_del.asp">
)";

constexpr std::string_view kHeaderRow = R"(<tr bgcolor="#6D6FAA" class="style1">
<td width="4%">编号</td><td width="5%">贵宾</td><td width="8%">姓名</td><td width="10%">登陆帐号</td><td width="5%">登陆</td><td width="6%">积分</td><td width="6%">货币</td><td width="10%">注册时间</td><td width="5%">店铺</td><td width="5%">颜色</td><td width="4%">置顶</td><td width="5%">图片</td><td width="5%">验证</td><td width="6%">操作</td><td width="7%">选择</td>
</tr>
)";

constexpr std::string_view kYes = "<font color=\"#db0000\"><b>√</b></font>";
constexpr std::string_view kNo = "<font color=\"#0066FF\"><b>ⅹ</b></font>";
constexpr std::string_view kPopupFeatures =
    "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,copyhistory=no";

// "%" and "_" in a term are letters to look for, not patterns.
std::string ContainsPattern(std::string_view term) {
  std::string pattern = "%";
  for (char c : term) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

std::string PopupLink(std::string_view label, std::string_view page, std::string_view id, int width, int height) {
  return "<a href=\"#\" onclick=\"window.open('" + std::string(page) + ".asp?id=" + std::string(id) + "','Sample','" +
         std::string(kPopupFeatures) + ",width=" + std::to_string(width) + ",height=" + std::to_string(height) +
         ",left=300,top=100');return false;\">" + std::string(label) + "</a>";
}

class Class64 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    Response.Write(kHead);
    Response.Write(kSearchBar);

    ThisPage = PageNumber(Request("page"));
    dick = Request("dick");
    const std::string t1 = Trim(Request("T1"));
    const std::string t2 = Trim(Request("T2"));
    Params params;
    sql = "SELECT id, username, name, zcdata, dlcs, jf, hb, a, b, c, d, sdname, vip FROM [user]";
    if (dick == "1") {
      sql += " WHERE username LIKE ? ESCAPE '\\'";
      params.push_back(ContainsPattern(t1));
    } else if (dick == "2") {
      sql += " WHERE name LIKE ? ESCAPE '\\'";
      params.push_back(ContainsPattern(t2));
    }
    sql += " ORDER BY id DESC";
    if (ThisPage < 1) ThisPage = 1;
    Rs = Recordset();
    Rs.OpenPage(sql, conn, kPageSize, std::min(ThisPage, kFurthestPage), params);
    if (Rs.RecordCount() == 0) {
      Response.Write("<li>还没有用户数据！");
      Response.End();
    }
    Pagesize = kPageSize;
    Allrecord = Rs.RecordCount();
    Allpage = (Allrecord + Pagesize - 1) / Pagesize;

    Response.Write(kHeaderRow);
    for (k = 0; !Rs.Eof() && k < Pagesize; ++k) {
      ResumeOne([&] { WriteMember(); });
      Rs.MoveNext();
    }
    ResumeOne([&] { Rs.Close(); });
    Rs = Recordset();
    ResumeOne([&] { closedb(); });
    ResumeOne([&] { WriteBottomBar(t1, t2); });
    Response.Write("</form>\r\n</table>\r\n</div>\r\n");
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  // Missing or empty is page 1; anything else must read as a number.
  static int64_t PageNumber(const std::string& text) {
    if (text.empty()) return 1;
    if (!IsNumeric(text)) throw ScriptError("类型不匹配");
    const double value = CDbl(text);
    if (value < 1) return 1;
    return value > static_cast<double>(kFurthestPage) ? kFurthestPage : static_cast<int64_t>(value);
  }

  // A shop unless the name is null or reads as a number other than 1.
  static bool HasShop(const Variant& sdname) {
    if (sdname.IsNull()) return false;
    const std::string text = sdname.Text();
    return !IsNumeric(text) || CDbl(text) == 1;
  }

  static std::string Cell(std::string_view content, bool shaded) {
    return std::string(shaded ? "<td bgcolor=\"#FaFaFa\">" : "<td bgcolor=\"#FFFFFF\">") + std::string(content) +
           "</td>";
  }

  void WriteMember() {
    id = Rs("id").Text();
    vip = Rs("vip").Text();
    const bool shop = HasShop(Rs("sdname"));
    const std::string name = Trim(Rs("username").Text());
    std::string date;
    ResumeOne([&] {
      if (!Rs("zcdata").IsNull()) date = ShortDateText(CDate(Rs("zcdata")));
    });
    m = conn.Scalar("SELECT COUNT(*) FROM xinxi WHERE username = ?", {Rs("username")}).Integer();

    std::string row = "<tr>";
    row += Cell(std::to_string(k + 1), true);
    row += Cell(vip == "1" ? kYes : kNo, false);
    row += Cell(HtmlEncode(Rs("name").Text()), false);
    row += Cell(HtmlEncode(Rs("username").Text()), true);
    row += Cell(HtmlEncode(Rs("dlcs").Text()), false);
    row += Cell(HtmlEncode(Rs("jf").Text()), true);
    row += Cell(HtmlEncode(Rs("hb").Text()), false);
    row += Cell(date, true);
    row += Cell(shop ? kYes : kNo, false);
    row += Cell(HtmlEncode(Rs("a").Text()), true);
    row += Cell(HtmlEncode(Rs("b").Text()), false);
    row += Cell(HtmlEncode(Rs("c").Text()), true);
    row += Cell(HtmlEncode(Rs("d").Text()), false);
    row += Cell("<span id=\"followImg" + std::to_string(k) +
                    "\" style=\"cursor:hand;cursor:pointer;color:#DB0000\" onclick=\"loadThreadFollow(" +
                    std::to_string(k) + ",5)\">面版</span>",
                true);
    row += Cell("<input type=\"checkbox\" name=\"selectedid\" value=\"" + HtmlEncode(name) + "\">", false);
    row += "</tr>\r\n";

    row += "<tr id=\"follow" + std::to_string(k) +
           "\" style=\"display:none\"><td colspan=\"15\" bgcolor=\"#CCCCFF\" align=\"right\"><font color=\"#666666\">";
    if (shop) row += "<font color=\"#DB0000\">" + PopupLink("店铺资料", "user_editdp", id, 489, 370) + "</font> ";
    row += PopupLink("修改资料", "user_editzj", id, 489, 300) + " ";
    row += PopupLink("修改密码", "user_editpass", id, 180, 65) + " ";
    row += PopupLink("修改货币", "user_edithb", id, 180, 100) + " ";
    row += PopupLink("修改道具", "user_editdj", id, 200, 150) + " ";
    row += PopupLink("发送邮件", "user_editmail", id, 360, 405) + " ";
    row += "<a href=\"user_del.asp?selectedid=" + HtmlEncode(UrlEncode(name)) + "\"" +
           std::string(fragment::admin::kConfirmDeleteAttribute) + "><font color=\"#0000FF\">直接删除</font></a> ";
    row += "<a href=\"user_gl.asp?id=" + id + "\" target=\"_blank\">用户管理区域</a>[" + std::to_string(m) +
           "条]&nbsp;</font></td></tr>\r\n";
    Response.Write(row);
  }

  std::string PagerLink(int64_t target, std::string_view label, const std::string& t1, const std::string& t2) const {
    const std::string href = "userlist.asp?page=" + std::to_string(target) + "&t1=" + UrlEncode(t1) +
                             "&t2=" + UrlEncode(t2) + "&dick=" + UrlEncode(dick);
    return "<a href=\"" + HtmlEncode(href) + "\">" + std::string(label) + "</a>&nbsp;";
  }

  void WriteBottomBar(const std::string& t1, const std::string& t2) {
    std::string bar =
        "<tr bgcolor=\"#eeeeee\"><td colspan=\"15\"><input type=\"checkbox\" name=\"chkall\" "
        "onclick=\"CheckAll(this.form)\">全选记录 <input type=\"submit\" value=\"删除用户\" name=\"B1\"> 共有&nbsp;"
        "<font color=\"#B84A00\">" +
        std::to_string(Allrecord) + "</font>&nbsp;条记录 共<font color=\"#B84A00\">" + std::to_string(Allpage) +
        "</font>页 现在是第<font color=\"#B84A00\">" + std::to_string(ThisPage) + "</font>页 ";
    const std::string grey = "<font color=\"#6C6C6C\">";
    if (ThisPage < 2) {
      bar += grey + "首页</font>&nbsp;" + grey + "上一页</font>&nbsp;";
    } else {
      bar += PagerLink(1, "首页", t1, t2) + PagerLink(ThisPage - 1, "上一页", t1, t2);
    }
    if (Allpage - ThisPage < 1) {
      bar += grey + "下一页</font>&nbsp;" + grey + "尾页</font>&nbsp;";
    } else {
      bar += PagerLink(ThisPage + 1, "下一页", t1, t2) + PagerLink(Allpage, "尾页", t1, t2);
    }
    bar += "</td></tr>\r\n";
    Response.Write(bar);
  }

  std::string dick, id, vip;
  int64_t k = 0, ThisPage = 1, Pagesize = kPageSize, Allrecord = 0, Allpage = 0, m = 0;
};

}  // namespace

TARVENIX_PAGE("admin/userlist", Class64);

}  // namespace tarvenix
