// The page `xinxi_hf1`: an older form of the reply popup, linked from no
// page. It stores and counts a reply exactly as `xinxi_hf` does; only its
// form looks plainer.
#include "pages/replies/reply_popup.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class196 : public replies::ReplyPopup {
 public:
  using ReplyPopup::ReplyPopup;

 private:
  void WriteForm() override {
    Response.Write(
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n"
        "<title>发送邮件</title>\r\n"
        "<body topmargin=\"3\" leftmargin=\"0\">\r\n"
        "<div align=\"center\">\r\n"
        "<center>\r\n"
        "<table border=\"1\" width=\"352\" height=\"64\" bordercolor=\"#CCCCCC\" cellpadding=\"0\" "
        "cellspacing=\"0\" style=\"border-collapse: collapse\">\r\n"
        "<form method=\"POST\" action=\"?id=" +
        id +
        "&dick=chk\">\r\n"
        "<tr>\r\n"
        "<td width=\"80\" height=\"25\" align=\"center\"><font color=\"#DB0000\">回复内容：</font></td>\r\n"
        "<td width=\"273\" height=\"25\"><textarea rows=\"16\" name=\"neirong\" cols=\"37\"></textarea></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td width=\"353\" height=\"35\" colspan=\"2\" align=\"center\">"
        "<input type=\"submit\" value=\"提交\" name=\"B1\"></td>\r\n"
        "</tr>\r\n"
        "</form>\r\n"
        "</table>\r\n"
        "</center>\r\n"
        "</div>\r\n");
  }
};

}  // namespace

TARVENIX_PAGE("xinxi_hf1", Class196);

}  // namespace tarvenix
