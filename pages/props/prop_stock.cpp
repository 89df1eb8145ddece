#include "pages/props/prop_stock.h"

#include <algorithm>
#include <cmath>

#include "runtime/page.h"

namespace tarvenix {

int64_t ChoiceCount(int64_t n) { return std::clamp<int64_t>(n, 0, kPropStockLimit); }

int64_t ChoiceCount(double n) {
  if (!(n >= 1)) return 0;  // NaN too
  if (n >= static_cast<double>(kPropStockLimit)) return kPropStockLimit;
  return static_cast<int64_t>(std::floor(n));
}

std::optional<int64_t> PropCount(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  if (text.size() > 1 && text.front() == '0') return std::nullopt;
  int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

std::optional<int64_t> PopupNoticeId(std::string_view text) {
  if (text.empty() || text.size() > 18) return std::nullopt;
  int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}

int64_t FloorDivide(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::string AlertScript(std::string_view message, std::string_view navigation) {
  return "<script language=JavaScript>\ralert('" + std::string(message) + "');" + std::string(navigation) +
         "</script>";
}

std::string GoTo(std::string_view page) { return "window.location='" + std::string(page) + "'"; }

void cl(Page& page, int milliseconds) {
  page.Procedure("cl", [&] {
    page.Response.Write("<body onLoad=\"setTimeout(window.close, " + std::to_string(milliseconds) + ")\">\r\n");
  });
}

}  // namespace tarvenix
