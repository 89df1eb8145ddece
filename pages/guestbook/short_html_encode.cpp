/*
 * Applies its replacements in a fixed order: angle brackets before any tag is inserted, carriage
 * returns before blank lines are sought.
 */
#include "pages/guestbook/short_html_encode.h"

#include "platform/text/script.h"

namespace tarvenix::guestbook {

std::string ShortHtmlEncode(std::string_view text) {
  std::string s = Replace(text, ">", "&gt;");
  s = Replace(s, "<", "&lt;");
  s = Replace(s, "\r", "");
  // Must run before the single-newline step, which would otherwise use up both newlines of the
  // pair.
  s = Replace(s, "\n\n", "</P><P>");
  return Replace(s, "\n", "<BR>");
}

}  // namespace tarvenix::guestbook
