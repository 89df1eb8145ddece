/*
 * Returns one constant HTML fragment; the onclick's "return false" keeps the browser from also
 * following the href once the opener has been redirected.
 */
#include "includes/login_offer.h"

namespace tarvenix {

std::string NotLoggedInWithLoginLink() {
  return "<br><li style=\"font-size: 12px\">你还没有登陆！"
         "<a href=\"login.asp\" target=\"_blank\" onclick=\"if (window.opener &amp;&amp; !window.opener.closed) "
         "{ window.opener.location.href = 'login.asp'; window.opener.focus(); window.close(); return false; }\">"
         "请先登陆</a></li>\r\n";
}

}  // namespace tarvenix
