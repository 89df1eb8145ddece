#include "pages/browse/notice_row.h"

#include <array>
#include <optional>

#include "pages/browse/dicksj.h"
#include "pages/browse/lenient_tests.h"
#include "pages/browse/row_cell.h"
#include "pages/browse/row_text.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix::browse {
namespace {

struct TypeStyle {
  int label;  // leixing1 .. leixing9
  std::string_view number;  // the value that picks it
  std::string_view colour;
};

// Types "1" to "8", then every other value.
constexpr std::array<TypeStyle, 9> kTypeStyles = {{
    {1, "1", "#800000"},
    {2, "2", "#D000D0"},
    {3, "3", "#008000"},
    {4, "4", "#D000D0"},
    {5, "5", "#db0000"},
    {6, "6", "#db0000"},
    {7, "7", "#db0000"},
    {8, "8", "#db0000"},
    {9, "", "#D000D0"},
}};

constexpr int kLongValidityDays = 90;

// Calendar days from `now` to the date of `when`; none when it is no date.
std::optional<int64_t> DaysUntil(const Variant& when, const DateTime& now) {
  const std::optional<DateTime> date = DateValue(when);
  if (!date) return std::nullopt;
  return DateDiff("d", now, *date);
}

}  // namespace

std::string_view PictureIconView(const Variant& tupian) {
  return TestsEqual(tupian, 1) ? R"(<img src="images/num/pic.gif" border="0">)" : "";
}

std::string_view DealView(const Variant& zt) {
  if (TestsEqual(zt, 1)) return "<font color=\"#db0000\">完成</font>";
  if (TestsEqual(zt, 0)) return "<font color=\"#0066FF\">未完</font>";
  return {};
}

void AppendValidity(std::string& out, const Variant& dqsj, const DateTime& now, std::string_view before_day) {
  const int64_t sj = DaysUntil(dqsj, now).value_or(0);
  if (sj > kLongValidityDays) {
    out.append("<font color=\"#414141\">无限期</font>");
  } else if (sj <= 0) {
    out.append("<font color=\"#414141\">已失效</font>");
  } else {
    out.append("<font color=\"#414141\">剩");
    AppendDecimal(out, sj);
    out.append(before_day).append("天</font>");
  }
}

namespace {

// The seven cells' openings, each after the end of the cell before it:
// fixed texts, so that a row builds none of them.
constexpr std::string_view kFirstCellStart =
    "<td width=\"8%\" align=\"center\" bgcolor=\"#FBFBFB\" background=\"image/22.gif\">";
constexpr std::array<std::string_view, 6> kNextCellStarts = {{
    "</td>\r\n<td width=\"46%\" align=\"left\" bgcolor=\"#FFFFFF\" background=\"image/22.gif\">",
    "</td>\r\n<td width=\"8%\" align=\"center\" bgcolor=\"#FBFBFB\" background=\"image/22.gif\">",
    "</td>\r\n<td width=\"7%\" align=\"center\" bgcolor=\"#FFFFFF\" background=\"image/22.gif\">",
    "</td>\r\n<td width=\"16%\" align=\"center\" bgcolor=\"#FBFBFB\" background=\"image/22.gif\">",
    "</td>\r\n<td width=\"6%\" align=\"center\" bgcolor=\"#FFFFFF\" background=\"image/22.gif\">",
    "</td>\r\n<td width=\"9%\" align=\"center\" bgcolor=\"#FBFBFB\" background=\"image/22.gif\">",
}};

}  // namespace

namespace {

void AppendTypeLabel(std::string& out, const Variant& leixing, const SiteSettings& settings) {
  const TypeStyle* style = &kTypeStyles.back();
  if (leixing.type() == Variant::Type::Integer) {
    // A whole number's text is one of "1".."8" exactly when it is 1..8.
    const int64_t number = leixing.Integer();
    if (number >= 1 && number <= 8) style = &kTypeStyles[static_cast<std::size_t>(number - 1)];
  } else if (!leixing.IsNull()) {
    std::string scratch;
    const std::string_view text = TextOf(leixing, scratch);
    for (const TypeStyle& candidate : kTypeStyles) {
      if (candidate.label < 9 && text == candidate.number) {
        style = &candidate;
        break;
      }
    }
  }
  const std::string& name = settings.leixing[style->label];
  out.reserve(out.size() + name.size() + 32);
  out.append("<font color=\"").append(style->colour).append("\">[");
  AppendHtmlEncoded(out, name);
  out.append("]</font>");
}

}  // namespace

std::string TypeLabel(const Variant& leixing, const SiteSettings& settings) {
  std::string out;
  AppendTypeLabel(out, leixing, settings);
  return out;
}

std::string PictureIcon(const Variant& tupian) { return std::string(PictureIconView(tupian)); }

std::string TitleLinkStart(const Variant& id, const Variant& name, const Variant& fbsj) {
  return TitleLinkStart(id, name, CDate(fbsj));
}

void AppendTitleLinkStart(std::string& out, const Variant& id, const Variant& name, const DateTime& published) {
  std::string id_scratch, name_scratch;
  out.append("<a target=\"_blank\" href=xinfo.asp?dick=");
  if (id.type() == Variant::Type::Integer && id.Integer() >= 0)
    AppendDecimal(out, id.Integer());  // digits, which the address keeps as they are
  else
    AppendUrlEncoded(out, TextOf(id, id_scratch));
  out.append(" title=\"");
  // The tooltip is the name and the day; only the name can hold anything
  // to escape.
  AppendHtmlEncoded(out, TextOf(name, name_scratch));
  out.append("发布于");
  AppendDecimal(out, Month(published));
  out.append("月");
  AppendDecimal(out, Day(published));
  out.append("日\">");
}

std::string TitleLinkStart(const Variant& id, const Variant& name, const DateTime& published) {
  std::string out;
  AppendTitleLinkStart(out, id, name, published);
  return out;
}

namespace {

void AppendTitleText(std::string& out, const Variant& biaoti, const Variant& a, const Variant& b,
                     const Variant& c, int64_t characters) {
  std::string title_scratch;
  const std::string_view title = LeftView(TextOf(biaoti, title_scratch), characters);
  const bool no_prop = TextEquals(a, "0") && TextEquals(b, "0") && TestsNotEqual(c, 1);
  if (no_prop) {
    AppendHtmlEncoded(out, title);
    return;
  }
  std::string colour_scratch;
  out.reserve(out.size() + title.size() + 40);
  out.append("<font color=\"#");
  AppendHtmlEncoded(out, TextOf(a, colour_scratch));
  out.append("\">");
  AppendHtmlEncoded(out, title);
  out.append("</font>");
}

}  // namespace

std::string TitleText(const Variant& biaoti, const Variant& a, const Variant& b, const Variant& c,
                      int64_t characters) {
  std::string out;
  AppendTitleText(out, biaoti, a, b, c, characters);
  return out;
}

std::string PinDigits(const Variant& b) {
  if (b.IsNull()) return {};
  const std::string days = Trim(b.Text());
  if (!TestsNotEqual(Variant(days), 0)) return {};
  std::string out = R"(<img src="images/num/jsq.gif" border="0">)";
  for (std::string_view character : Characters(days))
    out.append("<img src=\"images/num/").append(HtmlEncode(character)).append(".gif\" border=\"0\">");
  return out;
}

void AppendPriceText(std::string& out, const Variant& jiage) {
  if (TestsEqual(jiage, 0)) {
    out.append("面 议");
    return;
  }
  std::string scratch;
  AppendHtmlEncoded(out, TextOf(jiage, scratch));
}

namespace {

void AppendViewsAndReplies(std::string& out, const Variant& llcs, const Variant& hfcs) {
  std::string scratch;
  AppendHtmlEncodedText(out, llcs, scratch);
  out.push_back('/');
  AppendHtmlEncodedText(out, hfcs, scratch);
}

void AppendPinDigits(std::string& out, const Variant& b) {
  // Most notices are not pinned: the number 0 shows nothing.
  if (b.type() == Variant::Type::Integer && b.Integer() == 0) return;
  out.append(PinDigits(b));
}

}  // namespace

std::string PriceText(const Variant& jiage) {
  std::string out;
  AppendPriceText(out, jiage);
  return out;
}

std::string ViewsAndReplies(const Variant& llcs, const Variant& hfcs) {
  std::string out;
  AppendViewsAndReplies(out, llcs, hfcs);
  return out;
}

std::string DealText(const Variant& zt) { return std::string(DealView(zt)); }

std::string ValidityText(const Variant& dqsj, const DateTime& now, std::string_view before_day) {
  std::string out;
  AppendValidity(out, dqsj, now, before_day);
  return out;
}

namespace {

void AppendTitleContent(Page& page, std::string& line, const TitleFields& row, int64_t title_characters) {
  AppendCell(page, line, [&row](std::string& out) { out.append(PictureIconView(row(row.tupian))); });
  AppendCell(page, line, [&row](std::string& out) {
    AppendTitleLinkStart(out, row(row.id), row(row.name), row.Published());
  });
  AppendCell(page, line, [&row, title_characters](std::string& out) {
    AppendTitleText(out, row(row.biaoti), row(row.a), row(row.b), row(row.c), title_characters);
  });
  line.append("</a>");
  AppendCell(page, line, [&row](std::string& out) { AppendPinDigits(out, row(row.b)); });
}

// The row's line, emptied, with room for a whole row.
std::string& StartLine(const TitleFields& row) {
  row.BeginRow();
  row.text.clear();
  row.text.reserve(1024);
  return row.text;
}

}  // namespace

void WriteTitleContent(Page& page, const Recordset& rs, int64_t title_characters) {
  WriteTitleContent(page, TitleFields(rs), title_characters);
}

void WriteTitleContent(Page& page, const TitleFields& row, int64_t title_characters) {
  std::string& line = StartLine(row);
  AppendTitleContent(page, line, row, title_characters);
  page.Response.Write(line);
}

void WriteNoticeRow(Page& page, const NoticeFields& row) {
  const DateTime now = Now();
  std::string& line = StartLine(row.title);
  line.append("<tr>\r\n").append(kFirstCellStart);
  AppendCell(page, line, [&page, &row](std::string& out) { AppendTypeLabel(out, row(row.leixing), page.settings); });
  line.append(kNextCellStarts[0]);
  AppendTitleContent(page, line, row.title, kListTitleCharacters);
  line.append(kNextCellStarts[1]);
  AppendCell(page, line, [&row](std::string& out) { AppendPriceText(out, row(row.jiage)); });
  line.append(kNextCellStarts[2]);
  AppendCell(page, line, [&row](std::string& out) { AppendViewsAndReplies(out, row(row.llcs), row(row.hfcs)); });
  line.append(kNextCellStarts[3]);
  AppendCell(page, line, [&page, &row](std::string& out) {
    AppendDicksj(page, out, row(row.title.fbsj), row.title.published);
  });
  line.append(kNextCellStarts[4]);
  AppendCell(page, line, [&row](std::string& out) { out.append(DealView(row(row.zt))); });
  line.append(kNextCellStarts[5]);
  AppendCell(page, line, [&row, &now](std::string& out) { AppendValidity(out, row(row.dqsj), now); });
  line.append("</td></tr>\r\n");
  page.Response.Write(line);
}

}  // namespace tarvenix::browse
