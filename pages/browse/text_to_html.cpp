#include "pages/browse/text_to_html.h"

#include "platform/text/script.h"
#include "runtime/page.h"

namespace tarvenix::browse {

std::string EncodeStoredText(std::string_view text) {
  // The order matters: brackets before the inserted tags, blanks before the
  // blank that follows each tag, carriage returns before the line feeds.
  std::string s = Replace(text, ">", "&gt;");
  s = Replace(s, "<", "&lt;");
  s = Replace(s, " ", "&nbsp;");
  s = Replace(s, "\t", "&nbsp;");
  s = Replace(s, "\"", "&quot;");
  s = Replace(s, "'", "&#39;");
  s = Replace(s, "\r", "");
  s = Replace(s, "\n\n", "</P><P> ");
  s = Replace(s, "\n", "<BR> ");
  return s;
}

std::optional<std::string> HTMLEncode(Page& page, const Variant& fString) {
  return page.Procedure("HTMLEncode", [&]() -> std::optional<std::string> {
    if (fString.IsNull()) return std::nullopt;
    return EncodeStoredText(fString.Text());
  });
}

}  // namespace tarvenix::browse
