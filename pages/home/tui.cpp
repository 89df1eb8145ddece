// The page `tui`: the picture showcase, a strip of the newest notices the
// administrators recommend for pictures, each framed with a short caption.
// The home page carries it inline, skipping failing statements; asked for
// alone it leads to the home page.
#include "pages/home/blocks.h"
#include "pages/home/home_fragments.h"
#include "pages/home/queries.h"
#include "pages/home/row_values.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace home {
namespace {

constexpr std::string_view kPictureRecommendation = "ttui";
constexpr int64_t kPictures = 5;
constexpr int64_t kCaptionCharacters = 8;
constexpr std::string_view kTooltip = "点击查看信息&gt;&gt;&gt;";
// Shown for a recommended notice that has no picture ("0" or nothing stored).
constexpr std::string_view kNoPicture = "images/nopic.gif";

std::string PictureAddress(const Variant& tupian) {
  const std::string file = tupian.IsNull() ? std::string() : tupian.Text();
  const std::string trimmed = Trim(file);
  if (trimmed.empty() || trimmed == "0") return std::string(kNoPicture);
  return "uptupian/" + HtmlEncode(file);
}

void WritePictureCell(Page& page, OnFailure mode, const Recordset& rs) {
  Response& out = page.Response;
  std::string href;
  Step(page, mode, [&] { href = NoticeHref(rs("id")); });
  out.Write("        <td valign=\"top\" align=\"center\"><a href=\"" + href + "\" title=\"" + std::string(kTooltip) +
            "\"></a>\r\n"
            "          <table width=\"113\" height=\"122\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
            "background=\"images/tupian.jpg\">\r\n"
            "            <tr>\r\n"
            "              <td width=\"7\"></td>\r\n"
            "              <td width=\"57\"><a href=\"" +
            href + "\" target=\"_blank\" title=\"" + std::string(kTooltip) + "\">");
  Step(page, mode, [&] {
    out.Write("<img src=\"" + PictureAddress(rs("tupian")) +
              "\" width=\"82\" height=\"102\" style=\"border: 1px solid #000000\" alt=\"二手信息\">");
  });
  out.Write("</a></td>\r\n"
            "            </tr>\r\n"
            "          </table>\r\n"
            "          <table width=\"113\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
            "            <tr>\r\n"
            "              <td align=\"center\"><a href=\"" +
            href + "\" target=\"_blank\">");
  Step(page, mode, [&] { out.Write(CutText(rs("biaoti"), kCaptionCharacters)); });
  out.Write("</a></td>\r\n"
            "            </tr>\r\n"
            "          </table></td>\r\n");
}

}  // namespace

void WriteShowcase(Page& page, OnFailure mode) {
  Response& out = page.Response;
  out.Write("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
            "  <tr>\r\n"
            "    <td height=\"139\"><table width=\"100%\" height=\"3\" border=\"0\" cellpadding=\"0\" "
            "cellspacing=\"0\">\r\n"
            "      <tr>\r\n        <td></td>\r\n      </tr>\r\n"
            "    </table>\r\n"
            "      <table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">\r\n"
            "      <tr>\r\n");
  ForEachRow(page, mode, sql::kRecommendedNotices, {kPictureRecommendation, kPictures},
             [&](const Recordset& rs) { WritePictureCell(page, mode, rs); });
  out.Write("      </tr>\r\n"
            "    </table></td>\r\n"
            "  </tr>\r\n"
            "</table>\r\n");
}

}  // namespace home

namespace fragment {

void tui(Page& page) { home::WriteShowcase(page, home::OnFailure::SkipStatement); }

}  // namespace fragment

namespace {

constexpr std::string_view kHomePage = "index.asp";

class Class172 : public Page {
 public:
  using Page::Page;
  // The strip has no page of its own around it (nor a connection): an
  // address kept or typed for it is a visitor's slip, not the site's
  // failure, so it leads to the home page, where the strip stands whole.
  void AspClassInit() override { Response.Redirect(kHomePage); }
};

}  // namespace

TARVENIX_PAGE("tui", Class172);

}  // namespace tarvenix
