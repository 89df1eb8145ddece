#include "pages/browse/notice_row.h"

#include <array>
#include <optional>

#include "pages/browse/dicksj.h"
#include "pages/browse/lenient_tests.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix::browse {
namespace {

struct TypeStyle {
  int label;  // leixing1 .. leixing9
  std::string_view colour;
};

// Types "1" to "8", then every other value.
constexpr std::array<TypeStyle, 9> kTypeStyles = {{
    {1, "#800000"},
    {2, "#FF00FF"},
    {3, "#008000"},
    {4, "#FF00FF"},
    {5, "#ff0000"},
    {6, "#ff0000"},
    {7, "#ff0000"},
    {8, "#ff0000"},
    {9, "#FF00FF"},
}};

constexpr int kLongValidityDays = 90;

std::string Font(std::string_view colour, std::string_view html) {
  return "<font color=\"" + std::string(colour) + "\">" + std::string(html) + "</font>";
}

// Calendar days from `now` to the date of `when`; none when it is no date.
std::optional<int64_t> DaysUntil(const Variant& when, const DateTime& now) {
  if (when.IsNull() || !IsDate(when)) return std::nullopt;
  return DateDiff("d", now, CDate(when));
}

struct Cell {
  std::string_view width;
  std::string_view colour;
  std::string_view align;
};

constexpr std::array<Cell, 7> kCells = {{
    {"8%", "#FBFBFB", "center"},
    {"46%", "#FFFFFF", "left"},
    {"8%", "#FBFBFB", "center"},
    {"7%", "#FFFFFF", "center"},
    {"16%", "#FBFBFB", "center"},
    {"6%", "#FFFFFF", "center"},
    {"9%", "#FBFBFB", "center"},
}};

std::string CellStart(std::size_t index) {
  const Cell& cell = kCells[index];
  return "<td width=\"" + std::string(cell.width) + "\" align=\"" + std::string(cell.align) + "\" bgcolor=\"" +
         std::string(cell.colour) + "\" background=\"image/22.gif\">";
}

}  // namespace

std::string TypeLabel(const Variant& leixing, const SiteSettings& settings) {
  const TypeStyle* style = &kTypeStyles.back();
  for (const TypeStyle& candidate : kTypeStyles) {
    if (candidate.label < 9 && TextEquals(leixing, std::to_string(candidate.label))) {
      style = &candidate;
      break;
    }
  }
  return Font(style->colour, "[" + HtmlEncode(settings.leixing[style->label]) + "]");
}

std::string PictureIcon(const Variant& tupian) {
  return TestsEqual(tupian, 1) ? R"(<img src="images/num/pic.gif" border="0">)" : "";
}

std::string TitleLinkStart(const Variant& id, const Variant& name, const Variant& fbsj) {
  const DateTime published = CDate(fbsj);
  const std::string tooltip =
      name.Text() + "发布于" + std::to_string(Month(published)) + "月" + std::to_string(Day(published)) + "日";
  return "<a target=\"_blank\" href=xinfo.asp?dick=" + UrlEncode(id.Text()) + " title=\"" + HtmlEncode(tooltip) +
         "\">";
}

std::string TitleText(const Variant& biaoti, const Variant& a, const Variant& b, const Variant& c,
                      int64_t characters) {
  const std::string title = HtmlEncode(Left(biaoti.Text(), characters));
  const bool no_prop = TextEquals(a, "0") && TextEquals(b, "0") && TestsNotEqual(c, 1);
  if (no_prop) return title;
  return Font("#" + HtmlEncode(a.Text()), title);
}

std::string PinDigits(const Variant& b) {
  if (b.IsNull()) return {};
  const std::string days = Trim(b.Text());
  if (!TestsNotEqual(Variant(days), 0)) return {};
  std::string out = R"(<img src="images/num/jsq.gif" border="0">)";
  for (std::string_view character : Characters(days))
    out += "<img src=\"images/num/" + HtmlEncode(character) + ".gif\" border=\"0\">";
  return out;
}

std::string PriceText(const Variant& jiage) {
  if (TestsEqual(jiage, 0)) return "面 议";
  return HtmlEncode(jiage.Text());
}

std::string ViewsAndReplies(const Variant& llcs, const Variant& hfcs) {
  return HtmlEncode(llcs.Text()) + "/" + HtmlEncode(hfcs.Text());
}

std::string DealText(const Variant& zt) {
  if (TestsEqual(zt, 1)) return Font("#ff0000", "完成");
  if (TestsEqual(zt, 0)) return Font("#0066FF", "未完");
  return {};
}

std::string ValidityText(const Variant& dqsj, const DateTime& now) {
  const int64_t sj = DaysUntil(dqsj, now).value_or(0);
  if (sj > kLongValidityDays) return Font("#414141", "无限期");
  if (sj > 0) return Font("#414141", "剩" + std::to_string(sj) + "天");
  return Font("#414141", "已失效");
}

void WriteTitleContent(Page& page, const Recordset& rs, int64_t title_characters) {
  Response& out = page.Response;
  page.ResumeOne([&] { out.Write(PictureIcon(rs("tupian"))); });
  page.ResumeOne([&] { out.Write(TitleLinkStart(rs("id"), rs("name"), rs("fbsj"))); });
  page.ResumeOne([&] { out.Write(TitleText(rs("biaoti"), rs("a"), rs("b"), rs("c"), title_characters)); });
  out.Write("</a>");
  page.ResumeOne([&] { out.Write(PinDigits(rs("b"))); });
}

void WriteNoticeRow(Page& page, const Recordset& rs) {
  Response& out = page.Response;
  const DateTime now = Now();
  out.Write("<tr>\r\n");
  out.Write(CellStart(0));
  page.ResumeOne([&] { out.Write(TypeLabel(rs("leixing"), page.settings)); });
  out.Write("</td>\r\n" + CellStart(1));
  WriteTitleContent(page, rs);
  out.Write("</td>\r\n" + CellStart(2));
  page.ResumeOne([&] { out.Write(PriceText(rs("jiage"))); });
  out.Write("</td>\r\n" + CellStart(3));
  page.ResumeOne([&] { out.Write(ViewsAndReplies(rs("llcs"), rs("hfcs"))); });
  out.Write("</td>\r\n" + CellStart(4));
  page.ResumeOne([&] { dicksj(page, rs("fbsj")); });
  out.Write("</td>\r\n" + CellStart(5));
  page.ResumeOne([&] { out.Write(DealText(rs("zt"))); });
  out.Write("</td>\r\n" + CellStart(6));
  page.ResumeOne([&] { out.Write(ValidityText(rs("dqsj"), now)); });
  out.Write("</td></tr>\r\n");
}

}  // namespace tarvenix::browse
