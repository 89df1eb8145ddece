// The page `ads/add`: the form for a new advertisement, and its handler on
// the same page. A taken ADID (letter case ignored) is refused; otherwise
// the row is stored and the administrator sent to the list.
#include <string>

#include "ads/ad_admin_text.h"
#include "ads/ad_form_values.h"
#include "ads/ads_fragments.h"
#include "includes/request_origin.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kDuplicate =
    "<script>alert(' 操作错误! \\n\\n 广告ID重复,请使用其他ID !');history.back();</script>";
constexpr std::string_view kAdded = "<script language=JavaScript>\ralert('添加广告成功！');window.location='list.asp';</script>";

std::string LabelCell(std::string_view label, std::string_view id = {}) {
  return "<td width=\"20%\" align=\"center\" bgcolor=\"#FAFAFA\"" +
         (id.empty() ? std::string() : " id=\"" + std::string(id) + "\"") + ">" + std::string(label) + "</td>\r\n";
}

std::string Form(const DateTime& today) {
  std::string out =
      "<table width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n"
      "<form name=\"form\" method=\"post\" action=\"add.asp\" onSubmit=\"return chkinput();\">\r\n"
      "<tr bgcolor=\"#6D6FAA\">\r\n<td height=\"28\" colspan=\"2\"><span class=\"style1\">添加新广告</span></td>\r\n</tr>\r\n";
  out += "<tr bgcolor=\"#FFFFFF\">\r\n" + LabelCell("广告&nbsp;I&nbsp;D：") +
         "<td><input name=\"ADID\" type=\"text\" class=\"input1\" size=\"10\" maxlength=\"20\"> 不能重名</td>\r\n</tr>\r\n";
  out += "<tr bgcolor=\"#FFFFFF\">\r\n" + LabelCell("广告类型：") +
         "<td><select name=\"ADType\" class=\"input1\" onChange=\"ChangeType(this.value)\">\r\n";
  for (int kind = 1; kind <= 10; ++kind)
    out += "<option value=\"" + std::to_string(kind) + "\"" + (kind == 1 ? " selected" : "") + ">" +
           std::string(kAdKindAddLabels[static_cast<size_t>(kind)]) + "</option>\r\n";
  out += "</select></td>\r\n</tr>\r\n";
  out += "<tr bgcolor=\"#FFFFFF\">\r\n" + LabelCell("广告地址：", "adsrc_text") +
         "<td><input name=\"ADSrc\" type=\"text\" class=\"input1\" value=\"http://\" size=\"30\"> "
         "<a href=\"#\" onClick=\"openhelp('ext')\">图片或FLASH地址？</a></td>\r\n</tr>\r\n";
  out += "<tr bgcolor=\"#FFFFFF\">\r\n" + LabelCell("广告规格：") +
         "<td><input name=\"ADWidth\" type=\"text\" class=\"input1\" value=\"468\" size=\"8\" maxlength=\"4\" "
         "onKeyPress=\"Num()\">\r\n        ×\r\n"
         "<input name=\"ADHeight\" type=\"text\" class=\"input1\" value=\"60\" size=\"8\" maxlength=\"4\" "
         "onKeyPress=\"Num()\"></td>\r\n</tr>\r\n";
  out += "<tr bgcolor=\"#FFFFFF\">\r\n" + LabelCell("链接地址：") +
         "<td><input name=\"ADLink\" type=\"text\" class=\"input1\" size=\"30\" maxlength=\"100\"></td>\r\n</tr>\r\n";
  out += "<tr bgcolor=\"#FFFFFF\">\r\n" + LabelCell("提示文字：") +
         "<td><input name=\"ADAlt\" type=\"text\" class=\"input1\" size=\"30\" maxlength=\"50\"></td>\r\n</tr>\r\n";
  out += "<tr bgcolor=\"#FFFFFF\">\r\n" + LabelCell("投放限制：") +
         "<td><input name=\"ADStopViews\" type=\"text\" class=\"input1\" value=\"0\" size=\"8\" maxlength=\"10\" "
         "onKeyPress=\"Num()\">\r\n        ·\r\n"
         "<input name=\"ADStopHits\" type=\"text\" class=\"input1\" value=\"0\" size=\"8\" maxlength=\"10\" "
         "onKeyPress=\"Num()\">\r\n        ·\r\n"
         "<input name=\"ADStopDate\" type=\"text\" class=\"input1\" value=\"" +
         DefaultStopDate(today) +
         "\" size=\"12\" maxlength=\"19\"> <a href=\"#\" onClick=\"openhelp('stop')\">显示·点击·日期？</a></td>\r\n"
         "</tr>\r\n";
  out += "<tr bgcolor=\"#FFFFFF\">\r\n" + LabelCell("简单注释：") +
         "<td><input name=\"ADNote\" type=\"text\" class=\"input1\" size=\"30\" maxlength=\"100\"> "
         "备注不显示在广告中</td>\r\n</tr>\r\n";
  out +=
      "<tr bgcolor=\"#eeeeee\">\r\n<td colspan=\"2\"><table width=\"100%\" border=\"0\" cellspacing=\"0\" "
      "cellpadding=\"0\">\r\n<tr>\r\n"
      "<td height=\"35\" align=\"right\"><input type=\"submit\" name=\"AddAD\" class=\"input1\" value=\"确定添加\">&nbsp;</td>\r\n"
      "<td height=\"35\">&nbsp;<input type=\"reset\" name=\"AddAD\" class=\"input1\" value=\"取消添加\"></td>\r\n"
      "</tr>\r\n</table></td>\r\n</tr>\r\n"
      "</form>\r\n"
      "</table>\r\n"
      "<br>\r\n"
      "</body>\r\n"
      "</html>\r\n";
  return out;
}

class Class95 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::ads::cookies(*this);
    fragment::ads::conn(*this);
    Response.Write(AdFormHead(true));
    if (!Request.Form("AddAD").empty()) Add();
    Response.Write(Form(Today()));
  }

  Variant DangerEncode(const Variant& fString) {
    Variant result;
    return ProcedureWithResult("DangerEncode", result, [&] { result = tarvenix::DangerEncode(fString); });
  }

 private:
  // A value the database would refuse fails the body here, before anything
  // is stored (logged; the answer ends after the head).
  std::string WholeNumber(std::string_view key) {
    const auto value = FormWholeNumber(Trim(Request.Form(key)));
    if (!value) throw ScriptError("类型不匹配: " + std::string(key));
    return std::to_string(*value);
  }

  void Add() {
    if (IsCrossSiteAdminRequest(Request)) {
      Response.Write("<script>alert('" + std::string(kForeignAdminRequestRefused) + "');history.back();</script>");
      Response.End();
    }
    const std::string ADID = DangerEncode(Variant(Request.Form("ADID"))).Text();
    const std::string ADType = WholeNumber("ADType");
    const std::string ADWidth = WholeNumber("ADWidth");
    const std::string ADHeight = WholeNumber("ADHeight");
    const std::string ADStopViews = WholeNumber("ADStopViews");
    const std::string ADStopHits = WholeNumber("ADStopHits");
    const auto ADStopDate = FormStopDate(Trim(Request.Form("ADStopDate")));
    if (!ADStopDate) throw ScriptError("类型不匹配: ADStopDate");

    Connection::Transaction transaction(conn);
    sql = "SELECT id FROM ad WHERE ADID = ?";
    if (!conn.Scalar(sql, {ADID}).IsBlank()) {
      Response.Write(kDuplicate);
      Response.End();
    }
    conn.Execute(
        "INSERT INTO ad (ADID, ADType, ADSrc, ADWidth, ADHeight, ADLink, ADAlt, ADStopViews, ADStopHits, ADStopDate, "
        "ADNote) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {ADID, Variant(ADType).Integer(), DangerEncode(Variant(Request.Form("ADSrc"))).Text(),
         Variant(ADWidth).Integer(), Variant(ADHeight).Integer(), DangerEncode(Variant(Request.Form("ADLink"))).Text(),
         DangerEncode(Variant(Request.Form("ADAlt"))).Text(), Variant(ADStopViews).Integer(),
         Variant(ADStopHits).Integer(), *ADStopDate, Trim(Request.Form("ADNote"))});
    transaction.Commit();
    conn.Close();
    conn = Connection();
    Response.Write(kAdded);
  }
};

}  // namespace

TARVENIX_PAGE("ads/add", Class95);

}  // namespace tarvenix
