// The page `edit_xinxi` ("信息修改"): the form in which a member changes one
// of his own notices, every control preset from the stored notice. It posts
// to edit_xinxichk and changes nothing itself.
#include <string>
#include <string_view>
#include <vector>

#include "frame/fragments.h"
#include "includes/errdick.h"
#include "includes/fragments.h"
#include "pages/manage/notice_id.h"
#include "pages/posting/notice_choices.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

// Stops inside the open left-hand cell, which userleft fills and kFormStart closes.
constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>信息修改</title>
<link href="CSS.CSS" rel="stylesheet" type="text/css">
</head>
<body topmargin="0" leftmargin="0" background="img/bg1.gif">
<div align="center">
<center>
<table width="760" border="0" cellspacing="0" cellpadding="0">
  <tr>
    <td width="214" valign="top" align="center" background="img/gggbg.jpg">
)";

// Closes the left-hand cell, opens the form and its table, and stops inside the value cell of the
// category row. WriteCategories writes into that cell.
constexpr std::string_view kFormStart = R"(
    </td>
    <td width="542" valign="top" bgcolor="#FFFFFF">
    <form method="POST" action="edit_xinxichk.asp" name="myform">
    <table border="0" cellpadding="0" cellspacing="0" width="100%">
      <tr>
        <td colspan="2" height="25"><b><font color="#DB0000">修改信息：</font></b></td>
      </tr>
      <tr>
        <td colspan="2" height="1" bgcolor="#DBDBDB"></td>
      </tr>
      <tr>
        <td colspan="2" height="10"></td>
      </tr>
      <tr>
        <td width="80" height="25">信息类别：</td>
        <td height="25">)";

// The reset button puts back the values the page was written with, which are the stored ones. It
// does not read the notice again.
constexpr std::string_view kButtons = R"(      <tr>
        <td colspan="2" height="11"></td>
      </tr>
      <tr>
        <td colspan="2" height="1" bgcolor="#DBDBDB"></td>
      </tr>
      <tr>
        <td colspan="2" height="4"></td>
      </tr>
      <tr>
        <td height="25" align="center"><input type="submit" value="确认编辑" name="I2"></td>
        <td height="25" align="center"><input type="reset" value="还原编辑" name="I2"></td>
      </tr>
)";

// Closes the form before the bottom row, then leaves that row's cell open for fragment::end. kTail
// closes the cell and the document.
constexpr std::string_view kFormEnd = R"(    </table>
    </form>
    </td>
    <td width="4" bgcolor="#e6e6e6"></td>
  </tr>
  <tr>
    <td colspan="3" height="26">
)";

constexpr std::string_view kTail = R"(
    </td>
  </tr>
</table>
</center>
</div>
</body>
</html>
)";

std::string Hint(std::string_view text) { return "<font color=\"#C95100\">" + std::string(text) + "</font>"; }

// Both arguments go out as markup, unescaped, so a caller has to escape stored values before
// passing them in. TextBox does this for its value.
std::string Row(std::string_view label, const std::string& controls) {
  return "      <tr>\r\n        <td width=\"80\" height=\"25\">" + std::string(label) +
         "</td>\r\n        <td height=\"25\">" + controls + "</td>\r\n      </tr>\r\n";
}

std::string TextBox(std::string_view name, int size, int maxlength, const std::string& value) {
  return "<input type=\"text\" name=\"" + std::string(name) + "\" size=\"" + std::to_string(size) +
         "\" maxlength=\"" + std::to_string(maxlength) + "\" value=\"" + HtmlEncode(value) + "\">";
}

// Neither the value nor the text is escaped here; TypeList therefore encodes the type names from
// the settings before the call.
std::string Option(std::string_view value, std::string_view text, bool selected) {
  return std::string("<option ") + (selected ? "selected " : "") + "value=\"" + std::string(value) + "\">" +
         std::string(text) + "</option>\r\n";
}

// The notice is read once into the text members at the bottom of the class, and the writing
// methods then preset their controls from those members.
class Class119 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn(*this);
    fragment::TOP1(*this);
    fragment::usercookies(*this);
    Response.Write(kHead);
    fragment::userleft(*this);
    Response.Write(kFormStart);

    // Must come before any control is written, because it fills the members they are preset from,
    // and also the username that the member lookup further down binds.
    ReadNotice();
    WriteCategories();
    // The hidden id tells the receiving page which notice is being edited. It sits in the category
    // cell, which WriteCategories leaves open, and this line closes both cell and row.
    Response.Write("<input type=\"hidden\" name=\"id\" value=\"" + HtmlEncode(id) + "\"></td>\r\n      </tr>\r\n");
    Response.Write(Row("信息标题：", TextBox("biaoti", 47, 40, biaoti) + "（" + Hint("40字以内") + "）"));
    Response.Write(Row("交易类型：", TypeList()));
    // The hint is split in two so that the 0 between its halves stays outside the coloured text.
    // The box takes at most 6 characters, so 999999 is the largest whole price that fits.
    Response.Write(Row("价&nbsp;&nbsp;&nbsp; 格：", TextBox("jiage", 7, 6, jiage) + "元（" +
                                                       Hint("建议写清楚有关价格方面的信息，") + "0" +
                                                       Hint("元表示面议") + "）"));
    // The row is opened by hand instead of through Row because WriteRegion writes straight to the
    // response. Unlike WriteCategories, it closes the cell and row itself.
    Response.Write("      <tr>\r\n        <td width=\"80\" height=\"25\">交易地区：</td>\r\n        <td height=\"25\">");
    WriteRegion();
    Response.Write(Row("交易状态：", StateList() + "（" + Hint("如果此商品已经销售或者购买成功，请根据实际情况修改") + "）"));
    // Escaping keeps a stored "</textarea>" from ending the control early and spilling the rest of
    // the description into the page.
    Response.Write(Row("信息说明：", "<textarea rows=\"11\" name=\"memo\" cols=\"62\">" + HtmlEncode(memo) + "</textarea>"));

    // Rs can be reused here because ReadNotice has already copied the notice's columns into
    // members and closed it. Only the existence of a member row matters; the selected id is not
    // read.
    Rs = Recordset();
    sql = "select id from [user] where username = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username});
    if (Rs.Eof()) {
      errdick(kNoMemberRecord);
      Response.End();
    }
    Rs.Close();

    Response.Write(Row("联系人：", TextBox("name", 23, 15, Name)));
    Response.Write(Row("email：", TextBox("email", 23, 40, email) + "（" + Hint("该邮件地址将接收你的交易信息") + "）"));
    Response.Write(Row("联系电话：", TextBox("dianhua", 23, 40, dianhua)));
    Response.Write(kButtons);
    Response.Write(kFormEnd);
    fragment::end(*this);
    Response.Write(kTail);
    closedb();
  }

 private:
  // The member's notice of the requested id, or the message page. An id
  // that is no whole number fails the lookup.
  void ReadNotice() {
    // The trimmed text is kept as it is for the hidden field, while the query binds what NoticeId
    // makes of it.
    id = Trim(Request("id"));
    username = Request.Cookies("dick", "username");
    Rs = Recordset();
    sql = "select class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, zt from xinxi "
          "where username = ? and id = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {username, NoticeId(id)});
    // The row must match both username and id, so an unknown id and a notice stored under another
    // username end with the same message.
    if (Rs.Eof()) {
      errdick(kIllegalSubmission);
      Response.End();
    }
    Class1 = Rs("class1").Text();
    Class2 = Rs("class2").Text();
    biaoti = Rs("biaoti").Text();
    leixing = Rs("leixing").Text();
    jiage = Rs("jiage").Text();
    sheng = Rs("sheng").Text();
    shi = Rs("shi").Text();
    memo = Rs("memo").Text();
    Name = Rs("name").Text();
    email = Rs("email").Text();
    dianhua = Rs("dianhua").Text();
    zt = Rs("zt").Text();
    Rs.Close();
  }

  void WriteCategories() {
    const std::string script = SubcategoryScript(conn);
    Response.Write(script);
    const std::vector<ChoiceRow> categories = TopCategories(conn);
    // With no top category the response ends here, before the remaining fields and the submit
    // button, so this page offers no way to post an incomplete form.
    if (categories.empty()) {
      Response.Write("请先添加分类。");
      Response.End();
    }
    Response.Write(CategorySelect(categories, Trim(Class1)));
    // The notice's sub-category alone, until the category is changed.
    const Variant name = conn.Scalar("select class2 from class2 where id = ?", {Class2});
    // If no sub-category row matches, the select holds just the prompt with value 0. Otherwise it
    // holds the stored id under its current name, so saving without touching the category posts
    // the same sub-category back.
    Response.Write(name.IsEmpty() ? SingleOptionSelect("class2", "0", "==二级分类==")
                                  : SingleOptionSelect("class2", Trim(Class2), Trim(name.Text())));
  }

  void WriteRegion() {
    const std::string script = CityScript(conn);
    Response.Write(script);
    const std::vector<ChoiceRow> provinces = Provinces(conn);
    // Ends the page in the same way as a missing category list: the buttons come later and are not
    // written.
    if (provinces.empty()) {
      Response.Write("请先添加栏目。");
      Response.End();
    }
    Response.Write(ProvinceSelect(provinces, Trim(sheng)));
    // A city that is empty, 0, no number or deleted finds no row.
    const Variant city = conn.Scalar("select shi from shi where id = ?", {Trim(shi)});
    Response.Write(city.IsEmpty() ? SingleOptionSelect("shi", "0", "==市地==")
                                  : SingleOptionSelect("shi", Trim(shi), Trim(city.Text())));
    Response.Write("</td>\r\n      </tr>\r\n");
  }

  // Option values are the numbers 1 to 9 and are compared as text: a stored "3" preselects the
  // third entry. A value outside that range selects none, and browsers then show the first entry.
  std::string TypeList() const {
    std::string list = "<select size=\"1\" name=\"leixing\">\r\n";
    for (int n = 1; n <= 9; ++n)
      list += Option(std::to_string(n), HtmlEncode(settings.leixing[n]), leixing == std::to_string(n));
    return list + "</select>";
  }

  // A stored state other than "0" or "1" marks neither option, so browsers show the first one, the
  // unfinished state.
  std::string StateList() const {
    return "<select size=\"1\" name=\"zt\">\r\n" + Option("0", "还未完成交易", zt == "0") +
           Option("1", "已经完成交易", zt == "1") + "</select>";
  }

  void errdick(int64_t message) { fragment::errdick(*this, message); }
  void closedb() { fragment::closedb(*this); }

  // All are held as text, numeric columns included, which is why the comparisons above are with
  // strings such as "1".
  std::string id, Class1, Class2, biaoti, leixing, jiage, sheng, shi, memo, Name, email, dianhua, zt;
};

}  // namespace

TARVENIX_PAGE("edit_xinxi", Class119);

}  // namespace tarvenix
