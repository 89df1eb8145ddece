#include "pages/browse/notice_row.h"

#include <array>
#include <optional>

#include "pages/browse/dicksj.h"
#include "pages/browse/lenient_tests.h"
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
    {2, "2", "#FF00FF"},
    {3, "3", "#008000"},
    {4, "4", "#FF00FF"},
    {5, "5", "#ff0000"},
    {6, "6", "#ff0000"},
    {7, "7", "#ff0000"},
    {8, "8", "#ff0000"},
    {9, "", "#FF00FF"},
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
  if (TestsEqual(zt, 1)) return "<font color=\"#ff0000\">完成</font>";
  if (TestsEqual(zt, 0)) return "<font color=\"#0066FF\">未完</font>";
  return {};
}

std::string_view ValidityView(const Variant& dqsj, const DateTime& now, std::string& built,
                              std::string_view before_day) {
  const int64_t sj = DaysUntil(dqsj, now).value_or(0);
  if (sj > kLongValidityDays) return "<font color=\"#414141\">无限期</font>";
  if (sj <= 0) return "<font color=\"#414141\">已失效</font>";
  built.reserve(48);
  built.append("<font color=\"#414141\">剩");
  AppendDecimal(built, sj);
  built.append(before_day).append("天</font>");
  return built;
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
  if (!leixing.IsNull()) {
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
  const std::string_view id_text = TextOf(id, id_scratch);
  out.reserve(out.size() + id_text.size() + 96);
  out.append("<a target=\"_blank\" href=xinfo.asp?dick=");
  AppendUrlEncoded(out, id_text);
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

std::string PriceText(const Variant& jiage) {
  if (TestsEqual(jiage, 0)) return "面 议";
  std::string scratch, out;
  AppendHtmlEncoded(out, TextOf(jiage, scratch));
  return out;
}

std::string ViewsAndReplies(const Variant& llcs, const Variant& hfcs) {
  std::string scratch, out;
  AppendHtmlEncoded(out, TextOf(llcs, scratch));
  out.push_back('/');
  AppendHtmlEncoded(out, TextOf(hfcs, scratch));
  return out;
}

std::string DealText(const Variant& zt) { return std::string(DealView(zt)); }

std::string ValidityText(const Variant& dqsj, const DateTime& now, std::string_view before_day) {
  std::string built;
  const std::string_view fixed = ValidityView(dqsj, now, built, before_day);
  return built.empty() ? std::string(fixed) : built;
}

// The statements below capture no more than two references: a
// std::function holds that much in place, more it allocates for each
// statement of each row.

namespace {

// The row's reused string, emptied for the next cell.
std::string& CellText(const TitleFields& row) {
  row.text.clear();
  return row.text;
}

}  // namespace

void WriteTitleContent(Page& page, const Recordset& rs, int64_t title_characters) {
  WriteTitleContent(page, TitleFields(rs), title_characters);
}

void WriteTitleContent(Page& page, const TitleFields& row, int64_t title_characters) {
  Response& out = page.Response;
  row.published.reset();
  page.ResumeOne([&out, &row] { out.Write(PictureIconView(row(row.tupian))); });
  page.ResumeOne([&out, &row] {
    std::string& text = CellText(row);
    AppendTitleLinkStart(text, row(row.id), row(row.name), row.Published());
    out.Write(text);
  });
  const struct {
    Response& out;
    const TitleFields& row;
    int64_t characters;
  } title{out, row, title_characters};
  page.ResumeOne([&title] {
    const TitleFields& row = title.row;
    std::string& text = CellText(row);
    AppendTitleText(text, row(row.biaoti), row(row.a), row(row.b), row(row.c), title.characters);
    title.out.Write(text);
  });
  out.Write("</a>");
  page.ResumeOne([&out, &row] { out.Write(PinDigits(row(row.b))); });
}

void WriteNoticeRow(Page& page, const NoticeFields& row) {
  Response& out = page.Response;
  const DateTime now = Now();
  out.Write("<tr>\r\n");
  out.Write(kFirstCellStart);
  page.ResumeOne([&page, &row] {
    std::string& text = CellText(row.title);
    AppendTypeLabel(text, row(row.leixing), page.settings);
    page.Response.Write(text);
  });
  out.Write(kNextCellStarts[0]);
  WriteTitleContent(page, row.title);
  out.Write(kNextCellStarts[1]);
  page.ResumeOne([&out, &row] { out.Write(PriceText(row(row.jiage))); });
  out.Write(kNextCellStarts[2]);
  page.ResumeOne([&out, &row] { out.Write(ViewsAndReplies(row(row.llcs), row(row.hfcs))); });
  out.Write(kNextCellStarts[3]);
  page.ResumeOne([&page, &row] { dicksj(page, row(row.title.fbsj), row.title.published); });
  out.Write(kNextCellStarts[4]);
  page.ResumeOne([&out, &row] { out.Write(DealView(row(row.zt))); });
  out.Write(kNextCellStarts[5]);
  const struct {
    Response& out;
    const NoticeFields& row;
    const DateTime& now;
  } validity{out, row, now};
  page.ResumeOne([&validity] {
    const NoticeFields& row = validity.row;
    std::string built;
    validity.out.Write(ValidityView(row(row.dqsj), validity.now, built));
  });
  out.Write("</td></tr>\r\n");
}

}  // namespace tarvenix::browse
