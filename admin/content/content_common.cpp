/*
 * Checks and converts the numbers in administration requests and writes the short answers that end
 * a refused one. Both number checks rest on one digit test, and both conversions repeat their
 * check before parsing, so unchecked text throws instead of turning into 0. The two refusals share
 * one message line and differ in how the user leaves.
 */
#include "admin/content/content_common.h"

#include <algorithm>
#include <charconv>

#include "admin/admin_fragments.h"
#include "includes/request_origin.h"
#include "runtime/page.h"

namespace tarvenix::admin_content {
namespace {

constexpr std::size_t kMaxDigits = 18;  // stays inside a 64-bit integer
constexpr const char* kTypeMismatch = "类型不匹配";

bool AllDigits(std::string_view text) {
  return !text.empty() && text.size() <= kMaxDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects text that has passed a check, since the result of from_chars is not looked at. It steps
// over a leading "+" because from_chars accepts a minus sign but no plus: "+12" gives 12, "-5"
// gives -5.
int64_t Parse(std::string_view text) {
  int64_t value = 0;
  const char* first = text.data();
  if (!text.empty() && text.front() == '+') ++first;
  std::from_chars(first, text.data() + text.size(), value);
  return value;
}

}  // namespace

bool IsRowId(std::string_view text) { return AllDigits(text); }

int64_t RowId(std::string_view text) {
  if (!IsRowId(text)) throw ScriptError(kTypeMismatch);
  return Parse(text);
}

bool IsWholeNumber(std::string_view text) {
  // Removes one sign at most, so "-" leaves nothing and "--5" leaves "-5"; both are refused.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return AllDigits(text);
}

int64_t WholeNumber(std::string_view text) {
  if (!IsWholeNumber(text)) throw ScriptError(kTypeMismatch);
  return Parse(text);
}

std::string RefreshTo(std::string_view address, int seconds) {
  return "<meta http-equiv=refresh content=\"" + std::to_string(seconds) + ";URL=" + std::string(address) + "\">";
}

void cl(Page& page, int milliseconds) {
  page.Procedure("cl", [&] {
    page.Response.Write("<body onLoad=\"setTimeout(window.close, " + std::to_string(milliseconds) + ")\"><br>");
  });
}

bool FromAnotherSite(const Page& page) { return IsCrossSiteAdminRequest(page.Request); }

void RefuseAndReturn(Page& page, std::string_view list_page) {
  page.Response.Write(fragment::admin::ForeignRequestLine() + RefreshTo(list_page, 2));
  page.Response.End();
}

void RefuseInPopup(Page& page, int milliseconds) {
  page.Response.Write(fragment::admin::ForeignRequestLine());
  cl(page, milliseconds);
  page.Response.End();
}

}  // namespace tarvenix::admin_content
