// Building a row's texts in one string: a value's text read where it lies
// (numbers and escapes are appended by AppendDecimal, AppendHtmlEncoded and
// AppendUrlEncoded). A list page makes thousands of these pieces; each of
// them would otherwise be a temporary string of its own.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/encode.h"
#include "platform/text/number.h"
#include "platform/text/variant.h"

namespace tarvenix::browse {

// The text of `v`: a stored text as it lies in the variant, any other
// value's text form made in `scratch`.
inline std::string_view TextOf(const Variant& v, std::string& scratch) {
  if (const std::string* text = v.AsText()) return *text;
  scratch = v.Text();
  return scratch;
}

// Appends the text of `v` escaped for HTML; a whole number's digits, which
// hold nothing to escape, straight away (the counters of every row).
inline void AppendHtmlEncodedText(std::string& out, const Variant& v, std::string& scratch) {
  if (v.type() == Variant::Type::Integer)
    AppendDecimal(out, v.Integer());
  else
    AppendHtmlEncoded(out, TextOf(v, scratch));
}

}  // namespace tarvenix::browse
