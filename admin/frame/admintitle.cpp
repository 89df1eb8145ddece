// The page `admin/admintitle`: the site-settings editor. Shows the `config`
// row named by `id` in one form; with ok=1 stores the posted values in one
// update, after every number has been checked.
#include <optional>
#include <string>
#include <vector>

#include "admin/admin_fragments.h"
#include "admin/admin_values.h"
#include "includes/request_origin.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Decides how Checked treats a posted value. Text and Secret are stored as posted, and an empty
// Secret is skipped by Save. Whole takes any integer, including 0 and negatives, Positive needs at
// least 1, and Amount allows a decimal part.
enum class Kind { Text, Secret, Whole, Positive, Amount };

struct Setting {
  // Both the column name and the name of the posted field. It is pasted into the UPDATE text,
  // where a placeholder cannot stand for a column, so it must come from this constant table and
  // not from a request.
  std::string_view name;
  Kind kind;
  std::string_view label;  // names the field in the refusal
};

// The order in which a save sets the columns.
constexpr Setting kSettings[] = {
    {"title", Kind::Text, ""},        {"web", Kind::Text, ""},          {"logo", Kind::Text, ""},
    {"tel", Kind::Text, ""},          {"leixing1", Kind::Text, ""},     {"leixing2", Kind::Text, ""},
    {"leixing3", Kind::Text, ""},     {"leixing4", Kind::Text, ""},     {"leixing5", Kind::Text, ""},
    {"leixing6", Kind::Text, ""},     {"leixing7", Kind::Text, ""},     {"leixing8", Kind::Text, ""},
    {"leixing9", Kind::Text, ""},     {"pay", Kind::Text, ""},          {"paykey", Kind::Secret, ""},
    {"z_hb", Kind::Whole, "赠送的虚拟货币"},
    {"z_a", Kind::Whole, "赠送的标题变色道具"},
    {"z_b", Kind::Whole, "赠送的信息置顶道具"},
    {"z_c", Kind::Whole, "赠送的内容贴图道具"},
    {"z_d", Kind::Whole, "赠送的通过验证道具"},
    {"jf_1", Kind::Whole, "注册赠送"},
    {"jf_2", Kind::Whole, "发布信息后赠送"},
    {"jf_3", Kind::Whole, "登陆一次获取"},
    {"jf_4", Kind::Positive, "消费虚拟货币可增加1点积分"},
    {"jf_hb", Kind::Positive, "多少积分可转换1个虚拟货币"},
    {"g_a", Kind::Positive, "购买标题颜色道具需"},
    {"g_b", Kind::Positive, "购买信息置顶道具需"},
    {"g_c", Kind::Positive, "购买内容贴图道具需"},
    {"g_d", Kind::Positive, "购买通过验证道具需"},
    {"rmb_hb", Kind::Whole, "1元人民币可以购买"},
    {"vipje", Kind::Amount, "升级贵宾用户需要"},
    {"spzs", Kind::Positive, "用户商铺显示（商品展示分一页）"},
    {"flxx", Kind::Positive, "用户商铺显示（分类信息分一页）"},
    {"huiyuansp", Kind::Whole, "非贵宾用户只显示（商品展示）"},
    {"huiyuanxx", Kind::Whole, "非贵宾用户只显示（分类信息）"},
};

constexpr std::string_view kSaved =
    "<script language=JavaScript>\r"
    "alert('修改成功！');window.location='admintitle.asp?id=1'</script>";

constexpr std::string_view kStyle =
    "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "body {background-color: #dadae9;}\r\n"
    ".style1 {color: #FFFFFF; font-weight: bold;}\r\n"
    ".style2 {color: #DB0000;}\r\n"
    "</style>\r\n";

// Opens an outer table and, in its second row, the inner table that Row and Bar fill; kTableEnd
// closes both and adds the buttons.
constexpr std::string_view kTableStart =
    "  <table width=\"100%\" border=\"1\" cellpadding=\"3\" cellspacing=\"0\" bordercolor=\"#ADAED6\" "
    "style=\"border-collapse: collapse\">\r\n"
    "    <tr><td height=\"25\" bgcolor=\"#6D6FAA\" class=\"style1\">基本参数设定</td></tr>\r\n"
    "    <tr><td bgcolor=\"#FFFFFF\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"3\">\r\n";

constexpr std::string_view kTableEnd =
    "    </table></td></tr>\r\n"
    "    <tr><td bgcolor=\"#eeeeee\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr>"
    "<td width=\"50%\" align=\"center\"><input type=\"submit\" name=\"B1\" value=\"确认设置\"></td>"
    "<td width=\"50%\" align=\"center\"><input type=\"reset\" name=\"B1\" value=\"取消设置\"></td>"
    "</tr></table></td></tr>\r\n"
    "  </table>\r\n";

// The payment service's sign-up page behind the link of the `pay` row.
constexpr std::string_view kPaymentSignUp = "https://www.alipay.com/";

// The table kSettings drives the save, while WriteForm lists its inputs by hand. A new setting
// therefore needs an entry there, an input here and a column in config.
class Class7 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::admin::conn(*this);
    fragment::admin::cookies(*this);

    const std::optional<int64_t> row = admin_values::DecimalId(Request("id"));
    if (!row) throw ScriptError("id is not a row number");
    id = *row;
    sql = "SELECT * FROM [config] WHERE id = ?";
    Rs = Recordset();
    Rs.Open(sql, conn, adOpenKeyset, adLockOptimistic, {id});

    // Reads ok as a number, so " 1 " and "01" save as well as "1". Missing or unreadable text
    // gives an empty optional, which does not equal 1, and the form is shown.
    if (admin_values::WholeNumber(Trim(Request("ok"))) == 1) {
      Save();
      return;
    }
    WriteForm();
  }

  void closedb() { fragment::admin::closedb(*this); }

 private:
  // Builds one UPDATE from kSettings and runs it after all values have passed their checks, so a
  // bad number in the last field leaves the earlier columns unchanged too.
  void Save() {
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<script language=JavaScript>alert('" + std::string(kForeignAdminRequestRefused) +
                     "');history.back();</script>");
      Response.End();
    }
    if (Rs.Eof()) throw ScriptError("no settings row with that id");

    // The text and the parameters grow in step, one placeholder for one value. After title and web
    // the text is "title = ?, web = ?" and params holds two values.
    std::string assignments;
    Params params;
    for (const Setting& s : kSettings) {
      const std::string posted = Request(s.name);
      // Skipping before the push keeps both sides in step: paykey gets neither a placeholder nor a
      // value.
      if (s.kind == Kind::Secret && posted.empty()) continue;  // an empty field keeps the key
      // Checked does not return for a bad value; Refuse ends the response from inside it, before
      // the statement is run.
      params.push_back(Checked(s, posted));
      if (!assignments.empty()) assignments += ", ";
      assignments += std::string(s.name) + " = ?";
    }
    // Must be added last, because the WHERE placeholder follows all the assignments.
    params.push_back(id);
    if (conn.Execute("UPDATE [config] SET " + assignments + " WHERE id = ?", params) != 1)
      throw ScriptError("the settings row was not updated");
    Response.Write(kSaved);
    Response.End();
  }

  // The value to store: a text as posted, a number only when it is one.
  Variant Checked(const Setting& s, const std::string& posted) {
    if (s.kind == Kind::Text || s.kind == Kind::Secret) return Variant(posted);
    if (s.kind == Kind::Amount) {
      const std::optional<double> amount = admin_values::Amount(posted);
      if (!amount) Refuse(s);
      return Variant(*amount);
    }
    const std::optional<int64_t> number = admin_values::WholeNumber(posted);
    // For Positive, 0 and -3 are refused; for Whole both pass. The empty test comes first, so the
    // number is read only when there is one.
    if (!number || (s.kind == Kind::Positive && *number <= 0)) Refuse(s);
    return Variant(*number);
  }

  // Marked noreturn because Checked reads its optional right after calling this; Response.End has
  // to leave the method for that to hold. The alert goes back in the browser history instead of
  // loading the page anew, as the success message does.
  [[noreturn]] void Refuse(const Setting& s) {
    // A Positive field g_a posted as 0 gives the label, then g_a in brackets, then the wording for
    // an integer greater than 0.
    const std::string what = s.kind == Kind::Positive ? "必须是大于0的整数" : s.kind == Kind::Amount ? "必须是数字" : "必须是整数";
    Response.Write("<script language=JavaScript>alert('" + ScriptStringEncode(std::string(s.label)) + "（" +
                   std::string(s.name) + "）" + what + "，设置没有保存！');history.back();</script>");
    Response.End();
  }

  // One text input with the stored value of its column.
  std::string Input(std::string_view name, int size) {
    return "<input type=\"text\" name=\"" + std::string(name) + "\" size=\"" + std::to_string(size) +
           "\" value=\"" + HtmlEncode(Rs(name).Text()) + "\">";
  }

  // The label and the trailing text are written as markup, so they may hold tags but must not
  // carry stored data unencoded; the column value goes through Input, which encodes it.
  void Row(std::string_view label, std::string_view name, std::string_view after, int size = 20) {
    Response.Write("      <tr><td width=\"30%\" align=\"right\">");
    Response.Write(label);
    Response.Write("</td><td>");
    Response.Write(Input(name, size));
    Response.Write(after);
    Response.Write("</td></tr>\r\n");
  }

  void Bar(std::string_view text) {
    Response.Write("      <tr><td colspan=\"2\" height=\"22\" bgcolor=\"#6D6FAA\" class=\"style1\">");
    Response.Write(text);
    Response.Write("</td></tr>\r\n");
  }

  // Every entry of kSettings has an input here. Save goes through the whole table, so a number
  // whose input were dropped would arrive empty and make each save fail, and a dropped text would
  // be overwritten with nothing.
  void WriteForm() {
    Response.Write(kStyle);
    Response.Write(
        "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\"><tr><td align=\"center\">\r\n"
        "<form name=\"form1\" method=\"POST\" action=\"admintitle.asp?ok=1&id=" +
        std::to_string(id) + "\">\r\n");
    Response.Write(kTableStart);
    Row("设定网站名称：", "title", "", 39);
    Row("网站访问地址：", "web", "", 50);
    Row("经营许可证号：", "logo", "", 40);
    Row("版权联系信息：", "tel", "<span class=\"style2\">*联系QQ号码</span>", 30);
    Response.Write("      <tr><td width=\"30%\" align=\"right\">信息类型设置：</td><td>");
    // Builds the names leixing1 to leixing9, which must match the table entries. The break after
    // the fourth puts four inputs on the first line and five on the second.
    for (int i = 1; i <= 9; ++i) {
      Response.Write(Input("leixing" + std::to_string(i), 11));
      Response.Write(i == 4 ? "<br>" : " ");
    }
    Response.Write("</td></tr>\r\n");
    Bar("在线支付以及商铺设定");
    Row("在线支付用户的名称：", "pay",
        "<a href=\"" + std::string(kPaymentSignUp) +
            "\" target=\"_blank\"><span class=\"style2\">*点击这里免费申请帐号</span></a>");
    // Does not use Row, which would fill in the stored value. The field starts empty, and Save
    // takes an empty paykey as "keep the present one".
    Response.Write(
        "      <tr><td width=\"30%\" align=\"right\">在线支付安全校验码：</td><td>"
        "<input type=\"password\" name=\"paykey\" size=\"20\" value=\"\"></td></tr>\r\n");
    Row("用户商铺显示：", "spzs", "个商品展示分一页");
    Row("用户商铺显示：", "flxx", "条分类信息分一页");
    Row("升级贵宾用户需要：", "vipje", "元人民币");
    Row("<span class=\"style2\">非贵宾用户只显示：</span>", "huiyuansp", "个商品展示");
    Row("<span class=\"style2\">非贵宾用户只显示：</span>", "huiyuanxx", "条分类信息");
    Bar("注册时赠送的道具和虚拟货币");
    Row("赠送的<font color=\"#0000FF\">虚拟货币</font><font color=\"#800000\">：</font>", "z_hb", "元");
    Row("赠送的<font color=\"#800000\">标题变色道具：</font>", "z_a", "个");
    Row("赠送的<font color=\"#800000\">信息置顶道具：</font>", "z_b", "个");
    Row("赠送的<font color=\"#800000\">内容贴图道具：</font>", "z_c", "个");
    Row("赠送的<font color=\"#800000\">通过验证道具：</font>", "z_d", "个");
    Bar("积分奖励设置");
    Row("注册赠送：", "jf_1", "点积分");
    Row("发布信息后赠送：", "jf_2", "点积分");
    Row("登陆一次获取：", "jf_3", "点积分");
    Row("消费虚拟货币可增加：", "jf_4", "1点积分");
    Bar("积分转换");
    Row("多少积分可转换：", "jf_hb", "1个虚拟货币");
    Bar("购买道具设置");
    Row("购买<font color=\"#990000\">标题颜色道具</font>需：", "g_a", "个虚拟货币");
    Row("购买<font color=\"#990000\">信息置顶道具</font>需：", "g_b", "个虚拟货币");
    Row("购买<font color=\"#990000\">内容贴图道具</font>需：", "g_c", "个虚拟货币");
    Row("购买<font color=\"#990000\">通过验证道具</font>需：", "g_d", "个虚拟货币");
    Bar("购买虚拟货币设置");
    Row("<font color=\"#0000FF\">1元人民币</font>可以<font color=\"#0000FF\">购买</font>：", "rmb_hb",
        "个虚拟货币");
    Response.Write(kTableEnd);
    // All the inputs above read their values from Rs, so closing comes after the last Row.
    Rs.Close();
    conn.Close();
    Response.Write("</form>\r\n</td></tr></table>\r\n");
  }

  int64_t id = 0;
};

}  // namespace

TARVENIX_PAGE("admin/admintitle", Class7);

}  // namespace tarvenix
