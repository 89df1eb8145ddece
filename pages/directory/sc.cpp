// The page `sc`: one category of the web directory: its name, links to its
// sub-categories and the grid of its approved sites, four to a row.
#include <string>

#include "frame/fragments.h"
#include "includes/decimal_id.h"
#include "includes/fragments.h"
#include "pages/directory/directory_text.h"
#include "pages/directory/site_data.h"
#include "platform/text/encode.h"
#include "platform/text/number.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kSiteCellOpen = "<td width='25%' bgcolor='#F4F4F4' align='left'>&nbsp;&nbsp;&nbsp;&nbsp;";
constexpr std::string_view kEmptyCell = "<td width='25%' bgcolor='#F4F4F4' align='left'></td>";
constexpr std::string_view kDirectoryHome = "index_www.asp";

class Class155 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn1(*this);
    fragment::top2(*this);
    // An address typed or kept without a usable category (none, not a whole
    // number, or one deleted since) leads to the directory's home, where
    // every category is: a visitor's slip, not the site's failure. The
    // redirect drops the header written so far.
    classid = Request("classid");
    if (!IsCanonicalId(classid, 18)) Response.Redirect(kDirectoryHome);
    const Variant category(std::stoll(classid));
    Rs = Recordset();
    Rs.Open("select classname from feilei where classid = ?", conn, adOpenForwardOnly, adLockReadOnly, {category});
    if (Rs.Eof()) Response.Redirect(kDirectoryHome);
    classname = Rs("classname").Text();
    Rs.Close();

    std::string out =
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<meta name=\"author\" content=\"" +
        HtmlEncode(directory::kAuthorMeta) +
        "\">\r\n"
        "<link href=\"css.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "<title>" +
        HtmlEncode(settings.title) + "-" + HtmlEncode(settings.web) +
        "</title>\r\n"
        "<base target=\"_blank\">\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n.style1 {color: #444444}\r\n-->\r\n</style>\r\n"
        "</head>\r\n"
        "<body leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">\r\n"
        "<table width=\"760\" height=\"77\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\" "
        "bgcolor=\"#FFFFFF\">\r\n"
        "  <tr>\r\n    <td valign=\"top\"><table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"3\" "
        "cellspacing=\"1\" style=\"border-collapse: collapse\" id=\"AutoNumber7\">\r\n"
        "      <tr>\r\n        <td colspan=\"4\" height=\"20\" align=\"center\" "
        "background=\"images/url/greenback.gif\">&nbsp;<font color=\"#292929\"><b>" +
        AttributeEncode(classname) +
        "</b></font></td>\r\n      </tr>\r\n"
        "      <tr>\r\n        <td colspan=\"4\" height=\"22\" background=\"images/url/whiteback.gif\"><b>"
        "&nbsp;本类的下级分类:&nbsp;";
    Response.Write(out);
    WriteSubCategories(category);
    Response.Write("</b></td>\r\n      </tr>\r\n");
    WriteSites(category);
    conn.Close();
    conn = Connection();
    Response.Write("    </table></td>\r\n  </tr>\r\n</table>\r\n</body>\r\n</html>\r\n");
    fragment::end(*this);
  }

 private:
  void WriteSubCategories(const Variant& category) {
    Rs = Recordset();
    Rs.Open("select classid, classname from feilei where topclass = ? order by classid", conn, adOpenForwardOnly,
            adLockReadOnly, {category});
    std::string out;
    if (Rs.Eof()) out = "无下级分类";
    for (; !Rs.Eof(); Rs.MoveNext()) {
      out += "<a href='sc.asp?classid=";
      AppendDecimal(out, Rs("classid").Integer());
      out += "'>" + AttributeEncode(Rs("classname").Text()) + "</a>&nbsp;";
    }
    Rs.Close();
    Response.Write(out);
  }

  // A site whose stored address is no web address (a script address among
  // them) shows its title without a link.
  void WriteSites(const Variant& category) {
    Rs = Recordset();
    Rs.Open("select url, title from detail where classid = ? and verity = 1 order by id", conn, adOpenForwardOnly,
            adLockReadOnly, {category});
    std::string out;
    jishu = 1;
    for (; !Rs.Eof(); Rs.MoveNext(), ++jishu) {
      if (jishu % 4 == 1) out += "<tr>";
      out += kSiteCellOpen;
      const std::string url = Rs("url").Text();
      const std::string title = AttributeEncode(Rs("title").Text());
      if (directory::IsWebAddress(url)) {
        out += "<a href='" + AttributeEncode(url) + "' target='_blank'>" + title + "</a>";
      } else {
        out += title;
      }
      out += "</td>";
      if (jishu % 4 == 0) out += "</tr>";
    }
    --jishu;
    if (jishu % 4 != 0) {
      for (int64_t i = 1; i <= 4 - jishu % 4; ++i) out += kEmptyCell;
      out += "</tr>";
    }
    Rs.Close();
    Rs = Recordset();
    out += "\r\n";
    Response.Write(out);
  }

  std::string classid, classname;
  int64_t jishu = 0;
};

}  // namespace

TARVENIX_PAGE("sc", Class155);

}  // namespace tarvenix
