#include "pages/browse/notice_detail_block.h"

#include <array>
#include <functional>
#include <string>

#include "pages/browse/lenient_tests.h"
#include "pages/browse/text_to_html.h"
#include "platform/settings/installation.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "platform/text/number.h"
#include "runtime/fixed_text.h"
#include "runtime/made_from_file.h"
#include "runtime/page.h"

namespace tarvenix::browse {
namespace {

constexpr int kLongValidityDays = 90;

// Type colours of the detail block (the list rows have their own).
constexpr std::array<std::string_view, 10> kTypeColours = {
    "", "#008000", "#D000D0", "#008000", "#D000D0", "#db0000", "#db0000", "#db0000", "#db0000", "#D000D0"};

constexpr std::string_view kLabelCell = R"(<td width="15%" align="center" bgcolor="#F9FCFD">)";
constexpr std::string_view kShortLabelCell = R"(<td align="center" bgcolor="#F9FCFD">)";
constexpr std::string_view kValueCell = R"(<td bgcolor="#FFFFFF">)";
constexpr std::string_view kWideValueCell = R"(<td colspan="2" bgcolor="#FFFFFF">)";
constexpr std::string_view kFieldBorder = R"(style="border:1px solid #FFFFFF")";

std::string Red(std::string_view html) { return "<font color=\"#DB0000\">" + std::string(html) + "</font>"; }

std::string TypeText(const Variant& leixing, const SiteSettings& settings) {
  int type = 9;
  for (int candidate = 1; candidate <= 8; ++candidate) {
    if (TextEquals(leixing, std::to_string(candidate))) {
      type = candidate;
      break;
    }
  }
  return "<font color=\"" + std::string(kTypeColours[type]) + "\">" + HtmlEncode(settings.leixing[type]) + "</font>";
}

std::string PriceText(const Variant& jiage) {
  if (TestsEqual(jiage, 0)) return Red("面议");
  return Red(HtmlEncode(jiage.Text()) + "元");
}

std::string ValidityText(const Variant& dqsj) {
  // A missing or unreadable expiry leaves no day count, which counts as 0.
  int64_t sj = 0;
  if (!dqsj.IsNull() && IsDate(dqsj)) sj = DateDiff("d", Now(), CDate(dqsj));
  if (sj > kLongValidityDays) return Red("长期有效");
  if (sj > 0) return Red("剩余" + std::to_string(sj) + "天");
  return Red("已经失效");
}

std::string DealText(const Variant& zt) {
  if (TestsEqual(zt, 1)) return "<font color=\"#db0000\">已经完成交易</font>";
  if (TestsEqual(zt, 0)) return "<font color=\"#0066FF\">还未完成交易</font>";
  return {};
}

// A submit button, disabled when the outside service it posts to is not set.
std::string SubmitButton(std::string_view label, const std::string& address) {
  return "[<input type=\"submit\" value=\"" + std::string(label) + "\"" + (address.empty() ? " disabled" : "") + ">]";
}

std::string FormAction(const std::string& address) { return address.empty() ? "#" : HtmlEncode(address); }

// Built in place: the four buttons go out on every view.
void AppendPopupButton(std::string& out, std::string_view label, const std::string& address, int width,
                       int height) {
  out.append("<input type=\"button\" class=\"inputb\" value=\"").append(label).append("\"");
  if (address.empty()) {
    out.append(" disabled>");
    return;
  }
  std::string script = "window.open('";
  script.append(ScriptStringEncode(address))
      .append("','Sample','toolbar=no,location=no,directories=no,status=no,menubar=no,"
              "scrollbars=yes,resizable=yes,copyhistory=no,width=");
  AppendDecimal(script, width);
  script.append(",height=");
  AppendDecimal(script, height);
  script.append(",left=300,top=100')");
  // The address is escaped for the script string, which leaves none of
  // & < > " in it, and the rest is fixed: the script stands in the
  // attribute as it is.
  out.append(" onclick=\"").append(script).append("\">");
}

std::string PictureParagraph(const Variant& tupian) {
  const std::string file = "uptupian/" + HtmlEncode(tupian.Text());
  return "<p align=\"center\"><a href=\"" + file + "\" target=\"_blank\" title=\"点击放大&gt;&gt;&gt;\"><img src=\"" +
         file + "\" width=\"150\" height=\"120\" border=\"0\" alt=\"点击放大\"></a><br>[点击放大]</p>";
}

// One field row: label and value cell, the value written as a skippable step.
void FieldRow(Page& page, std::string_view label_cell, std::string_view label, std::string_view value_cell,
              const std::function<std::string()>& value) {
  WriteConstant(page.Response, "<tr>\r\n");
  WriteConstant(page.Response, label_cell);
  WriteConstant(page.Response, label);
  WriteConstant(page.Response, "</td>\r\n");
  WriteConstant(page.Response, value_cell);
  page.ResumeOne([&] { page.Response.Write(value()); });
  WriteConstant(page.Response, "</td>\r\n</tr>\r\n");
}

}  // namespace

void WriteNoticeDetailBlock(Page& page, const Recordset& notice, const Variant& views) {
  Response& out = page.Response;
  const Recordset& rs = notice;

  out.Write(
      "<td width=\"542\" valign=\"top\" bgcolor=\"#FFFFFF\">\r\n"
      "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
      "<tr><td height=\"4\" bgcolor=\"#E6E6E6\"></td></tr>\r\n"
      "<tr><td align=\"center\">\r\n"
      "<table width=\"98%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
      "<tr><td height=\"28\" bgcolor=\"#217A96\">&nbsp;<span class=\"STYLE11\">");
  out.Write(HtmlEncode(rs("biaoti").Text()) + " [" + ShortDateText(CDate(rs("fbsj"))) + "]");
  out.Write(
      "</span></td></tr>\r\n"
      "<tr><td>\r\n"
      "<table width=\"100%\" border=\"0\" cellspacing=\"1\" cellpadding=\"3\" bgcolor=\"#E6E6E6\">\r\n"
      "<tr>\r\n" +
      std::string(kLabelCell) + "信息类别：</td>\r\n<td width=\"256\" bgcolor=\"#FFFFFF\">");

  // Category and region names come from small tables that seldom change:
  // their rows are kept on the handle while the file gives the same.
  // Category links. Reading the top category is the last step whose
  // failure ends the page; from here on failing steps are skipped. A top
  // category deleted since (or none stored) shows as an empty name, as a
  // missing sub-category does, and the page goes on.
  Recordset rs1;
  std::string sql1 = "select id, class1 from class1 where id = ?";
  rs1 = RowsMadeFromFile(page.conn, sql1, {rs("class1")});
  const bool has_top = !rs1.Eof();
  const Variant id_1 = has_top ? rs1("id") : Variant();

  page.ResumeOne([&] {
    const std::string name = has_top ? HtmlEncode(rs1("class1").Text()) : std::string();
    out.Write("<a href=\"info.asp?class1=" + UrlEncode(id_1.Text()) + "&dick=1\">" + name + "</a> /\r\n");
  });
  Variant sub_id, sub_name;
  page.ResumeOne([&] {
    rs1.Close();
    sql1 = "select id, class2 from class2 where id = ?";
    rs1 = RowsMadeFromFile(page.conn, sql1, {rs("class2")});
  });
  page.ResumeOne([&] { sub_id = rs1("id"); });
  page.ResumeOne([&] { sub_name = rs1("class2"); });
  out.Write("<a href=\"info.asp?class1=" + UrlEncode(id_1.Text()) + "&class2=" + UrlEncode(sub_id.Text()) +
            "&dick=2\">" + HtmlEncode(sub_name.Text()) + "</a></td>\r\n");

  // The picture cell beside the first six rows.
  out.Write("<td width=\"181\" rowspan=\"6\" align=\"center\" bgcolor=\"#FFFFFF\">");
  page.ResumeOne([&] {
    if (TestsEqual(rs("c"), 1) && !rs("tupian").IsNull() && rs("tupian").Text() != "0")
      out.Write(PictureParagraph(rs("tupian")));
  });
  out.Write("</td>\r\n</tr>\r\n");
  page.ResumeOne([&] { rs1.Close(); });

  const SiteSettings& settings = page.settings;
  FieldRow(page, kShortLabelCell, "信息类型：", kValueCell, [&] { return TypeText(rs("leixing"), settings); });
  FieldRow(page, kShortLabelCell, "交易价格：", kValueCell, [&] { return PriceText(rs("jiage")); });

  // Region names: plain text; a name that cannot be found is left out.
  out.Write("<tr>\r\n" + std::string(kShortLabelCell) + "交易地区：</td>\r\n" + std::string(kValueCell) + " ");
  Recordset rs5;
  page.ResumeOne([&] {
    rs5 = RowsMadeFromFile(page.conn, "select id, sheng from sheng where id = ?", {CDbl(rs("sheng"))});
    out.Write(HtmlEncode(rs5("sheng").Text()));
  });
  out.Write(" / ");
  page.ResumeOne([&] {
    if (rs5.IsOpen()) rs5.Close();
    rs5 = RowsMadeFromFile(page.conn, "select id, shi from shi where id = ?", {CDbl(rs("shi"))});
    out.Write(HtmlEncode(rs5("shi").Text()));
  });
  out.Write("</td>\r\n</tr>\r\n");

  FieldRow(page, kShortLabelCell, "联 系 人：", kValueCell, [&] {
    return HtmlEncode(rs("name").Text()) + " [<a href=\"sdlx.asp?username=" + UrlEncode(rs("username").Text()) +
           "\" target=\"_blank\">查看会员信息</a>]";
  });

  const std::string& mobile_service = Installation().Get("MobileLookupAddress");
  const std::string& ip_service = Installation().Get("IpLookupAddress");
  out.Write("<tr>\r\n" + std::string(kShortLabelCell) + "联系方式：</td>\r\n" + std::string(kValueCell) +
            "<form name=\"mobileform\" method=\"post\" action=\"" + FormAction(mobile_service) +
            "\" target=\"mobilewindow\" onsubmit=\"return checkMobile();\">" +
            "<input type=\"hidden\" name=\"action\" value=\"mobile\">");
  page.ResumeOne([&] {
    out.Write("<input type=\"text\" name=\"mobile\" size=\"11\" " + std::string(kFieldBorder) + " value=\"" +
              HtmlEncode(rs("dianhua").Text()) + "\">");
  });
  out.Write(SubmitButton("查看电话", mobile_service) + "</form></td>\r\n</tr>\r\n");

  out.Write("<tr>\r\n" + std::string(kShortLabelCell) + "IP所属地：</td>\r\n" + std::string(kWideValueCell) +
            "<form name=\"ipform\" method=\"post\" action=\"" + FormAction(ip_service) + "\" target=\"_blank\">");
  page.ResumeOne([&] {
    out.Write("<input type=\"text\" name=\"ip\" size=\"15\" " + std::string(kFieldBorder) + " value=\"" +
              HtmlEncode(rs("ip").Text()) + "\">");
  });
  out.Write(SubmitButton("查看IP", ip_service) + "</form></td>\r\n</tr>\r\n");

  FieldRow(page, kShortLabelCell, "Q Q 号码：", kWideValueCell, [&] { return HtmlEncode(rs("qq").Text()); });
  FieldRow(page, kShortLabelCell, "E - mail：", kWideValueCell, [&] { return HtmlEncode(rs("email").Text()); });
  FieldRow(page, kShortLabelCell, "联系地址：", kWideValueCell, [&] { return HtmlEncode(rs("dizhi").Text()); });
  FieldRow(page, kShortLabelCell, "浏览回复：", kWideValueCell, [&] {
    return HtmlEncode(views.Text()) + "次浏览 / " + HtmlEncode(rs("hfcs").Text()) + "条回复";
  });
  FieldRow(page, kShortLabelCell, "结束时间：", kWideValueCell,
           [&] { return ValidityText(rs("dqsj")) + "&nbsp;[" + DealText(rs("zt")) + "]"; });

  out.Write("<tr>\r\n<td align=\"center\" valign=\"top\" bgcolor=\"#F9FCFD\">详细说明：</td>\r\n"
            "<td colspan=\"2\" bgcolor=\"#FFFFFF\" style=\"word-break:break-all\">");
  page.ResumeOne([&] { out.Write(HTMLEncode(page, rs("memo")).value_or("")); });
  out.Write("</td>\r\n</tr>\r\n");

  // The buttons share the one pop-up window "Sample".
  out.Write(
      "<tr><td colspan=\"3\" height=\"3\" bgcolor=\"#FFFFFF\"></td></tr>\r\n"
      "<tr><td colspan=\"3\" height=\"2\" bgcolor=\"#CCCCCC\"></td></tr>\r\n"
      "<tr><td colspan=\"3\" align=\"center\" bgcolor=\"#FFFFFF\">");
  page.ResumeOne([&] {
    const std::string id = UrlEncode(rs("id").Text());
    std::string chat = Installation().Get("QqChatAddress");
    if (!chat.empty())
      chat += "?V=1&Uin=" + UrlEncode(rs("qq").Text()) + "&Site=" + UrlEncode(settings.title) + "&Menu=yes";
    std::string buttons;
    buttons.reserve(1024);
    AppendPopupButton(buttons, "发表回复信息", "xinxi_hf.asp?id=" + id, 355, 275);
    buttons.append("\r\n");
    AppendPopupButton(buttons, "发邮件给用户", "xinxi_mail.asp?id=" + id, 355, 400);
    buttons.append("\r\n");
    AppendPopupButton(buttons, "加入到收藏夹", "xinxi_sc.asp?id=" + id, 170, 80);
    buttons.append("\r\n");
    AppendPopupButton(buttons, "即时聊天工具", chat, 170, 80);
    out.Write(buttons);
  });
  out.Write(
      "</td></tr>\r\n"
      "<tr><td colspan=\"3\" height=\"10\" bgcolor=\"#FFFFFF\"></td></tr>\r\n"
      "<tr><td colspan=\"3\" bgcolor=\"#FFFFFF\">\r\n"
      "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
      "<tr>\r\n");
}

}  // namespace tarvenix::browse
