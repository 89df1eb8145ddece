/*
 * Turns a setting's name into escaped markup, with both functions testing for an empty address
 * before they build anything, so no half-made attribute reaches the page.
 */
#include "frame/outside_links.h"

#include "platform/settings/installation.h"
#include "platform/text/encode.h"

namespace tarvenix::frame {

std::string OutsideHref(std::string_view setting) {
  const std::string& address = Installation().Get(setting);
  return address.empty() ? std::string("#") : HtmlEncode(address);
}

std::string OutsideScriptTag(std::string_view setting) {
  const std::string& address = Installation().Get(setting);
  // An empty src would still leave a script element behind, so the whole tag is dropped.
  if (address.empty()) return {};
  return "<script language=\"JavaScript\" type=\"text/javascript\" src=\"" + HtmlEncode(address) + "\"></script>";
}

}  // namespace tarvenix::frame
