// The page `ads/code`: the two ways a page embeds an advertisement, as
// snippets to copy: the generated script file, and the live script page.
#include <string>

#include "ads/ads_fragments.h"
#include "runtime/page.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHead =
    "<html>\r\n"
    "<head>\r\n"
    "<title>VEXO System</title>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
    "<link href=\"../admin/Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
    "<style type=\"text/css\">\r\n.style1 {color: #FFFFFF; font-weight: bold;}\r\n</style>\r\n"
    "</head>\r\n"
    "<body>\r\n";

// The text areas show the snippets as text: their markup is escaped.
constexpr std::string_view kTable =
    "<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"1\" bgcolor=\"#ADAED6\">\r\n"
    "<tr>\r\n"
    "<td height=\"28\" bgcolor=\"#6D6FAA\"><div class=\"bar2\"><span class=\"style1\" "
    "style=\"font-size:9pt\">广告代码示例</span></div></td>\r\n"
    "</tr>\r\n"
    "<tr>\r\n"
    "<td height=\"250\" align=\"center\" bgcolor=\"#FFFFFF\">\r\n"
    " 纯JS文件（需要使用“生成JS”功能后才可使用）<br>\r\n"
    "<br>\r\n"
    "<textarea name=\"S1\" cols=\"80\" rows=\"6\" class=\"input2\">&lt;!--广告代码开始--&gt;\r\n"
    "  &lt;script src=&quot;ads/JS/广告名称.js&quot;&gt;&lt;/script&gt;\r\n"
    "  &lt;!--广告代码结束--&gt;</textarea>\r\n"
    "<br>\r\n"
    "<br>\r\n"
    "JS代码（ASP调用方式）<br>\r\n"
    "<br>\r\n"
    "<textarea name=\"textarea\" cols=\"80\" rows=\"6\" class=\"input2\">&lt;!--广告代码开始--&gt;\r\n"
    "  &lt;script src=&quot;ads/ad.asp?adid=广告名称&quot;&gt;&lt;/script&gt;\r\n"
    "&lt;!--广告代码结束--&gt;</textarea>\r\n"
    "</td>\r\n"
    "</tr>\r\n"
    "<tr>\r\n"
    "<td height=\"80\" bgcolor=\"#FFFFFF\"><table width=\"98%\" border=\"0\" align=\"center\" cellpadding=\"0\" "
    "cellspacing=\"0\">\r\n"
    "<tr>\r\n"
    "<td>将上面代码的“广告名称”更改成，相应广告的ID。<br>\r\n"
    "*推荐! 纯JS文件代码，不需要服务器执行，速度第一。缺点不统计显示次数。<br>\r\n"
    "*对于普通固定显示的图片/FLASH广告，将上面的代码复制到要显示广告的位置。<br>\r\n"
    "*对于其他类型广告复制到显示页面的任意位置即可。</td>\r\n"
    "</tr>\r\n"
    "</table></td>\r\n"
    "</tr>\r\n";

class Class96 : public Page {
 public:
  using Page::Page;

  void AspClassInit() override {
    fragment::ads::cookies(*this);
    fragment::ads::conn(*this);
    Response.Write(kHead);
    conn.Close();
    conn = Connection();
    Response.Write(kTable);
    Response.Write("</table>\r\n<br>\r\n</body>\r\n</html>\r\n");
  }
};

}  // namespace

TARVENIX_PAGE("ads/code", Class96);

}  // namespace tarvenix
