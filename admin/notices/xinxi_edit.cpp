// The page `admin/xinxi_edit` ("信息修改"): the administrators' editor of one
// notice, in the list's popup. Every control is preset from the stored
// notice; the form posts to xinxi_editchk and this page changes nothing.
#include <string>
#include <string_view>
#include <vector>

#include "admin/admin_fragments.h"
#include "admin/notices/notice_admin.h"
#include "includes/errdick.h"
#include "includes/settings_loaders.h"
#include "pages/posting/notice_choices.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

using namespace errdick_message;

// Prints one form from top to bottom, preset from a single database row. ReadNotice copies the row
// into string fields and closes the recordset, and the writers after it take their presets from
// those fields, so it has to run first. The category and region writers go back to the connection
// for their choice lists. Some table rows are built whole by a helper, while the category and
// region rows are opened in one place and closed in another, so the order of the writes is part of
// the markup. The head goes out before the lookup, which means an error message appears inside the
// half-open form.
constexpr std::string_view kHead = R"(<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=gb2312">
<title>信息修改</title>
<link href="../css.CSS" rel="stylesheet" type="text/css">
<style type="text/css">
<!--
.style1 {color: #DB0000}
-->
</style>
<script language="JavaScript">
function CheckForm()
{
return true;
}
</script>
</head>
<body topmargin="0" leftmargin="0" background="img/bg1.gif">
<table width="543" height="356" border="0" align="center" cellpadding="0" cellspacing="0">
  <tr>
    <td bgcolor="#EEEEEE">
    <form method="POST" action="xinxi_editchk.asp" name="myform">
    <table width="489" border="0" align="center" cellpadding="0" cellspacing="0">
      <tr>
        <td width="16" background="img/obj_waku3_03.gif">&nbsp;</td>
        <td width="456">
        <table width="454" height="325" border="0" cellpadding="0" cellspacing="0">
          <tr>
            <td width="80" height="25" bgcolor="#EEEEEE" nowrap>信息类别</td>
            <td height="25" bgcolor="#EEEEEE">)";

// Closes the two nested tables, the form and the outer table that kHead left open. The submit
// control is an image whose click handler is the CheckForm function of the head.
constexpr std::string_view kTail = R"(          <tr>
            <td height="25" bgcolor="#EEEEEE">&nbsp;</td>
            <td height="25" bgcolor="#EEEEEE">&nbsp;</td>
          </tr>
          <tr>
            <td colspan="2" height="25" align="center" bgcolor="#EEEEEE"><input type="image" name="I2" src="../images/Login_but.gif" alt="修改" width="62" height="22" border="0" onclick="return CheckForm();"></td>
          </tr>
        </table>
        </td>
        <td width="17" background="img/obj_waku3_04.gif">&nbsp;</td>
      </tr>
    </table>
    </form>
    </td>
  </tr>
</table>
</body>
</html>
)";

// The site's sunken input style.
constexpr std::string_view kSunken =
    "background-color: #eeeeee; border-top: 1px solid #a2a2a2; border-left: 1px solid #a2a2a2; "
    "border-bottom: 1px solid #ffffff; border-right: 1px solid #ffffff; color: #333333; font-size: 9pt; "
    "height: 19px";

std::string Hint(std::string_view text) { return "<font color=\"#B84A00\">" + std::string(text) + "</font>"; }
// The style1 class is defined in the style block of kHead.
std::string Red(std::string_view text) { return "<span class=\"style1\">" + std::string(text) + "</span>"; }

// Neither argument is encoded: labels carry entities and tags, and controls are finished markup.
// Stored text therefore has to be encoded before it is passed in, as TextBox and the memo field
// do.
std::string Row(std::string_view label, const std::string& controls) {
  return "          <tr>\r\n            <td width=\"80\" height=\"25\" bgcolor=\"#EEEEEE\" nowrap>" + std::string(label) +
         "</td>\r\n            <td height=\"25\" bgcolor=\"#EEEEEE\">" + controls + "</td>\r\n          </tr>\r\n";
}

// Only the value is encoded, the name being a literal at the calls here. The maxlength limits what
// is typed in the browser; a longer stored value is still shown in full and posted unless edited.
std::string TextBox(std::string_view name, int size, int maxlength, const std::string& value) {
  return "<input type=\"text\" name=\"" + std::string(name) + "\" size=\"" + std::to_string(size) +
         "\" maxlength=\"" + std::to_string(maxlength) + "\" value=\"" + HtmlEncode(value) + "\">";
}

// Encodes value and text itself, so callers pass them raw; encoding them beforehand would show
// entities to the reader.
std::string Option(std::string_view value, std::string_view text, bool selected) {
  return std::string("<option ") + (selected ? "selected " : "") + "value=\"" + HtmlEncode(value) + "\">" +
         HtmlEncode(text) + "</option>\r\n";
}

class Class86 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);
    // Comes before the controls are written; TypeList later takes its labels from
    // settings.leixing.
    fragment::config(*this);
    Response.Write(kHead);

    ReadNotice();
    WriteCategories();
    // Completes the row that kHead began: its last cell holds the category selects and this hidden
    // field, and is closed here. The id is the trimmed request value, which xinxi_editchk reads
    // back to find the row to update.
    Response.Write("<input type=\"hidden\" name=\"id\" size=\"7\" maxlength=\"6\" value=\"" + HtmlEncode(id) +
                   "\"></td>\r\n          </tr>\r\n");
    // The limit of 40 is the one xinxi_editchk applies to the title, so the two change together.
    Response.Write(Row("信息标题：", TextBox("biaoti", 47, 40, biaoti) + "（" + Hint("40字以内") + "）"));
    Response.Write(Row("交易类型：", TypeList()));
    Response.Write(Row("价&nbsp;&nbsp;&nbsp; 格：", TextBox("jiage", 7, 6, jiage) + "元&nbsp;&nbsp;&nbsp; （" +
                                                       Hint("建议写清楚有关价格方面的信息，") + "0" +
                                                       Hint("元表示面议") + "）"));
    Response.Write(Row("交易状态：", StateList()));
    // Written by hand because WriteRegion sends its script and selects directly to the response
    // and returns no string for Row. WriteRegion also closes this cell and row.
    Response.Write("          <tr>\r\n            <td width=\"80\" height=\"25\" bgcolor=\"#EEEEEE\" nowrap>交易地区：</td>\r\n"
                   "            <td height=\"25\" bgcolor=\"#EEEEEE\">");
    WriteRegion();
    // Encoding keeps a "</textarea>" within the stored text from ending the field early.
    Response.Write(Row("<p>信息说明：",
                       "<textarea rows=\"11\" name=\"memo\" cols=\"62\">" + HtmlEncode(memo) + "</textarea>"));
    Response.Write(Row("联系人：", TextBox("name", 23, 15, Name)));
    Response.Write(Row("email：", TextBox("email", 23, 40, email) + "（" + Red("该邮件地址将接收你的交易信息") + "）"));
    Response.Write(Row("联系电话：", TextBox("dianhua", 23, 40, dianhua)));
    Response.Write(Row("推荐管理", TextBox("b", 23, 40, b) + "（" + Red("填入数字，数字越小排序越高") + "）"));
    Response.Write(kTail);
  }

 private:
  // The notice of the requested id, or the message page. An id that is no
  // whole number fails before the lookup.
  void ReadNotice() {
    id = Trim(Request("id"));
    sql = "select class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, b, zt "
          "from xinxi where id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {admin_notices::DecimalId(id)});
    if (Rs.Eof()) {
      errdick(kIllegalSubmission);
      Response.End();
    }
    // Everything is taken as text, so the selects later compare strings and not numbers. The
    // recordset is closed before the choice lists send their own statements over the same
    // connection.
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
    b = Rs("b").Text();
    zt = Rs("zt").Text();
    Rs.Close();
  }

  void WriteCategories() {
    Response.Write(SubcategoryScript(conn));
    const std::vector<ChoiceRow> categories = TopCategories(conn);
    // Without a category there is nothing to choose, so the page stops here, after the message and
    // before the remaining rows.
    if (categories.empty()) {
      Response.Write("请先添加分类。");
      Response.End();
    }
    // Trimmed so that padding around the stored value does not affect the preset.
    Response.Write(CategorySelect(categories, Trim(Class1)));
    // The notice's own sub-category alone, until the category is changed. A
    // deleted one keeps the stored value under a placeholder.
    const Variant name = conn.Scalar("select class2 from class2 where id = ?", {Trim(Class2)});
    Response.Write(SingleOptionSelect("class2", Trim(Class2), name.IsEmpty() ? "==二级分类==" : Trim(name.Text())));
  }

  void WriteRegion() {
    Response.Write(CityScript(conn));
    const std::vector<ChoiceRow> provinces = Provinces(conn);
    if (provinces.empty()) {
      Response.Write("请先添加栏目。");
      Response.End();
    }
    // The handler reaches the select through document.myform.sheng, so the form name in kHead and
    // the name given here have to stay in step with it.
    std::string list = "<select size=\"1\" name=\"sheng\" style=\"" + std::string(kSunken) +
                       "\" onChange=\"changelocation1(document.myform.sheng.options[document.myform.sheng."
                       "selectedIndex].value)\">\r\n" +
                       Option("0", "==省份==", true);
    // The ids are compared as text, so a stored "03" would not match "3".
    for (const ChoiceRow& row : provinces) list += Option(row.id, row.name, Trim(sheng) == row.id);
    Response.Write(list + "</select>\r\n");
    // The notice's own city alone; an empty or deleted one keeps the stored
    // value under a placeholder.
    const Variant city = conn.Scalar("select shi from shi where id = ?", {Trim(shi)});
    Response.Write(SingleOptionSelect("shi", Trim(shi), city.IsEmpty() ? "==市地==" : Trim(city.Text())));
    // Ends the cell and row that AspClassInit opened just before the call.
    Response.Write("</td>\r\n          </tr>\r\n");
  }

  std::string TypeList() const {
    std::string list = "<select name=\"leixing\">\r\n";
    // Reads entries 1 to 9 of the settings and leaves entry 0 out, so the settings need at least
    // ten entries. A stored "4" marks the fourth option; a value outside 1 to 9 marks none, and
    // the browser then shows the first.
    for (int n = 1; n <= 9; ++n) list += Option(std::to_string(n), settings.leixing[n], leixing == std::to_string(n));
    return list + "</select>";
  }

  std::string StateList() const {
    // A stored value other than "0" or "1" marks neither option, and the browser falls back to the
    // first, which posts 0.
    return "<select name=\"zt\" style=\"" + std::string(kSunken) + "\">\r\n" +
           Option("0", "还未完成交易", zt == "0") + Option("1", "已经完成交易", zt == "1") + "</select>";
  }

  // The caller ends the response itself: ReadNotice calls Response.End right after the message, so
  // the form is not continued with empty fields.
  void errdick(int64_t message) { fragment::errdick(*this, message); }
  void closedb() { fragment::admin::closedb(*this); }

  // Empty until ReadNotice has run. The id comes from the request, the others from the row,
  // untrimmed; the category and region writers trim where they compare or look up.
  std::string id, Class1, Class2, biaoti, leixing, jiage, sheng, shi, memo, Name, email, dianhua, b, zt;
};

}  // namespace

TARVENIX_PAGE("admin/xinxi_edit", Class86);

}  // namespace tarvenix
