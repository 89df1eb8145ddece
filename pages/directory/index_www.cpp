// The page `index_www`: the web directory's home. The header, the link
// column, the main column with the category grid, and the footer, framed by
// a document of its own.
#include <string>

#include "frame/fragments.h"
#include "includes/fragments.h"
#include "pages/directory/columns.h"
#include "platform/text/encode.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

// Joins the pieces of the home page in one request. The fragments share this page object, so the
// connection that conn1 leaves in conn is the one the main column reads from.
class Class139 : public Page {
 public:
  using Page::Page;

  // The order of the calls is the order of the output. Each stretch of markup after the first
  // closes the cell that the one before it left open around a column, so a change to the nesting
  // in one has to be matched in the next.
  void AspClassInit() override {
    fragment::conn1(*this);
    fragment::top2(*this);
    Response.Write(
        "<html>\r\n<head>\r\n"
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 6.0\">\r\n"
        "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
        "<title>" +
        HtmlEncode(settings.title) +
        "-信息内容</title>\r\n"
        "<style type=\"text/css\">\r\n<!--\r\nbody {\r\n\tbackground-image: url(image/bg.jpg);\r\n"
        "\tmargin-left: 0px;\r\n\tmargin-top: 0px;\r\n\tmargin-right: 0px;\r\n\tmargin-bottom: 0px;\r\n}\r\n-->\r\n"
        "</style>\r\n"
        "<link href=\"css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
        "<style type=\"text/css\">\r\n<!--\r\n.STYLE11 {color: #FFFFFF; font-weight: bold}\r\n-->\r\n</style>\r\n"
        "</head>\r\n"
        "<body>\r\n"
        "<table width=\"760\" border=\"0\" align=\"center\" cellpadding=\"0\" cellspacing=\"0\">\r\n"
        "  <tr>\r\n"
        "    <td width=\"214\" height=\"100%\" valign=\"top\" background=\"img/gggbg.jpg\"><div align=\"center\">\r\n");
    // The column is a whole HTML document, head and body included, and it goes into the open cell
    // as it stands.
    fragment::left(*this);
    Response.Write(
        "    </div></td>\r\n"
        "    <td width=\"542\" valign=\"top\" bgcolor=\"#FFFFFF\"><table width=\"552\" border=\"0\" cellspacing=\"0\" "
        "cellpadding=\"0\" bgcolor=\"#FFFFFF\">\r\n"
        "      <tr>\r\n        <td width=\"542\" height=\"100%\" valign=\"top\">\r\n");
    // This call closes conn and puts a fresh Connection in its place, so anything that needs the
    // database has to run before it.
    fragment::right(*this);
    Response.Write(
        "        </td>\r\n      </tr>\r\n    </table></td>\r\n"
        "    <td width=\"4\" bgcolor=\"#E6E6E6\"></td>\r\n"
        "  </tr>\r\n</table>\r\n</body>\r\n</html>\r\n");
    fragment::end(*this);
  }
};

}  // namespace

TARVENIX_PAGE("index_www", Class139);

}  // namespace tarvenix
