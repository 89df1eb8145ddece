// The page `ads/edit`: one advertisement in a form, and the change posted
// back to it. Every posted value is converted and checked first; then one
// UPDATE stores them all, or nothing is stored and the error line names the
// field. The counters change only when the reset is ticked.
#include <string>

#include "ads/ad_admin_text.h"
#include "ads/ad_counts.h"
#include "ads/ad_form_values.h"
#include "ads/ad_row_id.h"
#include "ads/ads_fragments.h"
#include "includes/request_origin.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Written after the commit, so the alert shows only for a change that is stored; the browser then
// leaves for list.asp, although the rest of the page still follows in the answer.
constexpr std::string_view kChanged =
    "<script language=JavaScript>\ralert('修改广告成功！');window.location='list.asp';</script>";

// A refusal the page answers with its error line.
struct Refusal {
  // ErrorLine puts this into the page without encoding, so it is built from fixed wording and a
  // field label, never from a posted value.
  std::string text;
};

// One request runs through Read, then Change if the form was posted, then Form. All three share
// the record set Rs: Change looks in it for the row and Form draws its inputs from it, so Rs stays
// open until the form is written.
class Class101 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::ads::cookies(*this);
    fragment::ads::conn(*this);
    Response.Write(AdFormHead(false));
    // The text of the id goes back into the form's address; the queries use its converted number,
    // row_id_.
    id = Request.QueryString("id");
    if (id.empty()) {
      Response.Write("没有指明要编辑的ID。</body>\r\n</html>\r\n");
      Response.End();
    }
    try {
      // The inner try holds the conversion alone, so a ScriptError raised by Read or Change is not
      // reported as a wrong id.
      try {
        row_id_ = AdRowId(id);
      } catch (const ScriptError&) {
        throw Refusal{"参数id必须是数字"};
      }
      // Comes before Change, which relies on Rs to tell whether the advertisement exists.
      Read();
      // ChangeAD is the submit button's name, so a plain visit to the page has no such value and
      // just shows the form.
      if (!Request.Form("ChangeAD").empty()) Change();
    } catch (const Refusal& refusal) {
      ErrorLine(refusal.text);
    } catch (const std::exception& e) {
      // The cause goes to the log, while the administrator sees a general sentence.
      LogBodyFailure(e.what());
      ErrorLine("广告未能读取或保存");
    }
    // Reached without an error line even when no row has the id: the form then comes out with
    // empty fields.
    Response.Write(Form());
    // The select calls ChangeType only when its value changes, so the page calls it once itself
    // for the stored type, after the form's elements exist.
    Response.Write("<br>\r\n<Script language=javascript>ChangeType('" + ScriptStringEncode(Field("ADType")) +
                   "')</Script>\r\n");
    Rs.Close();
    conn.Close();
    conn = Connection();
    Response.Write("</body>\r\n</html>\r\n");
  }

  // The tarvenix:: prefix reaches the free function; without it the name would find this member,
  // which would call itself without end.
  Variant DangerEncode(const Variant& fString) {
    Variant result;
    return ProcedureWithResult("DangerEncode", result, [&] { result = tarvenix::DangerEncode(fString); });
  }

  std::string id;

 private:
  // Does not return: the form and everything after the call are left out of the answer.
  [[noreturn]] void ErrorLine(std::string_view text) {
    Response.Write("<font color=#DB0000 size=2>错误:" + std::string(text));
    Response.End();
  }

  // Runs a second time after an UPDATE, hence the close of a set still open. The SELECT names its
  // columns, so a new form field has to be added here as well as in Change and Form.
  void Read() {
    if (Rs.IsOpen()) Rs.Close();
    sql = "SELECT id, ADID, ADType, ADSrc, ADHeight, ADWidth, ADLink, ADAlt, ADStopViews, ADStopHits, ADStopDate, "
          "ADNote, ADViews, ADHits FROM ad WHERE id = ?";
    Rs.Open(sql, conn, adOpenKeyset, adLockReadOnly, {row_id_});
  }

  // Without a row every field is empty text, which lets Form run without testing for that itself.
  std::string Field(std::string_view name) const { return Rs.Eof() ? std::string() : Rs(name).Text(); }

  std::string Posted(std::string_view key) { return DangerEncode(Variant(Request.Form(key))).Text(); }
  // `key` is the input's name and `field` the label shown to the administrator: a bad ADHeight is
  // answered with 广告高度必须是整数.
  int64_t PostedNumber(std::string_view key, std::string_view field) {
    const auto value = FormWholeNumber(Trim(Request.Form(key)));
    if (!value) throw Refusal{std::string(field) + "必须是整数"};
    return *value;
  }

  // All conversions stand before the transaction, so a wrong field is refused before the database
  // is asked for anything. The keys read here must match the input names that Form writes.
  void Change() {
    if (IsCrossSiteAdminRequest(Request)) throw Refusal{std::string(kForeignAdminRequestRefused)};
    if (Rs.Eof()) throw Refusal{"没有找到这则广告"};
    const std::string ADID = Posted("ADID");
    const int64_t ADType = [&] {
      const auto kind = FormWholeNumber(Posted("ADType"));
      if (!kind) throw Refusal{"广告类型必须是整数"};
      return *kind;
    }();
    const std::string ADSrc = Posted("ADSrc");
    const int64_t ADHeight = PostedNumber("ADHeight", "广告高度");
    const int64_t ADWidth = PostedNumber("ADWidth", "广告宽度");
    const std::string ADLink = Posted("ADLink");
    const std::string ADAlt = Posted("ADAlt");
    const int64_t ADStopViews = PostedNumber("ADStopViews", "显示次数限制");
    const int64_t ADStopHits = PostedNumber("ADStopHits", "点击次数限制");
    // The result is an optional; the UPDATE dereferences it, which the check on the next line
    // makes valid.
    const auto ADStopDate = FormStopDate(Trim(Request.Form("ADStopDate")));
    if (!ADStopDate) throw Refusal{"截止日期不是日期"};
    const std::string ADNote = Posted("ADNote");
    // A browser sends a checkbox only when it is ticked, so a missing value means the counters
    // stay.
    const bool reset = Request.Form("ADRESET") == "YES";

    {
      // The name check and the UPDATE share one transaction; a Refusal thrown inside leaves the
      // block before Commit.
      Connection::Transaction transaction(conn);
      // `id <> ?` passes over the row being edited, so saving with an unchanged ADID is allowed.
      // Editing row 5 is refused only if another row, say 8, already has that ADID.
      if (!conn.Scalar("SELECT id FROM ad WHERE ADID = ? AND id <> ? LIMIT 1", {ADID, row_id_}).IsBlank())
        throw Refusal{"广告ID已被其他广告使用"};
      std::string update =
          "UPDATE ad SET ADID = ?, ADType = ?, ADSrc = ?, ADHeight = ?, ADWidth = ?, ADLink = ?, ADAlt = ?, "
          "ADStopViews = ?, ADStopHits = ?, ADStopDate = ?, ADNote = ?";
      // Adds constants and no placeholder, so the same twelve parameters fit both forms of the
      // statement, with the row id last.
      if (reset) update += ", ADViews = 0, ADHits = 0";
      update += " WHERE id = ?";
      const int64_t changed = conn.Execute(update, {ADID, ADType, ADSrc, ADHeight, ADWidth, ADLink, ADAlt,
                                                    ADStopViews, ADStopHits, *ADStopDate, ADNote, row_id_});
      // Read found the row earlier, so no row changed means it was deleted in the meantime.
      if (changed == 0) throw Refusal{"没有找到这则广告"};
      transaction.Commit();
    }
    // Waits for the commit: had the UPDATE failed, dropping the pending counts would lose them
    // while the old counters stayed.
    if (reset) {
      // Counts not yet stored would land on the reset ones.
      AdViewCounts(conn.Path()).Forget(row_id_);
      AdHitCounts(conn.Path()).Forget(row_id_);
    }
    Response.Write(kChanged);
    // Rs still holds the values from before the UPDATE; the form has to show the stored ones.
    Read();
  }

  std::string Form() const {
    // An empty or non-numeric type becomes 0, which matches none of the options 1 to 10, so none
    // is marked as selected.
    const int64_t kind = [&] {
      const auto k = FormWholeNumber(Field("ADType"));
      return k ? *k : 0;
    }();
    auto label = [](std::string_view text) {
      return "<td width=\"20%\" height=\"25\" align=\"center\" bgcolor=\"#FaFaFa\">" + std::string(text) + "</td>\r\n";
    };
    auto value = [&](std::string_view name) { return HtmlEncode(Field(name)); };
    // The id stays in the action's query string because a post is also read from there, not from
    // the form. It is encoded for the address first and for the HTML attribute second.
    std::string out =
        "<table width=\"100%\" border=\"0\" align=\"center\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n"
        "<form name=\"form\" method=\"post\" action=\"edit.asp?id=" +
        HtmlEncode(UrlEncode(id)) +
        "\" onSubmit=\"return chkinput();\">\r\n"
        "<tr bgcolor=\"#6D6FAA\">\r\n<td height=\"28\" colspan=\"2\"><span class=\"style1\">修改广告</span></td>\r\n"
        "</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n<td width=\"20%\" align=\"center\" bgcolor=\"#FaFaFa\">广告&nbsp;I&nbsp;D：</td>\r\n"
           "<td width=\"400\"><input name=\"ADID\" type=\"text\" class=\"input1\" value=\"" +
           value("ADID") + "\" size=\"10\" maxlength=\"20\"> 不能重名</td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n" + label("广告类型：") +
           "<td><select name=\"ADType\" class=\"input1\" onChange=\"ChangeType(this.value)\">\r\n";
    // The type number is the index into the label table, so a further type needs both a label and
    // a higher bound here.
    for (int k = 1; k <= 10; ++k)
      out += "<option value=\"" + std::to_string(k) + "\"" + (k == kind ? " selected" : "") + ">" +
             std::string(kAdKindEditLabels[static_cast<size_t>(k)]) + "</option>\r\n";
    out += "</select></td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n" + label("广告地址：") + "<td>";
    // Type 6 gets a box of several lines, other types a single line. Both are named ADSrc, so
    // Change need not tell them apart.
    if (kind == 6) {
      out += "<textarea name=\"ADSrc\" rows=\"3\" cols=\"27\" class=\"input2\">" + value("ADSrc") + "</textarea>";
    } else {
      out += "<input name=\"ADSrc\" type=\"text\" class=\"input1\" value=\"" + value("ADSrc") + "\" size=\"30\">";
    }
    out += " * <a href=\"#\" title=\"点击查看帮助\" onClick=\"openhelp('ext')\">图片或FLASH地址？</a></td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n" + label("广告规格：") +
           "<td><input name=\"ADWidth\" type=\"text\" class=\"input1\" value=\"" + value("ADWidth") +
           "\" size=\"8\" maxlength=\"4\" onKeyPress=\"Num()\">\r\n        ×\r\n"
           "<input name=\"ADHeight\" type=\"text\" class=\"input1\" value=\"" +
           value("ADHeight") + "\" size=\"8\" maxlength=\"4\" onKeyPress=\"Num()\"></td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\" style=\"visibility:hide;\">\r\n" + label("链接地址：") +
           "<td><input name=\"ADLink\" type=\"text\" class=\"input1\" value=\"" + value("ADLink") +
           "\" size=\"30\" maxlength=\"150\"></td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n" + label("提示文字：") +
           "<td><input name=\"ADAlt\" type=\"text\" class=\"input1\" value=\"" + value("ADAlt") +
           "\" size=\"30\" maxlength=\"50\"></td>\r\n</tr>\r\n";
    // The date bypasses Field because DateDisplayText takes the column's value, not its text; it
    // therefore needs its own test for a missing row.
    out += "<tr bgcolor=\"#FFFFFF\">\r\n" + label("投放限制：") +
           "<td><input name=\"ADStopViews\" type=\"text\" class=\"input1\" value=\"" + value("ADStopViews") +
           "\" size=\"8\" maxlength=\"10\" onKeyPress=\"Num()\">\r\n        ·\r\n"
           "<input name=\"ADStopHits\" type=\"text\" class=\"input1\" value=\"" +
           value("ADStopHits") +
           "\" size=\"8\" maxlength=\"10\" onKeyPress=\"Num()\">\r\n        ·\r\n"
           "<input name=\"ADStopDate\" type=\"text\" class=\"input1\" value=\"" +
           HtmlEncode(Rs.Eof() ? std::string() : DateDisplayText(Rs("ADStopDate"))) +
           "\" size=\"12\" maxlength=\"19\"> <a href=\"#\" title=\"点击查看帮助\" "
           "onClick=\"openhelp('stop')\">显示·点击·日期？</a></td>\r\n</tr>\r\n";
    // Drawn unticked each time, so one reset does not carry over to the next save.
    out += "<tr bgcolor=\"#FFFFFF\">\r\n" + label("重新统计：") +
           "<td><input type=\"checkbox\" name=\"ADRESET\" value=\"YES\"> 重置显示和点击次数</td>\r\n</tr>\r\n";
    out += "<tr bgcolor=\"#FFFFFF\">\r\n" + label("简单注释：") +
           "<td><input name=\"ADNote\" type=\"text\" class=\"input1\" value=\"" + value("ADNote") +
           "\" size=\"30\" maxlength=\"100\"> 备注不显示在广告中</td>\r\n</tr>\r\n";
    // Both buttons are named ChangeAD, but a reset button restores the inputs in the browser and
    // sends nothing, so only the submit button leads to Change.
    out +=
        "<tr bgcolor=\"#eeeeee\">\r\n<td height=\"35\" colspan=\"2\"><table width=\"100%\" border=\"0\" "
        "cellspacing=\"0\" cellpadding=\"0\">\r\n<tr>\r\n"
        "<td align=\"right\"><input type=\"submit\" name=\"ChangeAD\" class=\"input1\" value=\"确定修改\">&nbsp;</td>\r\n"
        "<td>&nbsp;<input type=\"reset\" name=\"ChangeAD\" class=\"input1\" value=\"还原设置\"></td>\r\n"
        "</tr>\r\n</table></td>\r\n</tr>\r\n"
        "</form>\r\n"
        "</table>\r\n";
    return out;
  }

  // Set from the id before Read first runs; Read, Change and the count resets all rely on it.
  int64_t row_id_ = 0;
};

}  // namespace

TARVENIX_PAGE("ads/edit", Class101);

}  // namespace tarvenix
