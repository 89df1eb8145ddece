// The head of the home page's own document, which follows the complete
// document the header writes.
#include <string>

#include "frame/header_blocks.h"
#include "pages/home/bands.h"
#include "runtime/page.h"

namespace tarvenix::home {

// Builds the head as one string and sends it with a single write. The text stops right after the
// opening body tag, so whatever the page writes next lands inside that body.
void WriteOwnHead(Page& page) {
  // The STYLE7 rule in this text colours the total that WriteTypeCounts prints, so renaming the
  // class means changing both places.
  std::string out =
      "<html>\r\n"
      "<head>\r\n"
      "<meta http-equiv=\"Content-Language\" content=\"zh-cn\">\r\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
      "<title>";
  out += frame::SiteTitleText(page.settings);
  out += "</title>\r\n"
         "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
         "<style type=\"text/css\">\r\n"
         "<!--\r\n"
         "a.a03 {color: #000000; text-decoration: none}\r\n"
         ".p2 {font-size: 9pt; line-height: 14pt}\r\n"
         ".p1 {font-size: 9pt}\r\n"
         ".style3 {color: #FFFFFF}\r\n"
         ".STYLE7 {color: #DB0000}\r\n"
         "-->\r\n"
         "</style>\r\n"
         "</head>\r\n"
         "<body bgcolor=\"#ffffff\">\r\n";
  page.Response.Write(out);
}

}  // namespace tarvenix::home
