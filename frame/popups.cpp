#include "frame/popups.h"

namespace tarvenix::frame {

const std::string_view kOpenWindowScript =
    "<script language=\"JavaScript\" type=\"text/JavaScript\">\r\n"
    "<!--\r\n"
    "function MM_openBrWindow(theURL,winName,features) { //v2.0\r\n"
    "  window.open(theURL,winName,features);\r\n"
    "}\r\n"
    "//-->\r\n"
    "</script>\r\n";

std::string PopupFeatures(int height) {
  return "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=no,"
         "copyhistory=no,width=520,height=" +
         std::to_string(height) + ",left=300,top=100";
}

std::string PopupButton(std::string_view label, std::string_view page, int height) {
  std::string button = "<input type=\"button\" class=\"inputb\" value=\"";
  button += label;
  button += "\" onClick=\"MM_openBrWindow('";
  button += page;
  button += "','Sample','" + PopupFeatures(height) + "')\">";
  return button;
}

}  // namespace tarvenix::frame
