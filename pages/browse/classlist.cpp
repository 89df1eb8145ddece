// The page `classlist`: every category with its notice count, and under
// it its sub-categories, six to a line, each with its own count and a link
// to the list of its notices.
#include <string>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "includes/notice_count.h"
#include "platform/text/encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr int kCellsPerLine = 6;
constexpr std::string_view kCellWidths[kCellsPerLine] = {"121", "121", "121", "122", "122", "94"};

constexpr std::string_view kHeadAfterTitle =
    "<link href=\"1.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n"
    "<!--\r\n"
    ".style1 {color: #FFFFFF}\r\n"
    "a:link {text-decoration: none;}\r\n"
    "a:visited {text-decoration: none;}\r\n"
    "a:hover {text-decoration: none;}\r\n"
    "a:active {text-decoration: none;}\r\n"
    "-->\r\n"
    "</style>\r\n"
    "<body background=\"img/bg1.gif\">\r\n";

class Class111 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::conn1(*this);
    // The page's own title needs the site name before the header loads the
    // settings; read it on its own, without the loader's output.
    const Variant site_name = conn.Scalar("select title from config order by id desc limit 1");
    Response.Write("<title>" + HtmlEncode(site_name.Text()) + "-分类列表</title>\r\n" + std::string(kHeadAfterTitle));
    fragment::top(*this);
    WriteOverview();
    fragment::end(*this);
  }

 private:
  // Every notice counts, approved or not.
  int64_t CountNotices(const Variant& category) { return tarvenix::CountNotices(conn, {.class1 = category}); }
  int64_t CountNotices(const Variant& category, const Variant& subcategory) {
    return tarvenix::CountNotices(conn, {.class1 = category, .class2 = subcategory});
  }

  void WriteOverview() {
    Response.Write(
        "<center>\r\n"
        "<table width=\"760\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\" style=\"border-collapse: collapse\">\r\n"
        "<tr><td height=\"20\" background=\"images/url/greenback.gif\"></td></tr>\r\n"
        "<tr><td width=\"519\" valign=\"top\">\r\n");
    Recordset Nclasslie, classlie;
    sql = "select * from class1";
    classlie.Open(sql, conn, adOpenKeyset, adLockReadOnly);
    for (; !classlie.Eof(); classlie.MoveNext()) {
      classid = classlie("id");
      const std::string category = UrlEncode(classid.Text());
      Response.Write(
          "<table width=\"760\" border=\"0\" cellspacing=\"1\" bgcolor=\"#FFFFFF\" style=\"border-collapse: "
          "collapse\">\r\n"
          "<tr><td height=\"20\" colspan=\"6\" align=\"left\" bgcolor=\"#fafafa\"><font face=\"Wingdings\">&nbsp;1"
          "</font> <a href=info.asp?class1=" +
          category + "&dick=1><u><font color=\"#990033\">" + HtmlEncode(classlie("class1").Text()) +
          "</font></u></a>[" + std::to_string(CountNotices(classid)) + "]</td></tr>\r\n");
      Nclasslie.Open("select * from class2 where class1 = ?", conn, adOpenKeyset, adLockReadOnly, {classid});
      while (!Nclasslie.Eof()) {
        Response.Write("<tr bgcolor=\"#f7f7f7\">\r\n");
        for (std::string_view width : kCellWidths) {
          Response.Write("<td width=\"" + std::string(width) + "\" height=\"25\" align=\"center\">");
          if (!Nclasslie.Eof()) {
            const Variant subcategory = Nclasslie("id");
            Response.Write("<a href=info.asp?class1=" + category + "&class2=" + UrlEncode(subcategory.Text()) +
                    "&dick=2><font color=\"#000000\">" + HtmlEncode(Nclasslie("class2").Text()) + "</font></a>[" +
                    std::to_string(CountNotices(classid, subcategory)) + "]");
            Nclasslie.MoveNext();
          }
          Response.Write("</td>\r\n");
        }
        Response.Write("</tr>\r\n");
      }
      Nclasslie.Close();
      Response.Write("</table>\r\n");
    }
    classlie.Close();
    Response.Write("</td></tr>\r\n</table>\r\n</center>\r\n");
  }

  Variant classid;
};

}  // namespace

TARVENIX_PAGE("classlist", Class111);

}  // namespace tarvenix
