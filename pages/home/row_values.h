// Small readings of stored values that several home-page blocks share.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "platform/text/variant.h"

namespace tarvenix::home {

// The first `characters` characters of a stored text (a Chinese character
// counts one; no ellipsis), escaped for HTML.
inline std::string CutText(const Variant& text, int64_t characters) { return HtmlEncode(Left(text.Text(), characters)); }

// Whether a stored flag holds the number `number` (null and non-numbers do
// not).
inline bool HoldsNumber(const Variant& value, double number) {
  return !value.IsNull() && IsNumeric(value) && CDbl(value) == number;
}

// The address of a notice's detail page.
inline std::string NoticeHref(const Variant& id) { return "xinfo.asp?dick=" + UrlEncode(id.Text()); }

}  // namespace tarvenix::home
