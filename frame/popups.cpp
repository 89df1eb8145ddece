/*
 * Holds the browser scripts as fixed text and builds the buttons that call them. A button from
 * PopupButton works only on a page that has also written kOpenWindowScript, because its click
 * calls MM_openBrWindow.
 */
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

// MM_swapImage takes its arguments in threes and uses the first (image name) and third (new
// address). It saves the old address in oSrc only if none is there, so repeated swaps still
// restore the first picture. MM_swapImgRestore walks the list kept in document.MM_sr.
const std::string_view kImageSwapScript =
    "<script language=\"JavaScript\" type=\"text/JavaScript\">\r\n"
    "<!--\r\n"
    "function MM_swapImgRestore() { //v3.0\r\n"
    "  var i,x,a=document.MM_sr; for(i=0;a&&i<a.length&&(x=a[i])&&x.oSrc;i++) x.src=x.oSrc;\r\n"
    "}\r\n"
    "function MM_preloadImages() { //v3.0\r\n"
    "  var d=document; if(d.images){ if(!d.MM_p) d.MM_p=new Array();\r\n"
    "    var i,j=d.MM_p.length,a=MM_preloadImages.arguments; for(i=0; i<a.length; i++)\r\n"
    "    if (a[i].indexOf(\"#\")!=0){ d.MM_p[j]=new Image; d.MM_p[j++].src=a[i];}}\r\n"
    "}\r\n"
    "function MM_findObj(n, d) { //v4.01\r\n"
    "  var p,i,x;  if(!d) d=document; if((p=n.indexOf(\"?\"))>0&&parent.frames.length) {\r\n"
    "    d=parent.frames[n.substring(p+1)].document; n=n.substring(0,p);}\r\n"
    "  if(!(x=d[n])&&d.all) x=d.all[n]; for (i=0;!x&&i<d.forms.length;i++) x=d.forms[i][n];\r\n"
    "  for(i=0;!x&&d.layers&&i<d.layers.length;i++) x=MM_findObj(n,d.layers[i].document);\r\n"
    "  if(!x && d.getElementById) x=d.getElementById(n); return x;\r\n"
    "}\r\n"
    "function MM_swapImage() { //v3.0\r\n"
    "  var i,j=0,x,a=MM_swapImage.arguments; document.MM_sr=new Array; for(i=0;i<(a.length-2);i+=3)\r\n"
    "   if ((x=MM_findObj(a[i]))!=null){document.MM_sr[j++]=x; if(!x.oSrc) x.oSrc=x.src; x.src=a[i+2];}\r\n"
    "}\r\n"
    "//-->\r\n"
    "</script>\r\n";

std::string PopupFeatures(int height) {
  return "toolbar=no,location=no,directories=no,status=no,menubar=no,scrollbars=yes,resizable=yes,"
         "copyhistory=no,width=520,height=" +
         std::to_string(height) + ",left=300,top=100";
}

// The script strings use single quotes because the onClick attribute uses double ones. Label and
// page go in unescaped, so pass fixed text without quotes. The constant window name makes a second
// button reuse the open window.
std::string PopupButton(std::string_view label, std::string_view page, int height) {
  std::string button = "<input type=\"button\" class=\"inputb\" value=\"";
  button += label;
  button += "\" onClick=\"MM_openBrWindow('";
  button += page;
  button += "','Sample','" + PopupFeatures(height) + "')\">";
  return button;
}

}  // namespace tarvenix::frame
