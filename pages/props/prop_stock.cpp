/*
 * Turns amounts and request text into bounded counts, reads a member's stock and builds the SQL
 * and script pieces the prop pages insert into their own statements and answers. The functions
 * keep no state, except that MemberPropStock leaves its query in the page's `sql` and `Rs`.
 */
#include "pages/props/prop_stock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "includes/decimal_id.h"
#include "runtime/page.h"

namespace tarvenix {

int64_t ChoiceCount(int64_t n) { return std::clamp<int64_t>(n, 0, kPropStockLimit); }

int64_t ChoiceCount(double n) {
  if (!(n >= 1)) return 0;  // NaN too
  // Tested before the cast, because converting a double too large for int64_t is undefined.
  if (n >= static_cast<double>(kPropStockLimit)) return kPropStockLimit;
  return static_cast<int64_t>(std::floor(n));
}

std::optional<int64_t> PropCount(std::string_view text) {
  return ReadDecimalId(text, {.canonical = true, .most_digits = 9});
}

std::optional<int64_t> PopupNoticeId(std::string_view text) { return ReadDecimalId(text, {.most_digits = 18}); }

std::optional<int64_t> MemberPropStock(Page& page, char prop, const std::string& username) {
  // The letter becomes a column name in the SQL text, where no parameter can stand, so only the
  // four known letters pass.
  if (prop < 'a' || prop > 'd') throw std::invalid_argument("no such prop");
  const std::string column(1, prop);
  page.Rs = Recordset();
  page.sql = "select " + column + " from [user] where username = ?";
  page.Rs.Open(page.sql, page.conn, adOpenKeyset, adLockReadOnly, {username});
  std::optional<int64_t> stock;
  if (!page.Rs.Eof()) stock = page.Rs(column).Integer();
  page.Rs.Close();
  return stock;
}

namespace {
std::string PriceColumn(char prop) {
  if (prop < 'a' || prop > 'd') throw std::invalid_argument("no such prop");
  return std::string("g_") + prop;
}
}  // namespace

std::string PointsForUseSql(char prop) {
  return "(select ? * " + PriceColumn(prop) + " / jf_4 from config order by id desc limit 1)";
}

std::string PointsForReturnSql(char prop) {
  // Adding jf_4 - 1 before dividing rounds up: 3 props at 5 with jf_4 = 4 give 18 / 4 = 4, where
  // PointsForUseSql gives 15 / 4 = 3.
  return "(select (? * " + PriceColumn(prop) + " + jf_4 - 1) / jf_4 from config order by id desc limit 1)";
}

int64_t FloorDivide(int64_t a, int64_t b) {
  // C++ division truncates toward zero: -7 / 2 gives -3 with a remainder, and the differing signs
  // lower it to -4.
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::string AlertScript(std::string_view message, std::string_view navigation) {
  return "<script language=JavaScript>\ralert('" + std::string(message) + "');" + std::string(navigation) +
         "</script>";
}

std::string GoTo(std::string_view page) { return "window.location='" + std::string(page) + "'"; }

}  // namespace tarvenix
