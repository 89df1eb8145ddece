// The page `xinxi_hf`: the popup in which a logged-in member replies to a
// notice. Without a mode it shows the reply form; posted back with
// `dick=chk` it stores the reply and counts it.
#include "pages/replies/reply_popup.h"
#include "runtime/registry.h"

namespace tarvenix {
namespace {

class Class195 : public replies::ReplyPopup {
 public:
  using ReplyPopup::ReplyPopup;

 private:
  void WriteForm() override {
    Response.Write(
        "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n"
        "<title>发送邮件</title>\r\n"
        "<style type=\"text/css\">\r\n"
        "<!--\r\n"
        "body {\r\n"
        "\tbackground-color: #F2F2F2;\r\n"
        "}\r\n"
        "-->\r\n"
        "</style><body topmargin=\"3\" leftmargin=\"0\">\r\n"
        "<div align=\"center\">\r\n"
        "<center>\r\n"
        "<br><br>\r\n"
        "<table border=\"0\" width=\"352\" height=\"64\" bgcolor=\"#F2F2F2\" bordercolor=\"#CCCCCC\" "
        "cellpadding=\"0\" cellspacing=\"0\" style=\"border-collapse: collapse\">\r\n"
        "<form method=\"POST\" action=\"?id=" +
        id +
        "&dick=chk\">\r\n"
        "<tr>\r\n"
        "<td width=\"80\" height=\"25\" align=\"center\"><font color=\"#DB0000\">回复内容：</font></td>\r\n"
        "<td width=\"273\" height=\"25\"><textarea name=\"neirong\" class=\"inputa\" cols=\"37\" "
        "style=\"height: 150px\"></textarea></td>\r\n"
        "</tr>\r\n"
        "<tr>\r\n"
        "<td width=\"353\" height=\"35\" colspan=\"2\" align=\"center\">"
        "<input type=\"submit\" value=\"提交回复\" name=\"B1\" class=\"inputb\"></td>\r\n"
        "</tr>\r\n"
        "</form>\r\n"
        "</table>\r\n"
        "</center>\r\n"
        "</div>\r\n");
  }
};

}  // namespace

TARVENIX_PAGE("xinxi_hf", Class195);

}  // namespace tarvenix
